#pragma once
// A chapter's words for its word list: every distinct word of its sentences, forms counted with the
// word they are forms of ("went" with "go"), each with its entry and how many sentences use it.
#include "core/glossary/word_lookup.hpp"

#include <vector>

struct ChapterWord {
    // The word listed: the dictionary's word it is (or is a form of), or the word as written, in
    // lower case, when the dictionary does not know it.
    QString word;
    std::optional<GlossaryEntry> entry;
    int sentences = 0;
    // The first sentence that uses it.
    QString sentence;
};

// In the order first met. Each distinct token is looked up once.
std::vector<ChapterWord> chapterWords(Glossary& glossary, const QStringList& sentences);

// Where a word of a sentence stands: from `start`, `length` characters.
struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The words of a sentence as written, apart by spaces and by the punctuation that stands between
// words (so "go,went" is two); letters, digits, apostrophes, hyphens and the periods inside "U.S."
// stay with their word.
std::vector<WordSpan> sentenceWordSpans(QStringView sentence);
QStringList sentenceWords(const QString& sentence);

// The word at `position` of the text (a caret before, inside or just after it); nothing between
// words.
std::optional<WordSpan> wordAt(QStringView text, qsizetype position);
