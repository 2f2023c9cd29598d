/*
 * Moves the learner among the questions of the open chapter: indexes count from 1 over the pairs
 * loaded so far, and stepping past the last loaded one loads the next pair from the files.
 */
#include "core/text/codec.hpp"
#include "core/trainer/trainer.hpp"

#include <algorithm>

namespace {

Text questionStatus(int index) {
    return codec::gbk("第 ") + text::numberToText(index) + codec::gbk(" 题");
}

} // namespace

void Trainer::revealAnswer(bool revealed) {
    state_.answerRevealed = revealed;
    view_.showAnswerRevealed(revealed);
}

void Trainer::clearAnswerAndHideIt() {
    view_.setAnswerText("");
    revealAnswer(false);
}

void Trainer::showQuestion() {
    // The newest loaded pair becomes current; after changeChapter's single load that is question
    // 1.
    state_.currentIndex = loadedCount();
    showQuestion(state_.currentIndex);
}

void Trainer::showQuestion(int index) {
    const bool valid = index >= 1 && index <= loadedCount();
    // An index outside 1 to loadedCount shows an empty prompt.
    view_.showPrompt(valid ? state_.questions[static_cast<std::size_t>(index - 1)] : Text());
    view_.showExpectedAnswer("");
    if (state_.inputMode == 1) {
        fillWordGrid(currentAnswer());
    }
}

void Trainer::nextQuestion() {
    AppState& s = state_;
    if (s.currentIndex == loadedCount()) {
        if (!loadNextPair()) {
            view_.setStatus(codec::gbk("已经是最后一题，没有下一题"));
            return;
        }
        clearAnswerAndHideIt();
        showQuestion();
    } else {
        clearAnswerAndHideIt();
        ++s.currentIndex;
        showQuestion(s.currentIndex);
    }
    view_.setStatus(questionStatus(s.currentIndex));
}

void Trainer::previousQuestion() {
    AppState& s = state_;
    // Index 0, before anything has loaded, is treated like the first question.
    if (s.currentIndex <= 1) {
        view_.setStatus(codec::gbk("已经是第一题，没有上一题"));
        return;
    }
    clearAnswerAndHideIt();
    --s.currentIndex;
    showQuestion(s.currentIndex);
    view_.setStatus(questionStatus(s.currentIndex));
}

void Trainer::goToQuestion() {
    AppState& s = state_;
    const int selection = view_.selectedQuestionListItem();
    if (selection < 0) {
        return;
    }
    const double target = selection + 1.0;
    // Loading runs only forward, one request per index step, and a skipped blank line still uses a
    // step. From question 3 with item 6 selected (target 7) four requests are made; if the files
    // give only two more pairs, the index ends at 5.
    if (target - s.currentIndex >= -1e-7) {
        for (double k = s.currentIndex; k - target < -1e-7; ++k) {
            if (requestNextPair() == PairRequest::exhausted) {
                break;
            }
        }
    }
    // The list may promise more questions than the files can give: stay within what loaded.
    s.currentIndex = std::min(text::realToInteger(target), loadedCount());
    showQuestion(s.currentIndex);
    view_.setStatus(positionStatus(text::numberToText(s.currentIndex)));
}

void Trainer::toggleAnswer() {
    const bool reveal = !state_.answerRevealed;
    view_.showExpectedAnswer(reveal ? currentAnswer() : Text());
    revealAnswer(reveal);
}
