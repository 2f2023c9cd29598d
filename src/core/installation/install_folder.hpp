#pragma once
// The folder the program is installed in. The folder itself is a native path (any name the file
// system allows); the system names files inside it by texts such as "\res\section1\TXT1.TXT",
// which are converted here, and found regardless of letter case, as on the system the chapters
// come from.
#include "core/text/text.hpp"

#include <filesystem>

class InstallFolder {
public:
    explicit InstallFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // The file named by `relative`, a system text of "\"-separated parts. A part that is not
    // there with its exact name is the entry whose name differs only in letter case, if any.
    std::filesystem::path locate(const Text& relative) const;
    // A file or a folder of that name exists.
    bool exists(const Text& relative) const;

private:
    std::filesystem::path root_;
};
