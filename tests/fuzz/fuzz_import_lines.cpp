// Any two files imported as English and Chinese lines: no crash, and a chapter of whole lines.
#include "core/import/readers/line_pairs.hpp"
#include "import_checks.hpp"

#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    QString english;
    QString chinese;
    if (!importcheck::decoded(input.ConsumeRandomLengthString(), english) ||
        !importcheck::decoded(input.ConsumeRemainingBytesAsString(), chinese)) {
        return 0;
    }
    importcheck::checkParsedAndPrepared(importing::parseLinePairs(english, chinese),
                                        {importcheck::lineCount(english), importcheck::lineCount(chinese)});
    return 0;
}
