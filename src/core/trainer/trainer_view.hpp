#pragma once
// What the trainer shows on the main window, named by meaning. The window decides which control
// shows what; what the learner types reaches the trainer with the action that uses it.
#include "core/answering/answer_marks.hpp"
#include "core/services/status_line.hpp"
#include "core/text/text.hpp"

#include <vector>

class TrainerView : public StatusLine {
public:
    virtual void showChapterHeading(const Text& heading) = 0;
    virtual void showTopic(const Text& topic) = 0;
    virtual void showPrompt(const Text& prompt) = 0;
    // The expected sentence while it is revealed; "" hides it.
    virtual void showExpectedAnswer(const Text& answer) = 0;
    // The expected sentence revealed with the learner's last wrong answer set against it.
    virtual void showMarkedAnswer(const std::vector<WordPiece>& marks) = 0;
    // Whether the reveal control offers to show or to hide the expected sentence.
    virtual void showAnswerRevealed(bool revealed) = 0;

    // Whether 我的答案也对 is offered for the wrong answer marked.
    virtual void offerOwnAnswer(bool offered) = 0;

    // The answer box asks for the sentence once more (empty, saying so where the text would be),
    // or no longer does.
    virtual void askToRetype(bool asking) = 0;

    // Line breaks as CR LF.
    virtual void setAnswerText(const Text& answer) = 0;
    // Inserted at the end of the answer, with the caret behind it and scrolled into view.
    virtual void appendToAnswer(const Text& words) = 0;
    // What the learner types next goes into the answer.
    virtual void focusAnswer() = 0;

    // The question list holds items 1 to `count` (questionListItem); 0 empties it.
    virtual void setQuestionListLength(int count) = 0;
    // 0-based; -1 selects nothing.
    virtual void selectQuestionListItem(int index) = 0;

    // Slot 1 to wordSlotCount of the word grid.
    virtual void setWordSlot(int slot, const Text& word) = 0;
    virtual void showWordGrid(bool shown) = 0;

    // Whether dictation is on: its menu item is checked, and a slow replay offered.
    virtual void showDictation(bool on) = 0;

    // Whether a review is on: the way back to the chapter is offered only then.
    virtual void showReviewing(bool reviewing) = 0;

    // Whether the learning record keeps the answers; when it does not, a mark says so for as long
    // as the program runs.
    virtual void showRecordKept(bool kept) = 0;
};
