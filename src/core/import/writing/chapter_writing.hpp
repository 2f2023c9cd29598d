#pragma once
// A new chapter put in place whole or not at all: written in a hidden folder beside the chapters
// and renamed into place, so that neither a stopped import nor a full disk leaves half a chapter,
// and no chapter already there is touched unless it is to be replaced.
#include "core/import/writing/chapter_text.hpp"
#include "core/installation/install_folder.hpp"

#include <filesystem>
#include <functional>
#include <string>

namespace importing {

// An empty file in each chapter an import wrote: such chapters are the learner's own.
inline constexpr const char* importedMark = ".imported";
// Beside TXT1.TXT and TXT2.TXT, when a question has other accepted answers.

// The first chapter number from 1 whose folder res/section<N> is missing (found whatever its
// letter case, as the trainer finds it).
int nextFreeChapter(const InstallFolder& installation);

struct ChapterTarget {
    std::filesystem::path res;
    bool resIsFolder = false;
    // The chapter's folder: the one there, or where the new one goes.
    std::filesystem::path folder;
    bool exists = false;
    // Another program (the trainer, open at this chapter) holds one of its files.
    bool held = false;
    // The folder of recordings for this chapter number, when there is one: they would be read
    // aloud for the new sentences.
    std::filesystem::path recordings;
};

ChapterTarget inspectTarget(const InstallFolder& installation, int chapter);

struct ChapterWrite {
    enum class Outcome { written, exists, held, cannotWrite, stopped };
    Outcome outcome = Outcome::cannotWrite;
    std::filesystem::path folder;
    // For cannotWrite: what failed, for the learner.
    std::string problem;
    // Where the recordings of the chapter number went, when there were any ...
    std::filesystem::path recordingsMovedTo;
    // ... or the recordings that could not be moved.
    std::filesystem::path recordingsLeft;
};

// Writes the chapter; with `replace` an existing one is swapped for it (in one step where the
// file system can) and then deleted. `stopRequested` is asked between the steps: a stop before
// the new chapter is in place removes what was written. Old recordings of the number are moved
// aside to section<N>_Music.before-import-<time>.
ChapterWrite writeChapter(const InstallFolder& installation, int chapter, const ChapterBytes& bytes,
                          bool replace, const std::function<bool()>& stopRequested);

} // namespace importing
