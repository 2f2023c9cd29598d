#pragma once
// Writing a finished recording so that a reader only ever sees the whole file or none.
#include <string>

namespace video {

// Whether replaceFile could place a file at `path`: its folder is there, or could be made.
bool folderCanHold(const std::string& path);

// Writes `bytes` to a new file in the folder of `path` and renames it over `path`, creating that
// folder (the last one only) when it is missing. On failure nothing is left behind.
bool replaceFile(const std::string& path, const std::string& bytes);

} // namespace video
