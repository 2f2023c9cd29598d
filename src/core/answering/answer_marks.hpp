#pragma once
// A wrong answer set against the expected sentence word by word, and inside a misspelt word letter
// by letter, so that the learner sees what went wrong rather than only the right sentence.
//
// Words are aligned by a minimum edit script (Wagner–Fischer) in which two words may pair up only
// when they are alike (the same but for letter case or punctuation, or a few letters apart);
// a missing word that was typed elsewhere is then marked as moved. Paired words that differ in
// their letters are aligned the same way over their letters.
#include "core/answering/answer_check.hpp"

#include <QString>
#include <optional>
#include <vector>

enum class LetterMark {
    same,
    // Typed where the expected letter belongs.
    wrong,
    // Expected and not typed.
    missing,
    // Typed and not expected.
    extra,
};

struct LetterPiece {
    LetterMark mark = LetterMark::same;
    QString expected;
    QString typed;
};

enum class WordMark {
    same,
    // In the sentence, not in the answer.
    missing,
    // In the answer, not in the sentence.
    extra,
    // In both, at another place: `expected` holds it where it belongs, `typed` where it was typed.
    moved,
    // The right word but for some letters: see `letters`.
    misspelt,
    // Only the letter case differs (when case counts).
    caseOnly,
    // Only punctuation differs: see `letters` for the marks typed or left out.
    punctuationOnly,
    // A line break typed where the sentence has none.
    lineBreak,
};

struct WordPiece {
    WordMark mark = WordMark::same;
    // Empty for extra words and for a moved word at the place it was typed.
    QString expected;
    // Empty for missing words and for a moved word at the place it belongs.
    QString typed;
    // For misspelt words and those whose punctuation differs.
    std::vector<LetterPiece> letters;
};

// The words of `expected` in order, with the typed words that are not in it at the places they were
// typed. Letter case counts only with LetterCase::counts, as in the check.
std::vector<WordPiece> markAnswer(const QString& typed, const QString& expected, LetterCase letterCase);

// caseOnly, punctuationOnly or lineBreak when every difference is of that kind, else nothing.
std::optional<WordMark> soleDifference(const std::vector<WordPiece>& marks);
