#pragma once
// Text helpers shared by the parsers: lines as the learner's editor numbers them, what a sentence
// may hold, and which language a piece of text is in.
#include <QString>
#include <QStringView>
#include <vector>

namespace importing {

// The lines of `text`, each without its break (CR LF, LF or a lone CR). A break at the very end
// starts no further line.
std::vector<QStringView> splitLines(QStringView text);
// The line (from 1) that the character at `offset` is on, by the same breaks.
int lineNumberAt(QStringView text, qsizetype offset);

// A field as a chapter line can hold it: a line break or a tab inside it becomes a space (a
// chapter line ends at its break), other control characters go, and it is trimmed.
QString cleanSentence(QStringView field);

// Holds a Han character (any of the CJK ideograph blocks).
bool hasChinese(QStringView s);
// Holds a letter of the Latin script.
bool hasLatinLetter(QStringView s);

} // namespace importing
