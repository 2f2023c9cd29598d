#pragma once
// What the program takes from its command line: --help and --version, answered before any window
// and without a display, and the synced folder. Everything else on it is left to Qt.
#include <filesystem>
#include <optional>

// The exit code when the command line asked one of them (answered on standard output), else none.
std::optional<int> answerCommandLine(int argc, const char* const* argv);

// The folder given with --sync-folder DIR (or --sync-folder=DIR), made absolute.
std::optional<std::filesystem::path> syncFolderOption(int argc, const char* const* argv);
