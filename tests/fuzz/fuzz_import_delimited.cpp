// Any bytes imported as a TSV or CSV file: no crash, no hang, and a chapter of whole lines.
#include "core/import/readers/delimited_parser.hpp"
#include "import_checks.hpp"

#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    importing::DelimitedOptions options;
    options.preferredSeparator = input.PickValueInArray({u'\t', u',', u';'});
    if (input.ConsumeBool()) {
        options.englishColumn = input.ConsumeIntegralInRange(1, 4);
        options.chineseColumn = input.ConsumeIntegralInRange(1, 4);
    }
    QString text;
    if (!importcheck::decoded(input.ConsumeRemainingBytesAsString(), text)) {
        return 0;
    }
    importcheck::checkParsedAndPrepared(importing::parseDelimited(text, options),
                                        {importcheck::lineCount(text)});
    return 0;
}
