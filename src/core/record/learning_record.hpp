#pragma once
// What the learning record keeps of the learner's work: every submission, and for every sentence met
// its review schedule. Each user reaches the part made for it: the recorder the attempt log, reviews
// the card queue, the windows the reports, the learner's accepted answers and new words, syncing between
// computers the journal. The database lives in the platform.
#include "core/record/accepted_answers.hpp"
#include "core/record/attempt_log.hpp"
#include "core/record/card_queue.hpp"
#include "core/record/new_words.hpp"
#include "core/record/record_reports.hpp"
#include "core/record/sync_journal.hpp"

// How the record came to be ready at the start.
struct RecordOpening {
    // readOnly: the history can be read, but nothing is kept (a folder or disk that cannot be
    // written).
    enum class Outcome { opened, created, replaced, readOnly, unavailable };
    Outcome outcome = Outcome::unavailable;
    // replaced: where the file that could not be used now is, as a system text.
    Text movedAside;
    // readOnly, unavailable: why nothing can be recorded.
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
    // The parts of the record as it is now: not open, they answer empty and keep nothing. A part
    // handed out before open() or close() may be gone after it: ask again.
    virtual AttemptLog& attemptLog() = 0;
    virtual CardQueue& cardQueue() = 0;
    virtual RecordReports& reports() = 0;
    virtual SyncJournal& syncJournal() = 0;
    virtual AcceptedAnswers& acceptedAnswers() = 0;
    virtual NewWords& newWords() = 0;
};
