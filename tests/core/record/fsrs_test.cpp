// What the learner relies on from the scheduler.
#include "core/record/fsrs.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

const Instant added = std::chrono::sys_days(std::chrono::March / 10 / 2024) + 9h;

// A card added at `added`, graded first then, then each time it falls due.
CardSchedule gradedAtEachDue(const Scheduler& scheduler, const std::vector<Rating>& grades) {
    CardSchedule card{.due = added};
    for (Rating rating : grades) {
        card = scheduler.next(card, card.due, rating);
    }
    return card;
}

TEST(FsrsScheduler, GradesAtDueTimeMoveTheCardAsTheLearnerExpects) {
    struct Case {
        const char* name;
        std::vector<Rating> before;
        Rating rating;
        CardState state;
        // The exact wait, when the card is at a step; otherwise at least a day longer than the last one.
        std::optional<std::chrono::minutes> wait;
        int lapses;
    };
    using enum Rating;
    const Case cases[] = {
        {"first Again waits a minute", {}, again, CardState::learning, 1min, 0},
        {"first Hard waits between the two steps", {}, hard, CardState::learning, 6min, 0},
        {"first Good waits ten minutes", {}, good, CardState::learning, 10min, 0},
        {"Good at the last step graduates", {good}, good, CardState::review, std::nullopt, 0},
        {"Good from review waits longer", {good, good}, good, CardState::review, std::nullopt, 0},
        {"Hard from review still waits longer", {good, good, good}, hard, CardState::review, std::nullopt, 0},
        {"Again from review is a lapse relearnt in ten minutes",
         {good, good},
         again,
         CardState::relearning,
         10min,
         1},
        {"Good after relearning returns to review",
         {good, good, again},
         good,
         CardState::review,
         std::nullopt,
         1},
    };
    const Scheduler scheduler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CardSchedule card = gradedAtEachDue(scheduler, c.before);
        const Instant now = card.due;
        const CardSchedule next = scheduler.next(card, now, c.rating);
        EXPECT_EQ(next.state, c.state);
        EXPECT_EQ(next.lapses, c.lapses);
        EXPECT_EQ(next.reps, card.reps + 1);
        if (c.wait) {
            EXPECT_EQ(next.due - now, *c.wait);
        } else {
            EXPECT_GE(next.scheduledDays, std::max(card.scheduledDays + 1, 1));
            EXPECT_EQ(next.due - now, std::chrono::days(next.scheduledDays));
        }
    }
}

// A clock moved back counts as no time elapsed: the grade gives what it gives at the last review
// itself, waiting from `now`.
TEST(FsrsScheduler, ClockMovedBackIsNoTimeElapsedAndNeverDueBeforeNow) {
    using enum Rating;
    const std::vector<std::vector<Rating>> histories = {
        {}, {again}, {good}, {good, good}, {good, good, good}, {good, good, again}};
    const Scheduler scheduler;
    for (const std::vector<Rating>& history : histories) {
        const CardSchedule card = gradedAtEachDue(scheduler, history);
        const Instant lastReview = card.lastReview.value_or(added);
        for (Rating rating : {again, hard, good, easy}) {
            SCOPED_TRACE(std::to_string(history.size()) + " grades before, then grade " +
                         std::to_string(static_cast<int>(rating)));
            const Instant now = lastReview - std::chrono::days(3) - 5h;
            const CardSchedule back = scheduler.next(card, now, rating);
            const CardSchedule atOnce = scheduler.next(card, lastReview, rating);
            EXPECT_EQ(back.elapsedDays, 0);
            EXPECT_GT(back.due, now);
            EXPECT_EQ(back.due - now, atOnce.due - lastReview);
            EXPECT_EQ(back.stability, atOnce.stability);
            EXPECT_EQ(back.difficulty, atOnce.difficulty);
            EXPECT_EQ(back.state, atOnce.state);
            EXPECT_EQ(back.lastReview, now);
        }
    }
}

// A stored schedule no grade could have given (a damaged record) is learnt anew from the grade
// instead of scheduling with a memory that is not a number.
TEST(FsrsScheduler, ImpossibleMemoryIsLearntAnew) {
    const Scheduler scheduler;
    const CardSchedule fresh = scheduler.next(CardSchedule{.due = added}, added, Rating::good);
    const CardSchedule impossible[] = {
        {.due = added,
         .stability = std::nan(""),
         .difficulty = 5,
         .state = CardState::review,
         .lastReview = added},
        {.due = added, .stability = 3, .difficulty = 0.5, .state = CardState::learning, .lastReview = added},
        {.due = added, .stability = -1, .difficulty = 5, .state = CardState::relearning, .lastReview = added},
        {.due = added, .stability = 1e9, .difficulty = 11, .state = CardState::review, .lastReview = added},
    };
    for (const CardSchedule& card : impossible) {
        SCOPED_TRACE("stability " + std::to_string(card.stability) + ", difficulty " +
                     std::to_string(card.difficulty));
        const Instant now = added + std::chrono::days(4);
        const CardSchedule next = scheduler.next(card, now, Rating::good);
        EXPECT_EQ(next.stability, fresh.stability);
        EXPECT_EQ(next.difficulty, fresh.difficulty);
        EXPECT_GT(next.due, now);
    }
}

} // namespace
