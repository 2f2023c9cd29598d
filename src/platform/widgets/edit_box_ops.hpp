#pragma once
// Requests to an edit box, as the classic edit control answers them, on Qt's edit widgets
// (QPlainTextEdit, QLineEdit). Positions and lengths are byte offsets into the box's text as a
// system text: GBK, a two-byte character counts 2, a line break counts 2 (CR LF). Positions
// count from 0. A position inside a character stands for that character's start.
// The class has no data: what a request changes is kept by the box itself. These are the requests
// the answer box uses; FullEditBoxOps adds the others.
#include "core/text/text.hpp"

#include <cstdint>

class QWidget;

// start = end: nothing is selected and the caret stands at start.
struct ByteSelection {
    std::int64_t start = 0;
    std::int64_t end = 0;
    bool empty() const { return start == end; }
    friend bool operator==(const ByteSelection&, const ByteSelection&) = default;
};

class EditBoxOps {
public:
    // For setSelection: the end of the text. As a start: drop the selection, keep the caret.
    static constexpr std::int64_t textEnd = -1;

    ByteSelection getSelection(QWidget* box) const;
    // From `start` to `end`, the caret at `end`; either may be the larger. Positions past the end
    // of the text, and negative ones, stand for the end; a start of textEnd drops the selection.
    void setSelection(QWidget* box, std::int64_t start, std::int64_t end) const;
    // Replaces the selection (inserts at the caret when nothing is selected); undo takes it back.
    // A single-line box takes the text up to its first line break. Returns 0, as the platform's
    // request does.
    int replaceSelection(QWidget* box, const Text& text) const;
    // Replaces the selection so that undo cannot take it back; the undo history before it is
    // dropped too, since it no longer fits the text.
    void replaceSelectionNoUndo(QWidget* box, const Text& text) const;
};
