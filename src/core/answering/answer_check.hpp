#pragma once
// Whether a typed answer is the expected sentence: spaces never count, letter case only when asked.
#include "core/text/text.hpp"

#include <QString>

enum class LetterCase { ignored, counts };

// The answer as the check compares it: without any space, ASCII letters lower-cased unless case counts.
Text normaliseAnswer(const Text& answer, LetterCase letterCase);
// The same on Unicode text: without U+0020 and U+3000; other characters, tabs and line breaks among
// them, count as typed.
QString normaliseAnswer(const QString& answer, LetterCase letterCase);

bool answerMatches(const Text& typed, const Text& expected, LetterCase letterCase);
