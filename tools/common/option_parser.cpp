/*
 * Registers flags, value options and one operand handler, then walks the arguments once: each is
 * an operand, the "--" separator, or an option looked up among flags first and value options next.
 * The first UsageError from any handler stops the walk. Flags keep pointers to their bools and
 * options keep string_views of their names, so both must outlive every parse.
 */
#include "option_parser.hpp"

#include <algorithm>

namespace tools {

void OptionParser::flag(std::vector<std::string_view> names, bool& set) {
    flags_.push_back({std::move(names), &set});
}

void OptionParser::valueOption(std::string_view name, TakeArgument take) {
    valueOptions_.push_back({name, std::move(take)});
}

void OptionParser::folderOption(std::filesystem::path& folder) {
    valueOption("--folder", [&folder](const std::string& value) -> std::optional<UsageError> {
        // "--folder=" gives an empty value, which is refused here.
        if (value.empty()) {
            return UsageError{"--folder needs a folder"};
        }
        folder = value;
        return std::nullopt;
    });
}

void OptionParser::operands(TakeArgument take) {
    operands_ = std::move(take);
}

std::optional<UsageError> OptionParser::parse(int argc, const char* const* argv) const {
    bool onlyOperands = false;
    for (int next = 1; next < argc;) {
        const std::string_view argument = argv[next++];
        // A lone "-" and an empty argument are operands, since an option needs at least two
        // characters.
        if (onlyOperands || argument.size() < 2 || argument[0] != '-') {
            if (auto problem = operands_(std::string(argument))) {
                return problem;
            }
        } else if (argument == "--") {
            // Every later argument, even one starting with '-', goes to the operand handler.
            onlyOperands = true;
        } else if (auto problem = option(argument, next, argc, argv)) {
            return problem;
        }
    }
    return std::nullopt;
}

std::optional<UsageError> OptionParser::option(std::string_view argument, int& next, int argc,
                                               const char* const* argv) const {
    for (const Flag& flag : flags_) {
        // Flags match the whole argument only, so "-n=1" falls through to the value options and
        // ends as an unknown option.
        if (std::find(flag.names.begin(), flag.names.end(), argument) != flag.names.end()) {
            *flag.set = true;
            return std::nullopt;
        }
    }
    // "--name value" or "--name=value".
    const std::string_view name = argument.substr(0, argument.find('='));
    const auto value = std::find_if(valueOptions_.begin(), valueOptions_.end(),
                                    [name](const ValueOption& option) { return option.name == name; });
    if (value == valueOptions_.end()) {
        return UsageError{"unknown option " + std::string(argument)};
    }
    if (name.size() < argument.size()) {
        // The value starts after the '='.
        return value->take(std::string(argument.substr(name.size() + 1)));
    }
    if (next < argc) {
        // The next argument is the value even when it starts with '-'; advancing next keeps parse
        // from reading it again.
        return value->take(argv[next++]);
    }
    return UsageError{std::string(name) + " needs a value"};
}

} // namespace tools
