/*
 * Normalises answers for comparison in two text types, and answerMatches compares the two
 * normalised forms for equality.
 */
#include "core/answering/answer_check.hpp"

Text normaliseAnswer(const Text& answer, LetterCase letterCase) {
    const Text withoutSpaces = text::removeSpaces(answer);
    return letterCase == LetterCase::counts ? withoutSpaces : text::toLower(withoutSpaces);
}

QString normaliseAnswer(const QString& answer, LetterCase letterCase) {
    QString out(answer.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (const QChar c : answer) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\u3000') {
            continue;
        }
        // Only A–Z are lowered, by their offset, so 'Q' becomes 'q'.
        const bool lower = letterCase == LetterCase::ignored && u >= u'A' && u <= u'Z';
        *to++ = lower ? QChar(u - u'A' + u'a') : c;
    }
    out.truncate(to - out.constData());
    return out;
}

bool answerMatches(const Text& typed, const Text& expected, LetterCase letterCase) {
    return normaliseAnswer(typed, letterCase) == normaliseAnswer(expected, letterCase);
}
