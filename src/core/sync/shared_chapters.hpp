#pragma once
// The learner's own chapters (those an import wrote) travel with the study: each is written once
// into this computer's folder, named by the hash of its content, and another computer adds it as
// its next free chapter, once. The same content is the same chapter, whatever its number.
#include "core/installation/install_folder.hpp"
#include "core/record/sync_journal.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sharedchapters {

// Of TXT1.TXT, TXT2.TXT and, when the chapter has one, ALSO.TXT.
std::string contentHash(const std::string& answers, const std::string& prompts,
                        const std::optional<std::string>& alternatives = std::nullopt);

// Writes each imported chapter not given yet into `computerFolder`/chapters; false when one could
// not be written (tried again next time).
bool publish(const InstallFolder& installation, const std::filesystem::path& computerFolder,
             SyncJournal& journal);

struct Received {
    // The numbers the new chapters got here.
    std::vector<int> added;
    // Chapters whose files are not all there yet, or not as their hash says.
    int waiting = 0;
};

Received receive(const InstallFolder& installation, const std::filesystem::path& synced,
                 SyncJournal& journal);

} // namespace sharedchapters
