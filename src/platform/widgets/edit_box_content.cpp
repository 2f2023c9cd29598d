/*
 * Measures a box's text in GBK bytes and edits it within a byte limit. contentOf and selectionOf
 * read the text and selection from a QPlainTextEdit or QLineEdit. characterAt sizes one character,
 * and bytesBetween and positionOf convert between widget positions and byte offsets by walking the
 * text from its start. fitted uses these with the limit property to cut an insert so that the
 * text, once the selection is replaced, stays within the limit; insertText then puts it in the
 * widget. A widget of any other type reads as empty and ignores edits.
 */
#include "platform/widgets/edit_box_content.hpp"

#include "core/text/codec.hpp"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>
#include <algorithm>
#include <array>

namespace edit_box {

namespace {

// Bytes of one UTF-16 code unit's character in GBK. Encoding a character at a time gives the
// same bytes as encoding the whole text: the code page has no shift states.
int encodedLength(char16_t unit) {
    // Holds one cached length per UTF-16 unit, filled on first use; 0xFF marks a unit not yet
    // measured.
    static std::array<std::uint8_t, 0x10000> lengths = [] {
        std::array<std::uint8_t, 0x10000> unknown{};
        unknown.fill(0xFF);
        return unknown;
    }();
    // A reference, so the measured length is stored back into the table.
    std::uint8_t& length = lengths[unit];
    if (length == 0xFF) {
        length = static_cast<std::uint8_t>(codec::fromUnicode(QString(QChar(unit))).size());
    }
    return length;
}

struct Character {
    int bytes;
    int units;
};

Character characterAt(const Content& c, qsizetype i) {
    const char16_t unit = c.text[i].unicode();
    // A line break counts 2 only in a multi-line box, where it stands for CR LF; a '\n' in a
    // single-line Content falls to the ASCII case and counts 1.
    if (unit == u'\n' && c.multiLine) {
        return {2, 1};
    }
    // ASCII is one byte, with no call to the codec.
    if (unit < 0x80) {
        return {1, 1};
    }
    // A surrogate pair is encoded as one character and stepped over as two units, so a walk from
    // the start never stops between its halves. A lone or trailing high surrogate goes to the
    // per-unit table instead.
    if (QChar::isHighSurrogate(unit) && i + 1 < c.text.size() &&
        QChar::isLowSurrogate(c.text[i + 1].unicode())) {
        return {static_cast<int>(codec::fromUnicode(c.text.mid(i, 2)).size()), 2};
    }
    return {encodedLength(unit), 1};
}

} // namespace

Content contentOf(const QWidget* box) {
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(box)) {
        return {edit->toPlainText(), true};
    }
    if (auto* line = qobject_cast<const QLineEdit*>(box)) {
        return {line->text(), false};
    }
    return {};
}

// Steps by whole characters, so a pair that straddles `to` is counted whole. Example: the
// multi-line text "a中\nb" from 0 to 4 gives 1 + 2 + 2 + 1 = 6.
std::int64_t bytesBetween(const Content& c, qsizetype from, qsizetype to) {
    std::int64_t bytes = 0;
    for (qsizetype i = from; i < to;) {
        const Character ch = characterAt(c, i);
        bytes += ch.bytes;
        i += ch.units;
    }
    return bytes;
}

std::int64_t byteLength(const Content& c) {
    return bytesBetween(c, 0, c.text.size());
}

// Takes whole characters while the next one still ends at or before `byte`. Example: for "a中b" and
// byte 2, 'a' brings it to 1, and 中 would reach 3 > 2, so the answer is 1. A byte past the end
// gives text.size(); a negative byte gives 0.
qsizetype positionOf(const Content& c, std::int64_t byte) {
    qsizetype i = 0;
    std::int64_t at = 0;
    while (i < c.text.size()) {
        const Character ch = characterAt(c, i);
        if (at + ch.bytes > byte) {
            break;
        }
        at += ch.bytes;
        i += ch.units;
    }
    return i;
}

// QTextCursor gives an ordered start and end plus the caret. QLineEdit reports a selection start
// of -1 when nothing is selected, so that case is built from the cursor position.
Selection selectionOf(const QWidget* box) {
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(box)) {
        const QTextCursor cursor = edit->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd(), cursor.position()};
    }
    if (auto* line = qobject_cast<const QLineEdit*>(box)) {
        if (!line->hasSelectedText()) {
            return {line->cursorPosition(), line->cursorPosition(), line->cursorPosition()};
        }
        return {line->selectionStart(), line->selectionEnd(), line->cursorPosition()};
    }
    return {0, 0, 0};
}

// CR LF must be joined first so it becomes one '\n', not two; only then are lone CRs turned into
// '\n'. Example: "a\r\nb\rc" becomes "a\nb\nc", or just "a" in a single-line box.
QString boxText(const Text& text, bool multiLine) {
    QString s = codec::toUnicode(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!multiLine) {
        const qsizetype lineBreak = s.indexOf(QLatin1Char('\n'));
        if (lineBreak >= 0) {
            s.truncate(lineBreak);
        }
    }
    return s;
}

std::int64_t limitOf(const QWidget* box) {
    const QVariant limit = box->property(limitProperty);
    // A missing property reads as 0, which means no limit.
    return limit.isValid() ? limit.toLongLong() : 0;
}

QString fitted(const QWidget* box, QString insert) {
    const std::int64_t limit = limitOf(box);
    if (limit <= 0) {
        return insert;
    }
    const Content c = contentOf(box);
    const Selection s = selectionOf(box);
    // Room is the limit less the bytes that stay once the selection is gone. Example: limit 10 and
    // a text of 8 bytes with 3 selected gives 5, so an insert of "中中中" keeps "中中". A negative
    // room, from a text already over the limit, keeps nothing.
    const std::int64_t room = limit - (byteLength(c) - bytesBetween(c, s.start, s.end));
    const Content added{insert, c.multiLine};
    insert.truncate(positionOf(added, std::max<std::int64_t>(room, 0)));
    return insert;
}

void insertText(QWidget* box, const QString& s, bool undoable) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        QTextDocument* document = edit->document();
        QTextCursor cursor = edit->textCursor();
        // Decided before the edit: an empty insert with no selection changes nothing and leaves
        // the modified flag alone.
        const bool changes = cursor.hasSelection() || !s.isEmpty();
        if (!undoable) {
            // Qt keeps many undo steps; older ones would no longer fit the text.
            document->setUndoRedoEnabled(false);
        }
        // One undo step of its own, never merged with the typing before it.
        cursor.beginEditBlock();
        if (s.isEmpty()) {
            cursor.removeSelectedText();
        } else {
            cursor.insertText(s);
        }
        cursor.endEditBlock();
        // The edited cursor is handed back so the widget's caret follows the insert.
        edit->setTextCursor(cursor);
        if (!undoable) {
            document->setUndoRedoEnabled(true);
        }
        if (changes) {
            document->setModified(true);
        }
        edit->ensureCursorVisible();
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        const bool changes = line->hasSelectedText() || !s.isEmpty();
        if (undoable) {
            line->insert(s);
        } else {
            // The selection is replaced by hand through setText, and the caret is placed just
            // after the inserted text.
            const Selection sel = selectionOf(line);
            const QString text = line->text();
            // setText drops the undo history of a line edit.
            line->setText(text.left(sel.start) + s + text.mid(sel.end));
            line->setCursorPosition(static_cast<int>(sel.start + s.size()));
        }
        if (changes) {
            line->setModified(true);
        }
    }
}

} // namespace edit_box
