#pragma once
// A card recomputed from its sentence's graded attempts as the record holds them, whenever attempts
// arrive from another computer or a kept one is regraded.
#include "core/record/fsrs.hpp"
#include "core/record/sync_events.hpp"
#include "platform/record/sqlite_record_statements.hpp"

#include <memory>

class SqliteCardReplay {
public:
    // Nothing when its statement cannot be prepared.
    static std::unique_ptr<SqliteCardReplay> on(sqlite3* db, RecordStatements& record);
    SqliteCardReplay(RecordStatements& record, Statement gradedOf);

    // `latest`: the texts of a card met first on another computer; without it a sentence with no
    // card is left without one.
    bool replay(const Utf8Text& sentence, const SharedAttempt* latest = nullptr);

private:
    RecordStatements& record_;
    Statement gradedOf_;
    Scheduler scheduler_;
};
