// The scheduler review by review against ts-fsrs (fsrs_reference.json, written by fsrs_reference.mjs),
// and what the learner relies on, checked directly.
#include "core/record/fsrs.hpp"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

const Instant added = std::chrono::sys_days(std::chrono::March / 10 / 2024) + 9h;

Instant instant(const QJsonValue& iso) {
    return Instant(std::chrono::milliseconds(
        QDateTime::fromString(iso.toString(), Qt::ISODateWithMs).toMSecsSinceEpoch()));
}

// As JavaScript's toISOString writes it, so that a difference reads as two times.
std::string iso(Instant time) {
    return QDateTime::fromMSecsSinceEpoch(time.time_since_epoch().count())
        .toUTC()
        .toString(Qt::ISODateWithMs)
        .toStdString();
}

QJsonArray referenceSequences() {
    QFile file(VENLORIN_SOURCE_DIR "/tests/core/record/fsrs_reference.json");
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object().value("sequences").toArray();
}

// Both sides round every stability and difficulty to 8 decimals after the same operations in the same
// order, and the fixture holds the shortest decimal that reads back as JavaScript's double: the doubles
// are equal, not merely close.
TEST(FsrsReference, EveryReviewSchedulesAsTsFsrsDoes) {
    const QJsonArray sequences = referenceSequences();
    ASSERT_GE(sequences.size(), 24) << "fsrs_reference.json is missing or holds too few sequences";
    const Scheduler scheduler;
    for (const QJsonValue& sequence : sequences) {
        const QJsonObject object = sequence.toObject();
        CardSchedule card{.due = instant(object["created"])};
        int review = 0;
        for (const QJsonValue& value : object["steps"].toArray()) {
            const QJsonObject step = value.toObject();
            SCOPED_TRACE(object["name"].toString().toStdString() + ", review " + std::to_string(++review));
            const Instant at = instant(step["at"]);
            card = scheduler.next(card, at, static_cast<Rating>(step["rating"].toInt()));
            EXPECT_EQ(iso(card.due), step["due"].toString().toStdString());
            EXPECT_EQ(card.stability, step["stability"].toDouble());
            EXPECT_EQ(card.difficulty, step["difficulty"].toDouble());
            EXPECT_EQ(card.elapsedDays, step["elapsed_days"].toInt());
            EXPECT_EQ(card.scheduledDays, step["scheduled_days"].toInt());
            EXPECT_EQ(card.reps, step["reps"].toInt());
            EXPECT_EQ(card.lapses, step["lapses"].toInt());
            EXPECT_EQ(card.learningStep, step["learning_steps"].toInt());
            EXPECT_EQ(static_cast<int>(card.state), step["state"].toInt());
            EXPECT_EQ(card.lastReview, at);
        }
    }
}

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
