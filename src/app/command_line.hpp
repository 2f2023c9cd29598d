#pragma once
// The two questions the program answers from its command line, before any window and without a
// display: --help and --version. Everything else on it is left to Qt.
#include <optional>

// The exit code when the command line asked one of them (answered on standard output), else none.
std::optional<int> answerCommandLine(int argc, const char* const* argv);
