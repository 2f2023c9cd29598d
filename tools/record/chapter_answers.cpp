#include "chapter_answers.hpp"

#include "core/chapter_files/chapter_files.hpp"
#include "core/chapter_files/chapter_paths.hpp"

#include <system_error>

namespace record {

ChapterAnswers readChapterAnswers(const InstallFolder& installation, const Text& chapter) {
    ChapterAnswers result;
    const Text folder = chapterFolder(chapter);
    result.folder = installation.locate(folder);
    result.answerFile = installation.locate(folder + "\\" + answersFileName);
    std::error_code error;
    if (!std::filesystem::is_directory(result.folder, error)) {
        result.status = ChapterAnswers::Status::noChapter;
        return result;
    }
    if (!installation.exists(folder + "\\" + answersFileName)) {
        result.status = ChapterAnswers::Status::noAnswerFile;
        return result;
    }
    ChapterFiles files;
    const int file = files.open(result.answerFile);
    if (file < 1) {
        result.status = ChapterAnswers::Status::unreadable;
        return result;
    }
    result.status = ChapterAnswers::Status::read;
    // As the loader goes: a blank line adds no question but is passed over, and reading stops
    // where a line read no longer moves the file on (its end, or a byte 0 or 26).
    for (;;) {
        const std::int64_t before = files.position(file);
        const Text answer = files.readLine(file);
        if (text::removeSpaces(answer).empty()) {
            if (files.position(file) == before) {
                break;
            }
            continue;
        }
        result.answers.push_back(answer);
        if (files.atEnd(file)) {
            break;
        }
    }
    return result;
}

} // namespace record
