#pragma once
// Which installation a command-line tool works on, the same way for every tool.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

// The folder the running program is in; empty when the system does not say.
std::filesystem::path ownFolder();

struct Installation {
    std::filesystem::path folder;
    // Where the trainer beside this program loads its speech library from.
    std::filesystem::path modules;
    // Why the folder could not be made; empty when it was.
    std::string problem;
};

// `given` when not empty; else the current folder when it holds res/; else the trainer's own:
// the folder of this program (a build), or for an installed trainer the learner's folder, made
// as the trainer makes it at its first start.
Installation installationFolder(const std::filesystem::path& given);

} // namespace tools
