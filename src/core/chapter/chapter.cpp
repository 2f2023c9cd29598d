/*
 * Opens a chapter's answer, prompt and optional alternatives files, counts its questions, and
 * loads question pairs one line of each file at a time. open must come first: it closes any
 * earlier chapter, and it rewinds the answer file after counting. requestPairs and requestNextPair
 * go through loadNextPair, which appends to pairs_, and pair reads the pairs back, numbered from
 * 1.
 */
#include "core/chapter/chapter.hpp"

#include "core/chapter_files/chapter_paths.hpp"

std::vector<Text> alternativesOfLine(std::string_view line) {
    std::vector<Text> alternatives;
    for (const Text& member : text::split(line, alternativesSeparator)) {
        if (Text alternative = text::trim(member); !alternative.empty()) {
            alternatives.push_back(std::move(alternative));
        }
    }
    return alternatives;
}

// Counts lines up to the first empty one or the end of the file, then rewinds so that loading
// starts at the first line.
int countQuestions(ChapterFiles& files, int answerFile) {
    int count = 0;
    while (!files.readLine(answerFile).empty()) {
        ++count;
        if (files.atEnd(answerFile)) {
            break;
        }
    }
    files.rewind(answerFile);
    return count;
}

Chapter::Chapter(InstallFolder folder) : folder_(std::move(folder)) {}

Chapter::Opening Chapter::open(const Text& number) {
    close();
    number_ = number;
    answerFile_ = files_.open(folder_.locate(chapterFile(number, answersFileName)));
    // A handle below 1 means failure; after a failed answer file the prompt file is not tried.
    if (answerFile_ < 1) {
        return Opening::answerFileFailed;
    }
    promptFile_ = files_.open(folder_.locate(chapterFile(number, promptsFileName)));
    if (promptFile_ < 1) {
        return Opening::promptFileFailed;
    }
    // Optional, and only read: the importer that replaces a chapter minds the two files above.
    alternativesFile_ =
        files_.open(folder_.locate(chapterFile(number, alternativesFileName)), ChapterFiles::Lock::none);
    questionCount_ = countQuestions(files_, answerFile_);
    return Opening::opened;
}

void Chapter::close() {
    files_.close(answerFile_);
    files_.close(promptFile_);
    files_.close(alternativesFile_);
    answerFile_ = 0;
    promptFile_ = 0;
    alternativesFile_ = 0;
    questionCount_ = 0;
    pairs_.clear();
    current_ = 0;
    lastLineTaken_ = false;
}

Text Chapter::neighbour(int direction) const {
    return text::numberToText(text::toNumber(number_) + direction);
}

bool Chapter::exists(const Text& number) const {
    return folder_.exists(chapterFolder(number));
}

bool Chapter::loadNextPair() {
    const Text answer = files_.readLine(answerFile_);
    // A blank answer line adds no pair, and only the answer file advances.
    if (text::removeSpaces(answer).empty()) {
        return false;
    }
    // The last line of a file without a final line break is a question too, once.
    if (files_.atEnd(answerFile_)) {
        // Once a read has reached the end, any later read that ends there again adds nothing.
        if (lastLineTaken_) {
            return false;
        }
        lastLineTaken_ = true;
    }
    pairs_.push_back({answer, files_.readLine(promptFile_),
                      alternativesFile_ > 0 ? alternativesOfLine(files_.readLine(alternativesFile_))
                                            : std::vector<Text>{}});
    return true;
}

PairRequest Chapter::requestNextPair() {
    const std::int64_t before = files_.position(answerFile_);
    if (loadNextPair()) {
        return PairRequest::added;
    }
    // A call that read nothing stands at the end of the readable text: every later call
    // reads nothing too.
    return files_.position(answerFile_) == before ? PairRequest::exhausted : PairRequest::skipped;
}

void Chapter::requestPairs(int count) {
    // Skipped lines use up requests, so fewer than count pairs may be added.
    for (int request = 0; request < count; ++request) {
        if (requestNextPair() == PairRequest::exhausted) {
            return;
        }
    }
}

const QuestionPair& Chapter::pair(int question) const {
    static const QuestionPair none;
    // An out-of-range number gives a shared empty pair instead of failing.
    return question >= 1 && question <= loadedCount() ? pairs_[static_cast<std::size_t>(question - 1)] : none;
}
