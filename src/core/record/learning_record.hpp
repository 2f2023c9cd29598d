#pragma once
// What the learning record keeps of the learner's work: every submission, and for every sentence met
// its review schedule. The logic writes through this interface; the database lives in the platform.
#include "core/text/text.hpp"

#include <functional>
#include <optional>
#include <vector>

// One submission, texts in UTF-8.
struct Attempt {
    // ISO 8601, UTC.
    Text at;
    int chapter = 0;
    int question = 0;
    // The sentence as the check compares it: the card it belongs to.
    Text sentence;
    Text typed;
    bool correct = false;
    // "typed", "grid", "review" or "dictation".
    Text mode;
    // From the question appearing to the submission.
    double seconds = 0;
    // The first submission of a visit to the question, which graded the card.
    bool graded = false;
};

// A sentence met, with its schedule; texts in UTF-8, times ISO 8601 UTC.
struct Card {
    Text sentence;
    Text answer;
    Text prompt;
    int chapter = 0;
    int question = 0;
    Text due;
    double stability = 0;
    double difficulty = 0;
    int state = 0;
    int reps = 0;
    int lapses = 0;
    Text lastReview;
    // What the scheduler needs besides: the learning step the card is at, and the days between its
    // last two reviews and from the last one to `due`.
    int learningStep = 0;
    int elapsedDays = 0;
    int scheduledDays = 0;

    bool operator==(const Card&) const = default;
};

// A sentence answered wrong at least once: its card, its latest wrong attempt and every attempt
// after it (oldest first), how many of its attempts were wrong, and when the learner last marked it
// mastered ("" when never).
struct SentenceHistory {
    Card card;
    std::vector<Attempt> attempts;
    Text masteredAt;
    int timesWrong = 0;
};

// The attempts of one chapter, summed.
struct ChapterTotals {
    int chapter = 0;
    // Different question numbers answered.
    int questionsMet = 0;
    int graded = 0;
    int gradedRight = 0;
    // The latest attempt, ISO 8601 UTC.
    Text lastAt;
};

// The attempts of one day, the day as the learner's clock names it ("2026-12-12").
struct DayTotals {
    Text day;
    int answers = 0;
    int graded = 0;
    int gradedRight = 0;
};

// How the record came to be ready at the start.
struct RecordOpening {
    enum class Outcome { opened, created, replaced, unavailable };
    Outcome outcome = Outcome::unavailable;
    // replaced: where the file that could not be used now is, as a system text.
    Text movedAside;
    // unavailable: why nothing can be recorded.
    Text problem;
};

class LearningRecord {
public:
    virtual ~LearningRecord() = default;
    // Opens the record, or creates it; a file that cannot be used is moved aside and a new record
    // started. Until then, and when unavailable, nothing is kept.
    virtual RecordOpening open() = 0;
    // Lets the record go, its last answers on the disk; the next open may trust a record closed
    // whole. Nothing is kept after it until the next open.
    virtual void close() = 0;
    // The card of a sentence, if it was met before.
    virtual std::optional<Card> card(const Text& sentence) = 0;
    // The graded attempts of a sentence, oldest first.
    virtual std::vector<Attempt> gradedAttempts(const Text& sentence) = 0;
    // Keeps the attempt and, when given, the card's new schedule, both or neither, on the disk
    // before it returns. False when nothing could be kept.
    virtual bool keep(const Attempt& attempt, const std::optional<Card>& graded) = 0;

    // Times below are ISO 8601 UTC as kept, so they compare as texts.
    // The cards due at or before `until`, earliest first.
    virtual std::vector<Card> dueCards(const Text& until) = 0;
    // How many cards are due before `before`.
    virtual int dueCount(const Text& before) = 0;
    // The cards of these sentences that exist, in the order given.
    virtual std::vector<Card> cards(const std::vector<Text>& sentences) = 0;
    // Every sentence with a wrong attempt and a card, in no particular order.
    virtual std::vector<SentenceHistory> mistakeHistories() = 0;
    // Marks the sentences mastered at `at`, or takes the mark off again, all of them or none; false
    // when the change could not be kept, and then nothing changed on the disk.
    virtual bool markMastered(const std::vector<Text>& sentences, const Text& at) = 0;
    virtual bool unmarkMastered(const std::vector<Text>& sentences) = 0;
    // Per chapter with attempts, by chapter number.
    virtual std::vector<ChapterTotals> chapterTotals() = 0;
    // Per day with attempts, from the local day holding `since`, oldest first; each attempt counts on
    // the day the learner's clock named when it was kept.
    virtual std::vector<DayTotals> dailyTotals(const Text& since) = 0;
    // Every attempt, oldest first, until `visit` returns false; false when the record could not be
    // read to the end.
    virtual bool forEachAttempt(const std::function<bool(const Attempt&)>& visit) = 0;
};
