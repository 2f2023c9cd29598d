#include "core/chapter/chapter_catalogue.hpp"

#include "core/chapter/chapter.hpp"
#include "core/chapter_files/chapter_paths.hpp"

#include <algorithm>

std::vector<ChapterSize> installedChapters(const InstallFolder& folder) {
    std::vector<ChapterSize> chapters;
    for (int n = 1;; ++n) {
        const Text number = text::numberToText(n);
        if (!folder.exists(chapterFolder(number))) {
            break;
        }
        // A chapter whose answer file cannot be read still stands in the numbering (下一章 reaches it
        // and reports the file): it is listed with no questions.
        ChapterFiles files;
        const int answers =
            files.open(folder.locate(chapterFile(number, answersFileName)), ChapterFiles::Lock::none);
        chapters.push_back({n, answers > 0 ? countQuestions(files, answers) : 0});
    }
    return chapters;
}

std::vector<int> chapterFolderNumbers(const InstallFolder& folder) {
    std::vector<int> numbers;
    std::error_code error;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(folder.locate("\\res"), error)) {
        const std::optional<int> number = chapterNumberOfFolder(entry.path().filename().string());
        if (number && entry.is_directory(error)) {
            numbers.push_back(*number);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}
