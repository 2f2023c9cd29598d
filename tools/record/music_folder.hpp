#pragma once
// The chapter's recordings folder, res/section<N>_Music: its existing recordings, and making
// sure new ones can be written there.
#include <filesystem>
#include <set>
#include <string>

namespace record {

// The names in the folder, in lower case: the trainer finds split_1.mp3 whatever its case.
std::set<std::string> lowerCaseNames(const std::filesystem::path& folder);

struct PreparedFolder {
    // Empty when the folder is ready; else why it cannot hold recordings.
    std::string problem;
    // This run made the folder, so it may take it away again when it stays empty.
    bool created = false;
    // This run's scratch folder inside it (see scratchName).
    std::filesystem::path scratch;
};

// Makes the folder when it is missing (its parent must be there) and this run's scratch folder in
// it, which also shows that the folder can be written.
PreparedFolder prepareMusicFolder(const std::filesystem::path& folder);

} // namespace record
