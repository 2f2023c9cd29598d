/*
 * Sorts the attempts by time, then by id, and feeds their grades to the scheduler one by one,
 * starting the card at the first time that can be read.
 */
#include "core/record/card_replay.hpp"

#include "core/record/record_time.hpp"

#include <algorithm>
#include <tuple>

std::optional<CardSchedule> replaySchedule(std::vector<GradedAttempt> attempts, const Scheduler& scheduler) {
    std::sort(attempts.begin(), attempts.end(), [](const GradedAttempt& a, const GradedAttempt& b) {
        return std::tie(a.at, a.id) < std::tie(b.at, b.id);
    });
    std::optional<CardSchedule> schedule;
    for (const GradedAttempt& attempt : attempts) {
        const std::optional<Instant> at = parseIsoUtc(attempt.at);
        // An attempt whose time cannot be read is skipped: it neither starts the card nor grades
        // it.
        if (!at) {
            continue;
        }
        if (!schedule) {
            // As the recorder starts a card: due when first met.
            schedule = CardSchedule{};
            schedule->due = *at;
        }
        schedule = scheduler.next(*schedule, *at, attempt.rating);
    }
    return schedule;
}
