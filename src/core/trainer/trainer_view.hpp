#pragma once
// What the trainer shows and reads on the main window, named by meaning. The window decides
// which control shows what.
#include "core/text/text.hpp"

// A font request as a desktop program makes it: a cell height (or 20 when useHeight is off) and
// the three style flags.
struct FontRequest {
    Text face;
    int height = 0;
    bool useHeight = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

class TrainerView {
public:
    virtual ~TrainerView() = default;

    virtual void setStatus(const Text& status) = 0;
    virtual void showChapterHeading(const Text& heading) = 0;
    virtual void showTopic(const Text& topic) = 0;
    virtual void showPrompt(const Text& prompt) = 0;
    // The expected sentence while it is revealed; "" hides it.
    virtual void showExpectedAnswer(const Text& answer) = 0;
    // Whether the reveal control offers to show or to hide the expected sentence.
    virtual void showAnswerRevealed(bool revealed) = 0;

    // The learner's answer, line breaks as CR LF.
    virtual Text answerText() const = 0;
    virtual void setAnswerText(const Text& answer) = 0;
    // Inserted at the end of the answer, with the caret behind it and scrolled into view.
    virtual void appendToAnswer(const Text& words) = 0;
    // Replaces the fonts of the answer and of the expected sentence.
    virtual void setAnswerFonts(const FontRequest& font) = 0;

    // The question list holds items 1 to `count` (questionListItem); 0 empties it.
    virtual void setQuestionListLength(int count) = 0;
    // 0-based; -1 when nothing is selected.
    virtual int selectedQuestionListItem() const = 0;
    virtual void selectQuestionListItem(int index) = 0;

    // Slot 1 to wordSlotCount of the word grid.
    virtual void setWordSlot(int slot, const Text& word) = 0;
    virtual void showWordGrid(bool shown) = 0;

    // The learner works in this window: no other window, of this program or another, is in front.
    virtual bool isForegroundWindow() const = 0;
};
