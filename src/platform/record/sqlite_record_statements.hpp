#pragma once
// The record's statements, prepared once for the life of its connection, and how a card and an
// attempt go into them and come out of their rows.
#include "core/record/attempt.hpp"
#include "core/record/card.hpp"
#include "platform/record/sqlite_statement.hpp"

#include <functional>
#include <memory>

struct RecordStatements {
    Statement begin, beginRead, commit, rollback;
    Statement insertAttempt, upsertCard, selectCard, selectGraded, selectAnswerTimes;
    Statement countDue, selectDueFirst, selectDueAfter;
    Statement selectMistakes, upsertMastered, deleteMastered, insertChoice, totalsByChapter, totalsByDay,
        countDueBefore, selectAttempts;

    // Runs `change` between BEGIN IMMEDIATE and COMMIT; rolled back when it or the commit fails.
    bool inTransaction(const std::function<bool()>& change);
    // A change failed since the statements were prepared: perhaps only a full disk, perhaps damage.
    bool changeFailed = false;
};

// Nothing when a statement cannot be prepared on `db`; sqlite3_errmsg tells why.
std::unique_ptr<RecordStatements> prepareStatements(sqlite3* db);

// Binds the attempt's columns, from `at` to `rating` as the attempt table lists them, as the
// parameters 1 to 10.
void bindAttempt(sqlite3_stmt* s, const Attempt& attempt);
bool insertAttempt(RecordStatements& statements, const Attempt& attempt);
bool upsertCard(RecordStatements& statements, const Card& card);
// From the columns of a card, or of an attempt, beginning at `first`.
Card cardAt(sqlite3_stmt* s, int first = 0);
Attempt attemptAt(sqlite3_stmt* s, int first = 0);

// Reads of several queries from one state of the file, whatever another trainer writes meanwhile.
class Snapshot {
public:
    explicit Snapshot(RecordStatements& statements);
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

private:
    RecordStatements& statements_;
    bool began_;
};
