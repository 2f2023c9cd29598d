/*
 * Gives all six record interfaces a do-nothing implementation in one final class, so code holding
 * any of them can run without an open record. Reads return empty containers, zero or nullopt, and
 * every change returns false. forEachAttempt and merge report failure, so callers treat this as a
 * record they could not read rather than an empty one.
 */
#pragma once
// The parts of a record that is not there (not open, or not to be had): every read answers empty
// and every change fails.
#include "core/record/learning_record.hpp"

class UnavailableRecord final : public AttemptLog,
                                public CardQueue,
                                public RecordReports,
                                public SyncJournal,
                                public AcceptedAnswers,
                                public NewWords {
public:
    std::optional<Card> card(const Utf8Text&) override { return std::nullopt; }
    std::vector<Attempt> gradedAttempts(const Utf8Text&) override { return {}; }
    // A false keep is what makes Recorder::keepSubmission stop keeping and tell the learner.
    bool keep(const Attempt&, const std::optional<Card>&) override { return false; }
    std::vector<AnswerTime> recentAnswerTimes(int) override { return {}; }

    // With zero due, Review::ofDueCards asks for no page and returns nothing.
    int countDue(const Text&) override { return 0; }
    std::vector<Card> dueCards(const Text&, const std::optional<QueuePlace>&, int) override { return {}; }
    std::vector<Card> cards(const std::vector<Utf8Text>&) override { return {}; }

    std::vector<MistakeEntry> mistakes() override { return {}; }
    bool markMastered(const std::vector<Utf8Text>&, const Text&) override { return false; }
    bool unmarkMastered(const std::vector<Utf8Text>&) override { return false; }
    std::vector<ChapterTotals> chapterTotals() override { return {}; }
    std::vector<DayTotals> dailyTotals(const Text&) override { return {}; }
    int dueBefore(const Text&) override { return 0; }
    // False rather than true: no attempt was visited because the record could not be read.
    bool forEachAttempt(const std::function<bool(const Attempt&)>&) override { return false; }

    Text value(SyncValue) override { return {}; }
    bool setValue(SyncValue, const Text&) override { return false; }
    // Nothing is unsent, and the mark returned is `after` itself, so a caller that moves on to
    // upTo stays where it was.
    Unsent unsent(const SentMark& after, int) override { return {{}, {}, {}, {}, after}; }
    // No file counts as merged, while merge itself fails with nullopt.
    bool merged(const Text&, long long) override { return false; }
    std::optional<int> merge(const ArrivedFiles&) override { return std::nullopt; }
    std::vector<OtherComputer> otherComputers() override { return {}; }
    std::optional<int> sharedChapter(const Text&) override { return std::nullopt; }
    bool noteSharedChapter(const Text&, int) override { return false; }

    std::vector<Utf8Text> acceptedFor(const Utf8Text&) override { return {}; }
    std::vector<AcceptedAnswer> all() override { return {}; }
    bool accept(const Utf8Text&, const Utf8Text&, const Text&) override { return false; }
    bool withdraw(const Utf8Text&, const Utf8Text&, const Text&) override { return false; }

    std::vector<NewWord> words() override { return {}; }
    bool add(const NewWord&) override { return false; }
    bool remove(const Utf8Text&, const Text&) override { return false; }
};
