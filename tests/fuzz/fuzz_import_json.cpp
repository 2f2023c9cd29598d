// Any bytes imported as JSON: no crash, and a chapter of whole lines.
#include "core/import/readers/json_parser.hpp"
#include "import_checks.hpp"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QString text;
    if (!importcheck::decoded(std::string(reinterpret_cast<const char*>(data), size), text)) {
        return 0;
    }
    importcheck::checkParsedAndPrepared(importing::parseJson(text), {importcheck::lineCount(text)});
    return 0;
}
