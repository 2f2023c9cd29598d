/*
 * Turns the command line into Options or a UsageError through tools::OptionParser. Each option
 * registers a handler that checks its value and stores it, and the single operand is the chapter.
 * The first error a handler returns ends parsing with its message. A missing chapter is reported
 * only after parsing, so --help alone still succeeds.
 */
#include "options.hpp"

#include "workers.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace record {

namespace {

// The names --voice accepts; the error message below lists the same names and must change with
// them.
constexpr std::array voices{std::string_view("xiaoyu"), std::string_view("xiaoyan"),
                            std::string_view("vixq")};

bool allDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

// Every voice but vixq maps to intp65, including unknown names; parseOptions lets only the three
// listed voices through.
std::string engineOf(const std::string& voice) {
    return voice == "vixq" ? "vivi21" : "intp65";
}

std::variant<Options, UsageError> parseOptions(int argc, const char* const* argv) {
    Options options;
    bool haveChapter = false;
    tools::OptionParser parser;
    parser.flag({"-h", "--help"}, options.help);
    parser.flag({"--redo"}, options.redo);
    parser.folderOption(options.folder);
    parser.valueOption("--voice", [&](const std::string& value) -> std::optional<UsageError> {
        if (std::find(voices.begin(), voices.end(), value) == voices.end()) {
            return UsageError{"unknown voice \"" + value + "\"; the voices are xiaoyu, xiaoyan and vixq"};
        }
        options.voice = value;
        return std::nullopt;
    });
    parser.valueOption("--jobs", [&](const std::string& value) -> std::optional<UsageError> {
        // The digit and length checks run before stoi, so it cannot throw or overflow. E.g. "07"
        // gives 7, while "0" and "007" are refused.
        if (!allDigits(value) || value.size() > 2 || std::stoi(value) < 1 || std::stoi(value) > maxWorkers) {
            return UsageError{"--jobs takes a number from 1 to " + std::to_string(maxWorkers)};
        }
        options.jobs = std::stoi(value);
        return std::nullopt;
    });
    parser.operands([&](const std::string& chapter) -> std::optional<UsageError> {
        if (haveChapter) {
            // A second operand is refused, and the message names both chapters.
            return UsageError{"one chapter at a time, please (got " + options.chapter + " and " + chapter +
                              ")"};
        }
        // Digits only: the number becomes part of a path.
        if (!allDigits(chapter) || chapter.size() > 9) {
            // At most nine digits; leading zeros pass, so "04" names res/section04 as typed.
            return UsageError{"the chapter is a number, like 4 for res/section4 (got \"" + chapter + "\")"};
        }
        options.chapter = chapter;
        haveChapter = true;
        return std::nullopt;
    });
    if (auto problem = parser.parse(argc, argv)) {
        return *problem;
    }
    if (!haveChapter && !options.help) {
        return UsageError{"which chapter? Give its number, like 4 for res/section4"};
    }
    return options;
}

// The exit statuses in this text must match main's Exit values.
std::string usage(const std::string& program) {
    return "Usage: " + program + R"( [options] <chapter>

Reads every answer of chapter <chapter> (res/section<chapter>/TXT1.TXT) aloud with the
speech library of the installation (libvideo.so) and saves question i as
res/section<chapter>_Music/split_<i>.mp3, which the trainer then plays for 朗 读.
Recordings that are already there are kept.

Options:
  --folder DIR   the installation folder (default: the current folder when it holds res/,
                 else the trainer's: the folder this program is in, or for an installed
                 trainer $XDG_DATA_HOME/venlorin, ~/.local/share/venlorin by default)
  --redo         record every question again, replacing the recordings that are there
  --voice NAME   xiaoyu (default, male), xiaoyan (female) or vixq (another male voice)
  --jobs N       questions recorded at once (default: one per processor)
  -h, --help     this text

Exit status: 0 every question has its recording; 1 some questions could not be recorded
(each is named); 2 wrong command line; 3 no such chapter, or its answers cannot be read;
4 the recordings folder cannot be written; 5 the speech library cannot be used;
128 + n when stopped by signal n.
)";
}

} // namespace record
