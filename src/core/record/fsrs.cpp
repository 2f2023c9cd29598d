/*
 * Computes a card's next schedule from a grade. next() copies the card and counts the calendar
 * days since its last review. A review card graded above Again then gets its interval from
 * recall(). Any other card has its memory updated by nextMemory() and is placed at a step, or
 * moved to review, by stepOrGraduate(). The two constants built in the constructor are shared by
 * every call.
 */
#include "core/record/fsrs.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

// Every expression is evaluated as JavaScript evaluates it, one rounding per operation: a fused
// multiply-add would change the last bits.
#if defined(__clang__)
#pragma clang fp contract(off)
#endif

namespace {

// The model's parameters, each read by index in the formulas below; w[20] also sets the decay.
constexpr std::array<double, 21> w{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                   0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                   1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
constexpr double decay = -w[20];
constexpr double requestRetention = 0.9;
constexpr double minStability = 0.001;
constexpr double maxStability = 36500;
constexpr double maximumInterval = 36500;
// In minutes, all shorter than a day.
constexpr std::array learningSteps{1, 10};
constexpr std::array relearningSteps{10};

// JavaScript's Math.round: halves go up, below zero too.
double roundHalfUp(double x) {
    // 2.5 gives 3, -2.5 gives -2, and 2.4 gives 2, where std::round would give -3 for -2.5.
    const double up = std::ceil(x);
    return up - 0.5 > x ? up - 1 : up;
}

double round8(double x) {
    return roundHalfUp(x * 1e8) / 1e8;
}

double bounded(double x, double low, double high) {
    return std::min(std::max(x, low), high);
}

int grade(Rating rating) {
    return static_cast<int>(rating);
}

double initialStability(Rating rating) {
    // Good gives w[2] = 2.3065, and no first stability is below 0.1.
    return std::max(w[static_cast<std::size_t>(grade(rating) - 1)], 0.1);
}

double initialDifficulty(Rating rating) {
    // Good gives about 6.4133 - 5.2953 + 1 = 2.118. Easy comes out below 1, and only nextMemory
    // bounds it.
    return round8(w[4] - std::exp((grade(rating) - 1) * w[5]) + 1);
}

// Damped towards 10, then drawn slightly back towards the difficulty of a first Easy.
double nextDifficulty(double difficulty, Rating rating) {
    // Good changes nothing, Again adds 2·w[6], and Easy takes w[6] off, each scaled by how far the
    // difficulty is from 10.
    const double change = -w[6] * (grade(rating) - 3);
    const double damped = difficulty + round8(change * (10 - difficulty) / 9);
    // w[7] is tiny, so the pull towards the Easy value is slight.
    return bounded(round8(w[7] * initialDifficulty(Rating::easy) + (1 - w[7]) * damped), 1, 10);
}

double recallStability(double difficulty, double stability, double recall, Rating rating) {
    const double hardPenalty = rating == Rating::hard ? w[15] : 1;
    const double easyBonus = rating == Rating::easy ? w[16] : 1;
    return round8(
        bounded(stability * (1 + std::exp(w[8]) * (11 - difficulty) * std::pow(stability, -w[9]) *
                                     (std::exp((1 - recall) * w[10]) - 1) * hardPenalty * easyBonus),
                minStability, maxStability));
}

double forgetStability(double difficulty, double stability, double recall) {
    // The stability after a lapse rises with the old stability and with how low recall was, and it
    // falls as difficulty rises.
    return round8(bounded(w[11] * std::pow(difficulty, -w[12]) * (std::pow(stability + 1, w[13]) - 1) *
                              std::exp((1 - recall) * w[14]),
                          minStability, maxStability));
}

// A review on the day of the last one.
double shortTermStability(double stability, Rating rating) {
    const double growth = std::pow(stability, -w[19]) * std::exp(w[17] * (grade(rating) - 3 + w[18]));
    // Hard, Good and Easy never lower the stability on the same day; Again may.
    const double kept = rating >= Rating::hard ? std::max(growth, 1.0) : growth;
    return round8(bounded(stability * kept, minStability, maxStability));
}

// A waiting time in minutes and the step after it; no wait moves the card to review.
struct Step {
    int minutes = 0;
    int next = 0;
};

Step plannedStep(CardState state, int step, Rating rating) {
    // A review card reaches this only on Again, since next() sends its other grades to recall(),
    // and it takes the relearning steps.
    const bool relearns = state == CardState::relearning || state == CardState::review;
    const std::span<const int> steps = relearns ? std::span<const int>(relearningSteps) : learningSteps;
    const int count = static_cast<int>(steps.size());
    // Past the last step there is no wait, so the card goes to review.
    if (step >= count) {
        return {};
    }
    // Only Again leaves review, at the relearning step.
    if (state == CardState::review) {
        return {steps[static_cast<std::size_t>(step)], 0};
    }
    switch (rating) {
    case Rating::again:
        return {steps[0], 0};
    case Rating::hard: {
        // Learning steps of 1 and 10 minutes make Hard wait 5.5 minutes, rounded to 6; the single
        // relearning step makes it 15. Hard keeps the card at its step.
        const double minutes = count == 1 ? steps[0] * 1.5 : (steps[0] + steps[1]) / 2.0;
        return {static_cast<int>(roundHalfUp(minutes)), step};
    }
    case Rating::good:
        // From step 0 of learning, Good waits 10 minutes at step 1; at the last step it graduates.
        return step + 1 < count ? Step{steps[static_cast<std::size_t>(step + 1)], step + 1} : Step{};
    case Rating::easy:
        break;
    }
    // Easy ends here with no wait, so the card graduates.
    return {};
}

int calendarDaysBetween(Instant from, Instant to) {
    using std::chrono::days;
    // Counts whole UTC calendar days rather than 24-hour spans, so 23:59 to 00:01 the next day is
    // 1.
    return static_cast<int>((std::chrono::floor<days>(to) - std::chrono::floor<days>(from)).count());
}

// What a stored schedule says of the memory, when it is one the scheduler could have given; an
// unknown memory is learnt anew from the grade.
bool plausibleMemory(const CardSchedule& card) {
    // Unless the memory is fresh, this also keeps a stability of 0 out of the division in
    // retrievability; nextMemory handles a fresh memory first.
    const bool fresh = card.difficulty == 0 && card.stability == 0;
    const bool known = card.difficulty >= 1 && card.difficulty <= 10 && card.stability >= minStability &&
                       card.stability <= maxStability;
    return fresh || known;
}

} // namespace

// decayFactor_ is 0.9 raised to 1/decay, less 1, so recall is 0.9 when the elapsed days equal the
// stability. With retention 0.9, the interval modifier is that same expression over itself, about
// 1.
Scheduler::Scheduler()
    : decayFactor_(round8(std::exp(1 / decay * std::log(0.9)) - 1)),
      intervalModifier_(round8((std::pow(requestRetention, 1 / decay) - 1) / decayFactor_)) {}

double Scheduler::retrievability(int elapsedDays, double stability) const {
    // 0 elapsed days give 1, and elapsed days equal to the stability give (1 + factor)^decay =
    // 0.9.
    return round8(std::pow(1 + decayFactor_ * elapsedDays / stability, decay));
}

int Scheduler::intervalDays(double stability) const {
    // With a modifier of about 1, stability 2.3065 gives 2 days; no interval is under 1 day or
    // over the cap.
    return static_cast<int>(bounded(roundHalfUp(stability * intervalModifier_), 1, maximumInterval));
}

Scheduler::Memory Scheduler::nextMemory(Memory memory, int elapsedDays, Rating rating) const {
    const auto [difficulty, stability] = memory;
    if (difficulty == 0 && stability == 0) {
        return {bounded(initialDifficulty(rating), 1, 10), initialStability(rating)};
    }
    const double recall = retrievability(elapsedDays, stability);
    double nextStability = 0;
    if (elapsedDays == 0) {
        // On the same calendar day as the last review, the short-term rule applies instead of
        // recall.
        nextStability = shortTermStability(stability, rating);
    } else if (rating == Rating::again) {
        // After a lapse, the stability is the smaller of the forget stability and the old
        // stability divided by exp(w[17]·w[18]), and at least minStability.
        const double shortTermFloor = round8(stability / std::exp(w[17] * w[18]));
        nextStability =
            std::min(std::max(shortTermFloor, minStability), forgetStability(difficulty, stability, recall));
    } else {
        nextStability = recallStability(difficulty, stability, recall, rating);
    }
    return {nextDifficulty(difficulty, rating), nextStability};
}

void Scheduler::stepOrGraduate(CardSchedule& next, const CardSchedule& card, Rating rating,
                               CardState stepState, Instant now) const {
    // The grade acts on the step the card was at before it; a negative stored step counts as 0.
    const Step step = plannedStep(card.state, std::max(card.learningStep, 0), rating);
    if (step.minutes > 0) {
        next.learningStep = step.next;
        next.scheduledDays = 0;
        next.state = stepState;
        next.due = now + std::chrono::minutes(step.minutes);
        return;
    }
    next.state = CardState::review;
    next.learningStep = 0;
    // This reads the stability the caller has just set, so the caller must set it first.
    next.scheduledDays = intervalDays(next.stability);
    next.due = now + std::chrono::days(next.scheduledDays);
}

// Each grade's wait from review, ordered: Hard no longer than Good, Good longer than Hard, Easy longer
// than Good.
void Scheduler::recall(CardSchedule& next, Memory memory, Rating rating, Instant now) const {
    // All three are worked out so that their intervals can be ordered; next() must already have
    // set elapsedDays.
    const Memory hard = nextMemory(memory, next.elapsedDays, Rating::hard);
    const Memory good = nextMemory(memory, next.elapsedDays, Rating::good);
    const Memory easy = nextMemory(memory, next.elapsedDays, Rating::easy);
    // Hard 3, Good 3 and Easy 3 days become 3, 4 and 5.
    const int hardDays = std::min(intervalDays(hard.stability), intervalDays(good.stability));
    const int goodDays = std::max(intervalDays(good.stability), hardDays + 1);
    const int easyDays = std::max(intervalDays(easy.stability), goodDays + 1);
    const Memory chosen = rating == Rating::hard ? hard : rating == Rating::good ? good : easy;
    next.difficulty = chosen.difficulty;
    next.stability = chosen.stability;
    next.state = CardState::review;
    next.learningStep = 0;
    next.scheduledDays = rating == Rating::hard ? hardDays : rating == Rating::good ? goodDays : easyDays;
    next.due = now + std::chrono::days(next.scheduledDays);
}

CardSchedule Scheduler::next(const CardSchedule& card, Instant now, Rating rating) const {
    CardSchedule next = card;
    const bool seen = card.state != CardState::fresh && card.lastReview;
    next.elapsedDays = seen ? std::max(calendarDaysBetween(*card.lastReview, now), 0) : 0;
    next.lastReview = now;
    next.reps += 1;
    const Memory memory = plausibleMemory(card) ? Memory{card.difficulty, card.stability} : Memory{0, 0};
    const bool inReview = card.state == CardState::review;
    if (inReview && rating != Rating::again) {
        recall(next, memory, rating, now);
        return next;
    }
    const Memory after = nextMemory(memory, next.elapsedDays, rating);
    next.difficulty = after.difficulty;
    next.stability = after.stability;
    // Again in review starts relearning, a fresh card starts learning, and a learning or
    // relearning card keeps its state.
    const CardState stepState = inReview                         ? CardState::relearning
                                : card.state == CardState::fresh ? CardState::learning
                                                                 : card.state;
    stepOrGraduate(next, card, rating, stepState, now);
    // Only a lapse from review is counted; Again during learning adds none.
    if (inReview) {
        next.lapses += 1;
    }
    return next;
}
