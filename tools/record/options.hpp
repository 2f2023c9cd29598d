#pragma once
// The command line of venlorin-record.
#include "option_parser.hpp"

#include <filesystem>
#include <string>
#include <variant>

namespace record {

struct Options {
    // The chapter number as typed: it names the folder res/section<chapter>, as in the trainer.
    std::string chapter;
    // Empty: the current folder when it holds res/, else the tool's own folder.
    std::filesystem::path folder;
    bool redo = false;
    std::string voice = "xiaoyu";
    // 0: one per processor.
    int jobs = 0;
    bool help = false;
};

using UsageError = tools::UsageError;

std::variant<Options, UsageError> parseOptions(int argc, const char* const* argv);

// The engine the trainer pairs with a voice name.
std::string engineOf(const std::string& voice);

std::string usage(const std::string& program);

} // namespace record
