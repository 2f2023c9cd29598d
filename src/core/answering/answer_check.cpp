#include "core/answering/answer_check.hpp"

Text normaliseAnswer(const Text& answer, LetterCase letterCase) {
    const Text withoutSpaces = text::removeSpaces(answer);
    return letterCase == LetterCase::counts ? withoutSpaces : text::toLower(withoutSpaces);
}

bool answerMatches(const Text& typed, const Text& expected, LetterCase letterCase) {
    return normaliseAnswer(typed, letterCase) == normaliseAnswer(expected, letterCase);
}
