/*
 * Applies the schema, or only checks it when the file is opened read-only, then prepares the
 * shared statements and builds the parts on them.
 */
#include "platform/record/sqlite_record_parts.hpp"

#include "platform/record/sqlite_schema.hpp"

std::unique_ptr<SqliteRecordParts> SqliteRecordParts::on(sqlite3* db, bool writable) {
    if (writable ? !applySchema(db) : !schemaUpToDate(db)) {
        return nullptr;
    }
    std::unique_ptr<RecordStatements> statements = prepareStatements(db);
    if (!statements) {
        return nullptr;
    }
    auto parts = std::make_unique<SqliteRecordParts>(std::move(statements), db);
    return parts->syncJournal_ ? std::move(parts) : nullptr;
}

// Members start in declaration order, so statements_ is set before the parts use it. A part whose
// dependency failed is left null, and a null syncJournal_ makes on() give nothing.
SqliteRecordParts::SqliteRecordParts(std::unique_ptr<RecordStatements> statements, sqlite3* db)
    : statements_(std::move(statements)), attemptLog_(*statements_), cardQueue_(*statements_),
      reports_(*statements_), replay_(SqliteCardReplay::on(db, *statements_)),
      accepted_(replay_ ? SqliteAcceptedAnswers::on(db, *statements_, *replay_) : nullptr),
      newWords_(SqliteNewWords::on(db, *statements_)),
      syncJournal_(accepted_ && newWords_
                       ? SqliteSyncJournal::on(db, *statements_, *replay_, *accepted_, *newWords_)
                       : nullptr) {}
