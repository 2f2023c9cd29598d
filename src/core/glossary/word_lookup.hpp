#pragma once
// Finding a word of a sentence in the glossary: the punctuation around it, a possessive and the
// letter case aside, and for a form the word it is a form of ("went" also shows "go"); and the
// dictionary's codes told in Chinese.
#include "core/glossary/glossary.hpp"

#include <QStringView>
#include <vector>

struct LookedUp {
    GlossaryEntry entry;
    // For a form: the entry of the word it is a form of.
    std::optional<GlossaryEntry> lemma;
};

// What a word of a sentence is looked up as, in order: as written (curly apostrophes straight),
// then without the punctuation around it, then without a possessive ("John's", "teachers'"), each
// as written and in lower case; last capitalised and in capitals, as the dictionary has "AM" but no
// "am". Empty for a token with no letter.
QStringList lookupCandidates(QStringView token);

// The first candidate the glossary knows; nothing when it knows none.
std::optional<LookedUp> lookUpWord(Glossary& glossary, QStringView token);

// The word a form is of ("0:go/1:p" gives "go"); "" for a word that is no form.
QString lemmaOf(const QString& exchange);

// The forms a word has, in Chinese: "过去式 went", "过去分词 gone", ….
QStringList formsOf(const QString& exchange);

// What the glossary's popup says of a word: a heading (the word and its phonetic) and lines: its
// meanings, its forms, its exams, and for a form the word it is a form of with that word's meanings.
struct EntryText {
    QString heading;
    QStringList lines;
};
EntryText describeEntry(const LookedUp& found);

// The exam tags in Chinese, in the order of the exams (中考, 高考, 四级, 六级, 考研, 托福, 雅思,
// GRE); unknown tags are left out.
QStringList examNames(const QStringList& tags);

// A tag's Chinese name; "" for one the glossary does not know.
QString examName(const QString& tag);
