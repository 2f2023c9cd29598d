#pragma once
// The folders an import keeps beside the chapters while it works, hidden by a leading dot: the new
// chapter being written, and the old chapter it replaces. An import stopped at once (SIGKILL, a
// power cut) leaves them; the next import tidies them away.
#include <filesystem>
#include <string>

namespace importing {

// ".section<N>.import-<pid>": the chapter being written.
std::string scratchFolderName(int chapter, long pid);
// ".section<N>.replaced-<pid>": the chapter being replaced, on a file system that cannot swap two
// folders in one step.
std::string replacedFolderName(int chapter, long pid);

// In `res`: removes the folders of imports no longer running; an old chapter set aside whose place
// is still empty goes back there, so that a stopped replacement never loses the chapter.
void tidyLeftovers(const std::filesystem::path& res);

} // namespace importing
