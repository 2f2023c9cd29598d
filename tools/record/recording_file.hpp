#pragma once
// Putting a finished recording in place: it is written under a hidden temporary name in the same
// folder and renamed, so split_<i>.mp3 is always a whole file or absent, even when the tool is
// killed half-way.
#include <filesystem>
#include <string>

namespace record {

// The hidden name a recording is written under by this process.
std::string partialName(const std::string& name);

// Writes `bytes` as folder/name. Returns 0, or the errno of what failed; nothing is left behind.
int writeRecording(const std::filesystem::path& folder, const std::string& name, const std::string& bytes);

// The hidden folder of this process for the speech library's WAV files, inside the recordings
// folder, so that whatever a killed run leaves behind is found and removed by the next.
std::string scratchName();

// Removes partial recordings and scratch folders in `folder` left by processes that are gone
// (killed outright); those of a process still running are its own.
void removeStalePartials(const std::filesystem::path& folder);

// Files a signal handler removes before the process ends: at most one partial recording and one
// speech file per process. Safe to change while signals arrive.
enum class CleanupSlot { recording, speech };
void removeOnSignal(CleanupSlot slot, const std::filesystem::path& path);
void forgetOnSignal(CleanupSlot slot);
// For a signal handler: unlinks what is registered.
void removeRegisteredFiles();

} // namespace record
