/*
 * Picks the parser for the given files. An explicit --format wins; otherwise the first file's
 * lowercased extension must be one of the five known names, and a second file with a different
 * known extension is refused. The number of files then narrows the kind: tsv, csv and a lone txt
 * are delimited, json takes one file only, srt is bilingual alone or paired when there are two,
 * and two txt files are read as line pairs. Column numbers are accepted only for the delimited
 * kind.
 */
#include "input_format.hpp"

#include <algorithm>
#include <cctype>

namespace import_tool {

namespace {

bool known(const std::string& format) {
    return format == "tsv" || format == "csv" || format == "txt" || format == "json" || format == "srt";
}

// extension() keeps its leading dot, which is cut here, so "Words.TSV" gives "tsv"; a name with no
// extension gives an empty string, which known() rejects.
std::string extensionOf(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    if (!extension.empty()) {
        extension.erase(0, 1);
    }
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

} // namespace

std::variant<InputFormat, FormatProblem> chooseFormat(const Options& options) {
    std::string format = options.format;
    if (format.empty()) {
        format = extensionOf(options.files.front());
        if (!known(format)) {
            return FormatProblem{true, "cannot tell the format of " + options.files.front().string() +
                                           " from its name: give --format tsv, csv, txt, json or srt"};
        }
        if (options.files.size() == 2) {
            const std::string second = extensionOf(options.files.back());
            // A second file with an unknown extension is let through, since the first file's
            // extension decides; only two different known extensions conflict.
            if (known(second) && second != format) {
                return FormatProblem{false, "the two files are of different formats (." + format + " and ." +
                                                second + "): give --format"};
            }
        }
    }
    const bool two = options.files.size() == 2;
    InputFormat chosen;
    if (format == "tsv" || format == "csv" || (format == "txt" && !two)) {
        if (two) {
            return FormatProblem{false, "a " + format + " file holds both languages: give one file"};
        }
        chosen = {InputKind::delimited, format == "csv" ? QChar(u',') : QChar(u'\t')};
    } else if (format == "json") {
        if (two) {
            return FormatProblem{false, "a JSON file holds both languages: give one file"};
        }
        chosen = {InputKind::json};
    } else if (format == "srt") {
        chosen = {two ? InputKind::srtPair : InputKind::bilingualSrt};
    } else {
        chosen = {InputKind::linePairs};
    }
    if (options.englishColumn > 0 && chosen.kind != InputKind::delimited) {
        return FormatProblem{false, "--english and --chinese name columns of a TSV or CSV file"};
    }
    return chosen;
}

} // namespace import_tool
