/*
 * Converts between the record's Card, whose times are texts, and the scheduler's CardSchedule
 * field by field, and reads the grade an attempt gave.
 */
#include "core/record/card_schedule.hpp"

#include "core/record/record_time.hpp"

CardSchedule scheduleOf(const Card& card) {
    CardSchedule schedule;
    // A due time that cannot be read becomes the epoch rather than failing.
    schedule.due = parseIsoUtc(card.due).value_or(Instant{});
    schedule.stability = card.stability;
    schedule.difficulty = card.difficulty;
    schedule.elapsedDays = card.elapsedDays;
    schedule.scheduledDays = card.scheduledDays;
    schedule.reps = card.reps;
    schedule.lapses = card.lapses;
    schedule.learningStep = card.learningStep;
    schedule.state = static_cast<CardState>(card.state);
    // Left empty when it cannot be read, so that next() counts no elapsed days for the card.
    schedule.lastReview = parseIsoUtc(card.lastReview);
    return schedule;
}

void setSchedule(Card& card, const CardSchedule& schedule) {
    card.due = isoUtc(schedule.due);
    card.stability = schedule.stability;
    card.difficulty = schedule.difficulty;
    card.state = static_cast<int>(schedule.state);
    card.reps = schedule.reps;
    card.lapses = schedule.lapses;
    // A card with no last review keeps it as an empty text.
    card.lastReview = schedule.lastReview ? isoUtc(*schedule.lastReview) : Text();
    card.learningStep = schedule.learningStep;
    card.elapsedDays = schedule.elapsedDays;
    card.scheduledDays = schedule.scheduledDays;
}

Rating ratingOf(const Attempt& attempt) {
    // Only 1 to 4 are grades; any other stored number, such as 0, falls back to whether the answer
    // was right.
    if (attempt.rating >= static_cast<int>(Rating::again) &&
        attempt.rating <= static_cast<int>(Rating::easy)) {
        return static_cast<Rating>(attempt.rating);
    }
    return attempt.correct ? Rating::good : Rating::again;
}
