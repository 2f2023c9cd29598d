#pragma once
// Where a chapter's files and recordings lie, as paths from the installation folder. The trainer
// reads them and venlorin-record writes the recordings, so both take the names from here.
#include "core/text/text.hpp"

#include <optional>
#include <string_view>

inline Text chapterFolder(const Text& chapterNo) {
    return "\\res\\section" + chapterNo;
}

// The files of a chapter's folder: the sentences expected and their prompts, line for line, and,
// for a chapter that has any, the other answers accepted, one line per question apart by
// alternativesSeparator.
inline constexpr const char* answersFileName = "TXT1.TXT";
inline constexpr const char* promptsFileName = "TXT2.TXT";
inline constexpr const char* alternativesFileName = "ALSO.TXT";
inline constexpr std::string_view alternativesSeparator = " | ";

// A file of chapter `chapterNo`'s folder.
inline Text chapterFile(const Text& chapterNo, const char* name) {
    return chapterFolder(chapterNo) + "\\" + name;
}

// The chapter whose folder has this name ("section<N>", in any letter case, N from 1 written
// without leading zeros); nothing for any other name.
std::optional<int> chapterNumberOfFolder(std::string_view name);

inline Text recordingsFolder(const Text& chapterNo) {
    return chapterFolder(chapterNo) + "_Music";
}

// The recording of the answer to question `question` (from 1), inside recordingsFolder.
inline Text recordingName(std::int64_t question) {
    return "split_" + text::numberToText(question) + ".mp3";
}
