#pragma once
// The command line of venlorin-import.
#include "option_parser.hpp"

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace import_tool {

struct Options {
    // One file holding both languages, or the English file and the Chinese one.
    std::vector<std::filesystem::path> files;
    // tsv, csv, txt, json or srt; empty: from the first file's extension.
    std::string format;
    // Columns from 1; 0: found in the file.
    int englishColumn = 0;
    int chineseColumn = 0;
    // 0: the next free number.
    int chapter = 0;
    bool replace = false;
    // Empty: the current folder when it holds res/, else the tool's own folder.
    std::filesystem::path folder;
    bool dryRun = false;
    // Then record the chapter's answers, as venlorin-record does.
    bool record = false;
    // Bytes that are no text read as U+FFFD rather than the file refused.
    bool lossy = false;
    bool listSkipped = false;
    bool help = false;
};

using UsageError = tools::UsageError;

std::variant<Options, UsageError> parseOptions(int argc, const char* const* argv);

std::string usage(const std::string& program);

} // namespace import_tool
