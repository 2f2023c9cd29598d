#pragma once
// The record as its windows read it: the mistakes book and its mastered marks, the totals per
// chapter and per day, the cards due, and every attempt for the export.
#include "core/record/attempt.hpp"

#include <functional>
#include <vector>

// A sentence in the mistakes book.
struct MistakeEntry {
    // The card's key.
    Utf8Text sentence;
    Utf8Text prompt;
    // The sentence as the chapter writes it.
    Utf8Text answer;
    int timesWrong = 0;
    Utf8Text lastWrongAnswer;
    // The latest attempt, ISO 8601 UTC.
    Text lastSeen;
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

class RecordReports {
public:
    virtual ~RecordReports() = default;
    // The mistakes book, latest seen first (then by sentence): each sentence with a card and a wrong
    // attempt, unless marked mastered since its latest wrong attempt (the latest kept, whatever the
    // clock said), or answered right at the first try (graded and correct) on two different local
    // days since.
    virtual std::vector<MistakeEntry> mistakes() = 0;
    // Marks the sentences mastered at `at`, or takes the mark off again, all of them or none; false
    // when the change could not be kept, and then nothing changed on the disk.
    virtual bool markMastered(const std::vector<Utf8Text>& sentences, const Text& at) = 0;
    virtual bool unmarkMastered(const std::vector<Utf8Text>& sentences) = 0;
    // Per chapter with attempts, by chapter number.
    virtual std::vector<ChapterTotals> chapterTotals() = 0;
    // Per day with attempts, from the local day holding `since`, oldest first; each attempt counts on
    // the day the learner's clock named when it was kept.
    virtual std::vector<DayTotals> dailyTotals(const Text& since) = 0;
    // How many cards are due before `before` (ISO 8601 UTC).
    virtual int dueBefore(const Text& before) = 0;
    // Every attempt, oldest first, until `visit` returns false; false when the record could not be
    // read to the end.
    virtual bool forEachAttempt(const std::function<bool(const Attempt&)>& visit) = 0;
};
