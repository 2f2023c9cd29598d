/*
 * Handles the options the program answers by itself. answerCommandLine prints the help or the
 * version and gives back the exit status to use. syncFolderOption picks out the sync folder in
 * either of its two spellings. Other arguments are ignored here.
 */
#include "app/command_line.hpp"

#include <cstdio>
#include <string_view>

namespace {

// A raw string, so its lines and characters print exactly as written.
constexpr const char* help = R"(Usage: venlorin [--help | --version] [--sync-folder DIR] [Qt options]

Venlorin, a trainer for English sentences: it shows a Chinese prompt and you write the
English sentence. Everything else happens in its window.

Options:
  -h, --help     show this text and end
  --version      show the version and end
  --sync-folder DIR
                 study on several computers through DIR, a folder a sync tool such as
                 Syncthing carries; kept as if chosen in 学习 → 多台电脑同步…
  Qt's own options (such as -platform NAME or -style NAME) are passed to Qt.

Files:
  Started from a build folder (build/app), that folder is the installation: log.ini, the
  chapters in res/, Error_voice/ and the skins in skn/. Installed (/usr/bin/venlorin), the
  installation is $XDG_DATA_HOME/venlorin, made at the first start from
  /usr/share/venlorin, whose skins it uses; a later version adds chapters to it only where
  no chapter of that number is, and replaces nothing.

Environment:
  VENLORIN_SOUND_LOG  a file to which each sound the trainer tries is written, with
                      "playing" or "silent" (missing, not a sound file, or no sound device)
  XDG_DATA_HOME       the folder of the learning record venlorin/record.sqlite and of an
                      installed trainer's venlorin/ (default: ~/.local/share)
  XDG_CONFIG_HOME     the folder of venlorin/kofd, the mark that the user agreement was
                      accepted (default: ~/.config)
  HOME                the home folder, where the two defaults above are
  XDG_SESSION_TYPE    "wayland": the two hotkeys are shortcuts of the main window, as a
                      Wayland desktop lets no program take keys for the whole desktop
  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM and Qt's other variables choose the display;
  SDL_AUDIODRIVER and SDL's other variables the sound device.

Exit status: 0.
)";

} // namespace

std::optional<int> answerCommandLine(int argc, const char* const* argv) {
    // The first --help, -h or --version anywhere wins, even after other options; nothing returned
    // means the program should go on starting.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(help, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("venlorin %s\n", VENLORIN_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> syncFolderOption(int argc, const char* const* argv) {
    constexpr std::string_view option = "--sync-folder";
    // The first occurrence in either form wins.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The value is the next argument; a --sync-folder at the end with nothing after it is
        // passed over.
        if (arg == option && i + 1 < argc) {
            // Made absolute against the current directory at the time of this call.
            return std::filesystem::absolute(argv[i + 1]);
        }
        // The --sync-folder=DIR form; a longer word such as --sync-folderx is not taken, because
        // the next character must be '='.
        if (arg.starts_with(option) && arg.size() > option.size() && arg[option.size()] == '=') {
            return std::filesystem::absolute(std::filesystem::path(arg.substr(option.size() + 1)));
        }
    }
    return std::nullopt;
}
