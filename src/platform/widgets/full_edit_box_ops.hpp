#pragma once
// The edit control's other requests, beside the few the answer box uses: lines, the caret,
// typing, scrolling, the byte limit, undo, the password character, the modified flag and focus.
// Positions, lengths and lines as EditBoxOps counts them; lines are the text's lines between line
// breaks, counted from 0, and a line wrapped on screen is still one line.
#include "platform/widgets/edit_box_ops.hpp"

class FullEditBoxOps : public EditBoxOps {
public:
    // getLimit of a box that was given none: our boxes take any length.
    static constexpr std::int64_t noLimit = 0x7FFFFFFE;

    // A text without line breaks is one line, so is the empty text.
    int getLineCount(QWidget* box) const;
    // Without its line break; the empty text for a line that does not exist. Line -1 is the
    // caret's line.
    Text getLineText(QWidget* box, int line) const;
    // Replaces the whole text; the undo history and the modified flag are cleared, the caret
    // goes to the start.
    void setText(QWidget* box, const Text& text) const;
    // Queues one typed character per character of `text` (a lead byte and its trail byte make
    // one) and returns at once; they arrive through the event loop as the learner's typing.
    // A line break (CR LF, or CR or LF alone) types Enter, 8 Backspace, 9 Tab; other control
    // bytes are dropped.
    void typeText(QWidget* box, const Text& text) const;
    // 0 for a line that does not exist. Line -1 is the caret's line.
    std::int64_t getLineLength(QWidget* box, int line) const;
    // The line and the column of the selection's start.
    void getCaretPosition(QWidget* box, int& line, std::int64_t& column) const;
    void scrollLineDown(QWidget* box) const;
    void scrollLineUp(QWidget* box) const;
    // The most bytes the learner can type or paste into the box, and that replaceSelection and
    // replaceSelectionNoUndo insert; setText is not limited. 0 (or less) lifts the limit.
    void setLimit(QWidget* box, std::int64_t bytes) const;
    void undo(QWidget* box) const;
    // `enable` 0 shows the text again and gives true. Otherwise `character` must be one ASCII
    // byte (false, and nothing changes, if not); the empty text shows the text again. Only a
    // single-line box hides its text; a multi-line one ignores the request.
    bool setPasswordChar(QWidget* box, const Text& character, int enable) const;
    void emptyUndoBuffer(QWidget* box) const;
    // Read-only when `flag` is 1, editable otherwise.
    void setReadOnly(QWidget* box, int flag) const;
    // The empty text when the box shows its text.
    Text getPasswordChar(QWidget* box) const;
    std::int64_t getLimit(QWidget* box) const;
    // Scrolling by lines (vertical) and by average character widths (horizontal). The two that
    // give a result give 1 for a multi-line box and 0 for a single-line one, which cannot scroll.
    void scrollDown(QWidget* box, int lines) const;
    int scrollUp(QWidget* box, int lines) const;
    int scrollLeft(QWidget* box, int characters) const;
    void scrollRight(QWidget* box, int characters) const;
    // Activates the box's window and gives the box the keyboard focus.
    void activate(QWidget* box) const;
    bool isModified(QWidget* box) const;
    void setModified(QWidget* box) const;
    void clearModified(QWidget* box) const;
    // Tells the box it lost the keyboard focus (it hides its caret) without moving the focus.
    void killFocus(QWidget* box) const;
    // Tells the box of a change of its enabled state without changing it: the box stays usable.
    void setDisabled(QWidget* box, int flag) const;
    // Puts the selection on the clipboard as text and removes it; undo brings it back. Nothing
    // happens in a read-only box or without a selection. Returns 0, as the platform's request does.
    int cut(QWidget* box) const;
};
