#include "core/import/writing/accepted_alternatives.hpp"

#include "core/answering/answer_check.hpp"
#include "core/import/readers/sentence_text.hpp"
#include "core/text/codec.hpp"

#include <set>

namespace importing {

namespace {

// As the answer check compares answers: spaces never count, nor ASCII letter case.
Text compared(const QString& answer) {
    return normaliseAnswer(codec::fromUnicode(answer), LetterCase::ignored);
}

// The trainer splits the line at each " | " from the left: an answer ending in " |" would take
// the separator after it for its own.
bool writable(const QString& alternative) {
    return !alternative.contains(alternativesSeparatorText) && !alternative.endsWith(u" |");
}

} // namespace

CleanAlternatives cleanAlternatives(const QStringList& found, const QString& english) {
    CleanAlternatives clean;
    std::set<Text> seen{compared(english)};
    for (const QString& raw : found) {
        QString alternative = cleanSentence(raw);
        if (alternative.isEmpty() || !seen.insert(compared(alternative)).second) {
            continue;
        }
        (writable(alternative) ? clean.kept : clean.unwritable).push_back(std::move(alternative));
    }
    return clean;
}

} // namespace importing
