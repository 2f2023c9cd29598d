#pragma once
// When a card is next due, and how well it is remembered, after each grade: FSRS-6 with its default
// parameters, learning steps of 1 and 10 minutes, a relearning step of 10 minutes, retention 0.9 and no
// fuzz. The results are ts-fsrs 5's, to the millisecond and to the last bit.
#include <chrono>
#include <optional>

// Milliseconds since the epoch in UTC, as JavaScript's Date keeps them.
using Instant = std::chrono::sys_time<std::chrono::milliseconds>;

enum class Rating { again = 1, hard, good, easy };
// Numbered as FSRS tools store them.
enum class CardState { fresh = 0, learning = 1, review = 2, relearning = 3 };

// A card never reviewed is {.due = when it was added}.
struct CardSchedule {
    Instant due{};
    double stability = 0;
    double difficulty = 0;
    // Calendar days (UTC) from the review before the last one to the last one.
    int elapsedDays = 0;
    // Days from the last review to `due`; 0 while the card is at a learning step.
    int scheduledDays = 0;
    int reps = 0;
    int lapses = 0;
    // The learning or relearning step the card is at, from 0.
    int learningStep = 0;
    CardState state = CardState::fresh;
    std::optional<Instant> lastReview{};
};

class Scheduler {
public:
    Scheduler();
    // The schedule after grading the card at `now`. A `now` before the last review (the clock was
    // moved back) counts as no time elapsed, and the card is never due before `now`.
    CardSchedule next(const CardSchedule& card, Instant now, Rating rating) const;

private:
    struct Memory {
        double difficulty;
        double stability;
    };

    Memory nextMemory(Memory memory, int elapsedDays, Rating rating) const;
    double retrievability(int elapsedDays, double stability) const;
    int intervalDays(double stability) const;
    void stepOrGraduate(CardSchedule& next, const CardSchedule& card, Rating rating, CardState stepState,
                        Instant now) const;
    void recall(CardSchedule& next, Memory memory, Rating rating, Instant now) const;

    double decayFactor_;
    double intervalModifier_;
};
