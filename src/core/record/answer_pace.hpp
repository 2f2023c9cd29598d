#pragma once
// Speed as a signal: a right answer that took far longer than the learner's own usual time for a
// sentence of its length was hard won, and is graded so.
#include "core/record/attempt_log.hpp"

#include <vector>

// How many right first answers are weighed, newest first.
inline constexpr int answersWeighed = 2000;
// Fewer answers of a length than this tell nothing yet.
inline constexpr int fewestAnswersOfALength = 20;

// True when `seconds` is more than twice the median time of the `recent` answers whose sentences
// are about `length` characters long (within a fifth of it, and at least two either way), given
// that there are enough of them.
bool slowerThanUsual(double seconds, int length, const std::vector<AnswerTime>& recent);
