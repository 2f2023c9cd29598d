#pragma once
// The mistakes book: the sentences answered wrong and not yet mastered, as the record's reports tell
// them, the learner's marks of mastered sentences, with undo, and 我的答案也对 for a sentence's latest
// wrong answer.
#include "core/record/accepted_answers.hpp"
#include "core/record/record_reports.hpp"
#include "core/services/program_services.hpp"

#include <vector>

class MistakesBook {
public:
    MistakesBook(RecordReports& reports, AcceptedAnswers& accepted, ClockService& clock);

    // Read from the record when made and on reload(); latest seen first.
    const std::vector<MistakeEntry>& entries() const { return entries_; }
    void reload();
    // Takes the sentences out of the book; undo() puts the last ones taken back while this book
    // lives. False when the record could not keep the change.
    bool markMastered(const std::vector<Utf8Text>& sentences);
    bool canUndo() const { return !undoable_.empty(); }
    bool undo();
    // The entry's latest wrong answer is right for its sentence from now on, and regraded so: the
    // book is read anew. False when the record could not keep it.
    bool acceptLastWrongAnswer(const MistakeEntry& entry);

private:
    RecordReports& reports_;
    AcceptedAnswers& accepted_;
    ClockService& clock_;
    std::vector<MistakeEntry> entries_;
    // Each markMastered's sentences, the latest last.
    std::vector<std::vector<Utf8Text>> undoable_;
};
