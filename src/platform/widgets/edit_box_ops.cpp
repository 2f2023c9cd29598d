/*
 * Answers edit-box requests in byte offsets by converting between them and the widget's own
 * positions with the edit_box helpers. Each request reads the box's text and selection afresh.
 */
#include "platform/widgets/edit_box_ops.hpp"

#include "platform/widgets/edit_box_content.hpp"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace edit_box;

ByteSelection EditBoxOps::getSelection(QWidget* box) const {
    const Content c = contentOf(box);
    const Selection s = selectionOf(box);
    const std::int64_t start = bytesBetween(c, 0, s.start);
    return {start, start + bytesBetween(c, s.start, s.end)};
}

void EditBoxOps::setSelection(QWidget* box, std::int64_t start, std::int64_t end) const {
    const Content c = contentOf(box);
    const std::int64_t length = byteLength(c);
    // Offsets below 0 or past the byte length become the length; positionOf then moves any offset
    // inside a character to its start.
    auto place = [&](std::int64_t byte) { return positionOf(c, byte < 0 || byte > length ? length : byte); };
    const Selection now = selectionOf(box);
    // With textEnd as the start, both anchor and caret take the current caret, which drops the
    // selection where it stands.
    const qsizetype anchor = start == textEnd ? now.caret : place(start);
    const qsizetype caret = start == textEnd ? now.caret : place(end);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(static_cast<int>(anchor));
        cursor.setPosition(static_cast<int>(caret), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        if (anchor == caret) {
            line->deselect();
            line->setCursorPosition(static_cast<int>(caret));
        } else {
            // A negative length selects backwards, leaving the cursor at the anchor plus the
            // length, which is the caret.
            line->setSelection(static_cast<int>(anchor), static_cast<int>(caret - anchor));
        }
    }
}

int EditBoxOps::replaceSelection(QWidget* box, const Text& text) const {
    insertText(box, fitted(box, boxText(text, contentOf(box).multiLine)), true);
    return 0;
}

void EditBoxOps::replaceSelectionNoUndo(QWidget* box, const Text& text) const {
    insertText(box, fitted(box, boxText(text, contentOf(box).multiLine)), false);
}
