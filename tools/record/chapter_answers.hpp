#pragma once
// The answers of a chapter, numbered as the trainer numbers its questions.
#include "core/installation/install_folder.hpp"
#include "core/text/text.hpp"

#include <filesystem>
#include <vector>

namespace record {

struct ChapterAnswers {
    enum class Status { read, noChapter, noAnswerFile, unreadable };
    Status status = Status::noChapter;
    // The chapter's folder, or where it would be.
    std::filesystem::path folder;
    std::filesystem::path answerFile;
    // answers[i] is question i + 1.
    std::vector<Text> answers;
};

// Reads res\section<chapter>\TXT1.TXT the way the trainer's loader does, so that recording i
// belongs to the question the trainer shows as number i. The file is released on return.
ChapterAnswers readChapterAnswers(const InstallFolder& installation, const Text& chapter);

} // namespace record
