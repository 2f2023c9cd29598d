// How every tool beside the trainer reads its command line: flags under each of their names,
// values given either way, operands (all of them after "--"), the arguments' bytes unchanged, and
// the first wrong argument named.
#include "option_parser.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Case {
    std::vector<const char*> arguments;
    // What was taken, in order, as "name=value" and "operand=value"; or the message.
    std::string taken;
    std::string error = "";
    bool dryRun = false;
    std::string folder = "";
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << "tool";
    for (const char* argument : c.arguments) {
        *out << " '" << argument << "'";
    }
}

class OptionParserTest : public ::testing::TestWithParam<Case> {};

TEST_P(OptionParserTest, ReadsTheArgumentsInOrder) {
    const Case& c = GetParam();
    std::string taken;
    bool dryRun = false;
    std::filesystem::path folder;
    tools::OptionParser parser;
    parser.flag({"-n", "--dry-run"}, dryRun);
    parser.folderOption(folder);
    parser.valueOption("--level", [&](const std::string& value) -> std::optional<tools::UsageError> {
        if (value == "0") {
            return tools::UsageError{"--level takes a number from 1"};
        }
        taken += "level=" + value + ";";
        return std::nullopt;
    });
    parser.operands([&](const std::string& operand) -> std::optional<tools::UsageError> {
        if (operand == "refused") {
            return tools::UsageError{"no operand \"refused\""};
        }
        taken += "operand=" + operand + ";";
        return std::nullopt;
    });
    std::vector<const char*> argv{"tool"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const auto problem = parser.parse(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(problem ? problem->message : "", c.error);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(dryRun, c.dryRun);
    EXPECT_EQ(folder.string(), c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionParserTest,
    ::testing::Values(
        Case{.arguments = {}, .taken = ""},
        Case{.arguments = {"-n", "a"}, .taken = "operand=a;", .dryRun = true},
        Case{.arguments = {"a", "--dry-run"}, .taken = "operand=a;", .dryRun = true},
        Case{.arguments = {"--level", "3", "--level=4"}, .taken = "level=3;level=4;"},
        // The next argument is the value, whatever it looks like.
        Case{.arguments = {"--level", "--dry-run"}, .taken = "level=--dry-run;"},
        Case{.arguments = {"--level="}, .taken = "level=;"},
        Case{.arguments = {"--level"}, .taken = "", .error = "--level needs a value"},
        Case{.arguments = {"a", "--fast=3", "b"}, .taken = "operand=a;", .error = "unknown option --fast=3"},
        Case{.arguments = {"--dry-run=yes"}, .taken = "", .error = "unknown option --dry-run=yes"},
        // Short flags are not bundled, and a long option is never written with one dash.
        Case{.arguments = {"-nn"}, .taken = "", .error = "unknown option -nn"},
        Case{.arguments = {"-level", "3"}, .taken = "", .error = "unknown option -level"},
        Case{.arguments = {"-", "--", "-n", "--level"}, .taken = "operand=-;operand=-n;operand=--level;"},
        Case{.arguments = {"--level", "0", "--fast"}, .taken = "", .error = "--level takes a number from 1"},
        Case{.arguments = {"refused", "--fast"}, .taken = "", .error = "no operand \"refused\""},
        Case{.arguments = {"\xC4\xE3\xBA\xC3.tsv"}, .taken = "operand=\xC4\xE3\xBA\xC3.tsv;"},
        Case{.arguments = {"--folder=", "a"}, .taken = "", .error = "--folder needs a folder"},
        Case{.arguments = {"--folder", "/x y"}, .taken = "", .folder = "/x y"},
        Case{.arguments = {"--folder=/z", "--folder", "--dry-run"}, .taken = "", .folder = "--dry-run"}));

} // namespace
