/*
 * Builds the command line of venlorin-import. Flags set booleans in Options directly, value
 * options check their text in callbacks that either set a field or return a UsageError, and
 * operands collect at most two files. After parsing, the rules between options are checked in
 * order: help returns at once, then a file is required, the two column options must come together
 * and differ, --record excludes --dry-run, and --replace needs --chapter. usage() holds the help
 * text, whose exit statuses match those in main.
 */
#include "options.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace import_tool {

namespace {

// The only names --format accepts, so a format reaching chooseFormat is always one of these five.
constexpr std::array formats{std::string_view("tsv"), std::string_view("csv"), std::string_view("txt"),
                             std::string_view("json"), std::string_view("srt")};

// A number from 1 with at most `digits` digits.
std::optional<int> positive(std::string_view s, std::size_t digits) {
    // Only plain digits are accepted, at most `digits` of them, so stoi cannot overflow: nine
    // digits stay below 2^31. "+3", "-1" and "" fail this check, while "0" and "000" pass it and
    // are refused below.
    if (s.empty() || s.size() > digits || s.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const int n = std::stoi(std::string(s));
    return n >= 1 ? std::optional<int>(n) : std::nullopt;
}

} // namespace

std::variant<Options, UsageError> parseOptions(int argc, const char* const* argv) {
    Options options;
    tools::OptionParser parser;
    parser.flag({"-h", "--help"}, options.help);
    parser.flag({"--replace"}, options.replace);
    parser.flag({"-n", "--dry-run"}, options.dryRun);
    parser.flag({"--record"}, options.record);
    parser.flag({"--lossy"}, options.lossy);
    parser.flag({"--list-skipped"}, options.listSkipped);
    // The value is matched exactly, so "TSV" in capitals is refused here, although an extension is
    // lowercased before it is checked.
    parser.valueOption("--format", [&](const std::string& value) -> std::optional<UsageError> {
        if (std::find(formats.begin(), formats.end(), value) == formats.end()) {
            return UsageError{"unknown format \"" + value +
                              "\"; the formats are tsv, csv, txt, json and srt"};
        }
        options.format = value;
        return std::nullopt;
    });
    // Each entry pairs an option name with a pointer into options. Each callback captures its own
    // copy of the name and the pointer, because the loop variables end while the parser keeps the
    // callbacks.
    const std::pair<std::string_view, int*> columns[] = {{"--english", &options.englishColumn},
                                                         {"--chinese", &options.chineseColumn}};
    for (const auto& [option, column] : columns) {
        parser.valueOption(
            option, [name = option, field = column](const std::string& value) -> std::optional<UsageError> {
                // Four digits allow columns 1 to 9999.
                const auto number = positive(value, 4);
                if (!number) {
                    return UsageError{std::string(name) +
                                      " takes a column number from 1, like 2 for the second column"};
                }
                *field = *number;
                return std::nullopt;
            });
    }
    parser.valueOption("--chapter", [&](const std::string& value) -> std::optional<UsageError> {
        // Nine digits allow chapters up to 999,999,999, which fits in an int.
        const auto chapter = positive(value, 9);
        if (!chapter) {
            return UsageError{"the chapter is a number from 1, like 4 for res/section4 (got \"" + value +
                              "\")"};
        }
        options.chapter = *chapter;
        return std::nullopt;
    });
    parser.folderOption(options.folder);
    parser.operands([&](const std::string& file) -> std::optional<UsageError> {
        // A third operand is refused as soon as it is seen; having no file at all is checked after
        // parsing.
        if (options.files.size() == 2) {
            return UsageError{
                "at most two files: one holding both languages, or the English file and then the "
                "Chinese one"};
        }
        options.files.emplace_back(file);
        return std::nullopt;
    });
    // parse() returns the first problem it meets, and that problem ends the whole command.
    if (auto problem = parser.parse(argc, argv)) {
        return *problem;
    }
    // This comes before the file check, so "--help" on its own succeeds.
    if (options.help) {
        return options;
    }
    if (options.files.empty()) {
        return UsageError{"which file? Give the file of sentences to import"};
    }
    // Both columns are set or neither is: "--english 2" alone is refused. Columns that are both 0
    // pass this test and the next one.
    if ((options.englishColumn > 0) != (options.chineseColumn > 0)) {
        return UsageError{"--english and --chinese go together: give both column numbers"};
    }
    if (options.englishColumn > 0 && options.englishColumn == options.chineseColumn) {
        return UsageError{"--english and --chinese name the same column"};
    }
    if (options.record && options.dryRun) {
        return UsageError{"--record and --dry-run do not go together: a dry run makes no chapter to record"};
    }
    // A replacement must name its chapter, so --replace never applies to the next free number.
    if (options.replace && options.chapter == 0) {
        return UsageError{"--replace needs --chapter N: the chapter to replace"};
    }
    return options;
}

std::string usage(const std::string& program) {
    // A raw string keeps the text's lines and quotes as written. Its format names and exit
    // statuses must stay in step with formats and with the Exit codes in main.
    return "Usage: " + program + R"( [options] <file> [<chinese file>]

Makes a new chapter of the trainer from your own sentences: res/section<N>/TXT1.TXT holds
the English answers and TXT2.TXT the Chinese prompts, line by line. The chapter gets the
next free number unless --chapter says otherwise; no chapter already there is changed.

The file's extension says its format (or --format does):
  .tsv .csv     one row per pair; the separator (tab, comma or semicolon) is found, or
                given by a first line #separator:tab|comma|semicolon|pipe; the columns
                are found from a row of names (english/en/英文/answer, chinese/zh/中文/
                prompt), from a #columns: line, from which column holds Chinese, or
                given with --english N --chinese M
  .txt          two files: the English sentences, then the Chinese, line by line;
                one file: read as a TSV file
  .json         a list of {"english": "...", "chinese": "..."} objects
  .srt          one file of subtitles holding both languages in each cue, or two
                files, English then Chinese, paired by the times of their cues
Files may be UTF-8, UTF-16 with a byte order mark, or GBK. A file with bytes that are no
text in its encoding is refused, unless --lossy is given.

A pair with an empty side, the same as an earlier pair, or with an English sentence longer
than the answer box takes (10,239 bytes) is skipped and named. The chapter is written in
GBK, or in UTF-8 with a byte order mark when a line has characters GBK lacks.

Options:
  --format NAME     tsv, csv, txt, json or srt, whatever the file's extension
  --english N       the column of the English sentences (from 1), with --chinese M
  --chinese M       the column of the Chinese sentences
  --chapter N       make chapter N (res/section<N>) rather than the next free one
  --replace         with --chapter: replace chapter N if it is there
  --folder DIR      the installation folder (default: the current folder when it holds
                    res/, else the trainer's: the folder this program is in, or for an
                    installed trainer $XDG_DATA_HOME/venlorin, ~/.local/share/venlorin by
                    default)
  --record          then record the new chapter's answers for 朗 读, as venlorin-record
                    does (the program beside this one)
  --lossy           read bytes that are no text as U+FFFD (�), one for each bad
                    sequence, and name the lines that hold them, rather than refuse
                    the file
  -n, --dry-run     show what would be written, and write nothing
  --list-skipped    name every skipped line, and with --lossy every line read with
                    U+FFFD (default: the first 10 of each reason)
  -h, --help        this text

Exit status: 0 the chapter was made; 2 wrong command line; 3 a file cannot be read;
4 the format is unknown, or the file does not say which text is English and which
Chinese; 5 a file is malformed or holds bytes that are no text (the file and line are
named); 6 no pair found;
7 the chapter is already there; 8 the chapter cannot be written; 9 with --record, the
chapter was made but venlorin-record could not record it all (it says why); 128 + n when
stopped by signal n (nothing is left written).
)";
}

} // namespace import_tool
