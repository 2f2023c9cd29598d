// Any bytes imported as subtitles, one bilingual file or an English and a Chinese file: no crash,
// no hang, and a chapter of whole lines.
#include "core/import/readers/srt_parser.hpp"
#include "import_checks.hpp"

#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool twoFiles = input.ConsumeBool();
    QString english;
    QString chinese;
    if (!importcheck::decoded(input.ConsumeRandomLengthString(), english) ||
        !importcheck::decoded(input.ConsumeRemainingBytesAsString(), chinese)) {
        return 0;
    }
    if (twoFiles) {
        importcheck::checkParsedAndPrepared(
            importing::parseSrtPair(english, chinese),
            {importcheck::lineCount(english), importcheck::lineCount(chinese)});
    } else {
        importcheck::checkParsedAndPrepared(importing::parseBilingualSrt(english + chinese),
                                            {importcheck::lineCount(english + chinese)});
    }
    return 0;
}
