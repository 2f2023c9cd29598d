#pragma once
// Which parser reads the files given, from --format or the first file's extension and how many
// files there are.
#include "options.hpp"

#include <QChar>
#include <string>
#include <variant>

namespace import_tool {

enum class InputKind { delimited, json, bilingualSrt, srtPair, linePairs };

struct InputFormat {
    InputKind kind = InputKind::delimited;
    // For delimited files: the separator the extension suggests.
    QChar preferredSeparator = u'\t';
};

struct FormatProblem {
    // True: the format is unknown; false: the command line does not fit the format.
    bool unknown = false;
    std::string message;
};

std::variant<InputFormat, FormatProblem> chooseFormat(const Options& options);

} // namespace import_tool
