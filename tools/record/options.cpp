#include "options.hpp"

#include <array>
#include <string_view>

namespace record {

namespace {

constexpr std::array voices{std::string_view("xiaoyu"), std::string_view("xiaoyan"),
                            std::string_view("vixq")};
constexpr int maxJobs = 64;

bool allDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

std::string engineOf(const std::string& voice) {
    return voice == "vixq" ? "vivi21" : "intp65";
}

std::variant<Options, UsageError> parseOptions(int argc, const char* const* argv) {
    Options options;
    bool haveChapter = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Options that take a value accept "--name value" and "--name=value".
        auto value = [&](std::string_view name, std::string& out) -> std::variant<bool, UsageError> {
            if (arg == name) {
                if (i + 1 >= argc) {
                    return UsageError{std::string(name) + " needs a value"};
                }
                out = argv[++i];
                return true;
            }
            if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
                out = std::string(arg.substr(name.size() + 1));
                return true;
            }
            return false;
        };
        std::string text;
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            continue;
        }
        if (arg == "--redo") {
            options.redo = true;
            continue;
        }
        if (auto r = value("--folder", text); std::holds_alternative<UsageError>(r)) {
            return std::get<UsageError>(r);
        } else if (std::get<bool>(r)) {
            if (text.empty()) {
                return UsageError{"--folder needs a folder"};
            }
            options.folder = text;
            continue;
        }
        if (auto r = value("--voice", text); std::holds_alternative<UsageError>(r)) {
            return std::get<UsageError>(r);
        } else if (std::get<bool>(r)) {
            bool known = false;
            for (const std::string_view v : voices) {
                known = known || v == text;
            }
            if (!known) {
                return UsageError{"unknown voice \"" + text + "\"; the voices are xiaoyu, xiaoyan and vixq"};
            }
            options.voice = text;
            continue;
        }
        if (auto r = value("--jobs", text); std::holds_alternative<UsageError>(r)) {
            return std::get<UsageError>(r);
        } else if (std::get<bool>(r)) {
            if (!allDigits(text) || text.size() > 2 || std::stoi(text) < 1 || std::stoi(text) > maxJobs) {
                return UsageError{"--jobs takes a number from 1 to " + std::to_string(maxJobs)};
            }
            options.jobs = std::stoi(text);
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            return UsageError{"unknown option " + std::string(arg)};
        }
        if (haveChapter) {
            return UsageError{"one chapter at a time, please (got " + options.chapter + " and " +
                              std::string(arg) + ")"};
        }
        // Digits only: the number becomes part of a path.
        if (!allDigits(arg) || arg.size() > 9) {
            return UsageError{"the chapter is a number, like 4 for res/section4 (got \"" + std::string(arg) +
                              "\")"};
        }
        options.chapter = arg;
        haveChapter = true;
    }
    if (!haveChapter && !options.help) {
        return UsageError{"which chapter? Give its number, like 4 for res/section4"};
    }
    return options;
}

std::string usage(const std::string& program) {
    return "Usage: " + program + R"( [options] <chapter>

Reads every answer of chapter <chapter> (res/section<chapter>/TXT1.TXT) aloud with the
speech library of the installation (libvideo.so) and saves question i as
res/section<chapter>_Music/split_<i>.mp3, which the trainer then plays for 朗 读.
Recordings that are already there are kept.

Options:
  --folder DIR   the installation folder (default: the current folder when it holds res/,
                 else the folder this program is in)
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
