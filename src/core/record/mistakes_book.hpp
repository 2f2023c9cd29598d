#pragma once
// The mistakes book: the sentences answered wrong and not yet mastered. A sentence leaves it by
// itself after first-try right answers on two different days after its latest wrong one, or when
// the learner marks it mastered; a wrong answer after the mark brings it back.
#include "core/record/learning_record.hpp"
#include "core/services/services.hpp"

#include <vector>

// Texts in UTF-8.
struct MistakeEntry {
    // The card's key.
    Text sentence;
    Text prompt;
    // The sentence as the chapter writes it.
    Text answer;
    int timesWrong = 0;
    Text lastWrongAnswer;
    // The latest attempt, ISO 8601 UTC.
    Text lastSeen;
};

// `history.attempts` oldest first; days are the learner's local days.
bool inMistakesBook(const SentenceHistory& history);

class MistakesBook {
public:
    MistakesBook(LearningRecord& record, ClockService& clock);

    // Read from the record when made and on reload(); latest seen first.
    const std::vector<MistakeEntry>& entries() const { return entries_; }
    void reload();
    // Takes the sentences out of the book; undo() puts the last ones taken back while this book
    // lives. False when the record could not keep the change.
    bool markMastered(const std::vector<Text>& sentences);
    bool canUndo() const { return !undoable_.empty(); }
    bool undo();

private:
    LearningRecord& record_;
    ClockService& clock_;
    std::vector<MistakeEntry> entries_;
    // Each markMastered's sentences, the latest last.
    std::vector<std::vector<Text>> undoable_;
};
