#pragma once
// The command line of a tool beside the trainer, read the same way for every tool: options without
// a value ("-n", "--dry-run"), options with one ("--folder DIR" or "--folder=DIR"), and operands
// (after "--", everything is an operand). Arguments are taken as the bytes they are, so a file name
// in any encoding reaches the file system unchanged. The first wrong argument ends the reading.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct UsageError {
    std::string message;
};

// Takes an option's value, or an operand: stores it, or says why it is no good.
using TakeArgument = std::function<std::optional<UsageError>(const std::string& argument)>;

class OptionParser {
public:
    // `names`: each way of writing it, like {"-n", "--dry-run"}.
    void flag(std::vector<std::string_view> names, bool& set);
    void valueOption(std::string_view name, TakeArgument take);
    // --folder DIR: the installation folder, as every tool takes it.
    void folderOption(std::filesystem::path& folder);
    void operands(TakeArgument take);

    // The arguments after the program's name, in order.
    std::optional<UsageError> parse(int argc, const char* const* argv) const;

private:
    struct Flag {
        std::vector<std::string_view> names;
        bool* set;
    };
    struct ValueOption {
        std::string_view name;
        TakeArgument take;
    };

    std::optional<UsageError> option(std::string_view argument, int& next, int argc,
                                     const char* const* argv) const;

    std::vector<Flag> flags_;
    std::vector<ValueOption> valueOptions_;
    TakeArgument operands_;
};

} // namespace tools
