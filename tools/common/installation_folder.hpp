#pragma once
// Which installation a command-line tool works on, the same way for every tool.
#include <filesystem>

namespace tools {

// The folder the running program is in; empty when the system does not say.
std::filesystem::path ownFolder();

// `given` when not empty; else the current folder when it holds res/, else ownFolder().
std::filesystem::path installationFolder(const std::filesystem::path& given);

} // namespace tools
