#pragma once
// What every edit-box request works with: the box's text and selection as the widget holds them,
// measured in bytes of the text as a system text (GBK, a line break of a multi-line box counts 2
// for its CR LF), and text put in place of the selection within the box's byte limit.
#include "core/text/text.hpp"

#include <QString>
#include <cstdint>

class QWidget;

namespace edit_box {

// Kept on the box, as the edit control keeps it: the most bytes it takes, 0 for no limit.
inline constexpr const char* limitProperty = "venlorinByteLimit";

// The box's text with '\n' line breaks; its indices are the widget's own positions.
struct Content {
    QString text;
    bool multiLine = false;
};

Content contentOf(const QWidget* box);

std::int64_t bytesBetween(const Content& c, qsizetype from, qsizetype to);
std::int64_t byteLength(const Content& c);
// The position of byte offset `byte`; inside a character, that character's start.
qsizetype positionOf(const Content& c, std::int64_t byte);

struct Selection {
    qsizetype start;
    qsizetype end;
    qsizetype caret;
};

Selection selectionOf(const QWidget* box);

// A system text as the box holds it: CR LF (or a lone CR) as '\n'; a single-line box stops at
// the first line break.
QString boxText(const Text& text, bool multiLine);

std::int64_t limitOf(const QWidget* box);
// The longest start of `insert` that fits the box's limit in place of its selection.
QString fitted(const QWidget* box, QString insert);

// Puts `s` in place of the selection (or at the caret), as one undo step when `undoable`; else the
// undo history is dropped, since it would no longer fit the text.
void insertText(QWidget* box, const QString& s, bool undoable);

} // namespace edit_box
