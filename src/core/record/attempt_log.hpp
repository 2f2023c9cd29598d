#pragma once
// The record as the recorder writes it: each submission kept with the card it graded.
#include "core/record/attempt.hpp"
#include "core/record/card.hpp"

#include <optional>
#include <vector>

// How long a right first answer took, and the length of its sentence in characters as the check
// compares it (without spaces).
struct AnswerTime {
    int length = 0;
    double seconds = 0;
};

class AttemptLog {
public:
    virtual ~AttemptLog() = default;
    // The card of a sentence, if it was met before.
    virtual std::optional<Card> card(const Utf8Text& sentence) = 0;
    // The graded attempts of a sentence, oldest first.
    virtual std::vector<Attempt> gradedAttempts(const Utf8Text& sentence) = 0;
    // Keeps the attempt and, when given, the card's new schedule, both or neither, on the disk
    // before it returns. False when nothing could be kept.
    virtual bool keep(const Attempt& attempt, const std::optional<Card>& graded) = 0;
    // The latest `limit` right first answers (graded and correct), newest first.
    virtual std::vector<AnswerTime> recentAnswerTimes(int limit) = 0;
};
