/*
 * Moves between chapters by number: the number text is stepped by one, the old chapter's files and
 * loaded pairs are dropped, and the new chapter is opened with its first pair shown.
 */
#include "core/files/chapter_paths.hpp"
#include "core/text/codec.hpp"
#include "core/trainer/trainer.hpp"

namespace {

Text neighbour(const Text& chapterNo, int direction) {
    return text::numberToText(text::toNumber(chapterNo) + direction);
}

} // namespace

void Trainer::changeChapter(int direction) {
    clearAnswerAndHideIt();
    stepChapter(direction);
    openChapter(state_.chapterNo);
    loadNextPair();
    showQuestion();
    view_.setStatus(positionStatus(text::numberToText(state_.currentIndex)));
}

void Trainer::nextChapter() {
    // The next chapter exists only if its folder does, in any letter case.
    if (!folder_.exists(chapterFolder(neighbour(state_.chapterNo, +1)))) {
        view_.setStatus(codec::gbk("已经是最后一章了，没有下一章"));
        return;
    }
    changeChapter(+1);
}

void Trainer::previousChapter() {
    // The check compares text, so only a chapter number written exactly as "1" stops a step back.
    if (state_.chapterNo == "1") {
        view_.setStatus(codec::gbk("当前已经是第一章，没有上一章"));
        return;
    }
    changeChapter(-1);
}

void Trainer::closeChapter() {
    AppState& s = state_;
    files_.close(s.answerFile);
    files_.close(s.questionFile);
    s.answerFile = 0;
    s.questionFile = 0;
    s.currentIndex = 0;
    // Zeroing lastLineTaken lets the next chapter's final line be taken.
    s.lastLineTaken = 0;
    s.answers.clear();
    s.questions.clear();
    s.questionCount = 0;
    view_.setQuestionListLength(0);
}

void Trainer::stepChapter(int direction) {
    AppState& s = state_;
    closeChapter();
    s.chapterNo = neighbour(s.chapterNo, direction);
    // Built, then moved: assigning the literal trips a false -Wrestrict in GCC 12.
    s.resumeTopic = Text(1, '0');
}
