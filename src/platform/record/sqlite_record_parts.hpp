#pragma once
// The record's parts on an open connection: its tables made or brought up to date, and its
// statements prepared for them.
#include "platform/record/sqlite_accepted_answers.hpp"
#include "platform/record/sqlite_attempt_log.hpp"
#include "platform/record/sqlite_card_queue.hpp"
#include "platform/record/sqlite_reports.hpp"
#include "platform/record/sqlite_sync_journal.hpp"

#include <memory>

class SqliteRecordParts {
public:
    // Nothing when the tables or the statements cannot be made; sqlite3_errmsg tells why. `db` must
    // outlive the parts.
    // `writable`: the schema is brought up to date; otherwise it must be so already.
    static std::unique_ptr<SqliteRecordParts> on(sqlite3* db, bool writable = true);
    SqliteRecordParts(std::unique_ptr<RecordStatements> statements, sqlite3* db);

    AttemptLog& attemptLog() { return attemptLog_; }
    CardQueue& cardQueue() { return cardQueue_; }
    RecordReports& reports() { return reports_; }
    SyncJournal& syncJournal() { return *syncJournal_; }
    AcceptedAnswers& acceptedAnswers() { return *accepted_; }
    NewWords& newWords() { return *newWords_; }
    RecordStatements& statements() { return *statements_; }

private:
    std::unique_ptr<RecordStatements> statements_;
    SqliteAttemptLog attemptLog_;
    SqliteCardQueue cardQueue_;
    SqliteReports reports_;
    std::unique_ptr<SqliteCardReplay> replay_;
    std::unique_ptr<SqliteAcceptedAnswers> accepted_;
    std::unique_ptr<SqliteNewWords> newWords_;
    std::unique_ptr<SqliteSyncJournal> syncJournal_;
};
