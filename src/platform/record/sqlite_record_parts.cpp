#include "platform/record/sqlite_record_parts.hpp"

#include "platform/record/sqlite_schema.hpp"

std::unique_ptr<SqliteRecordParts> SqliteRecordParts::on(sqlite3* db, bool writable) {
    if (writable ? !applySchema(db) : !schemaUpToDate(db)) {
        return nullptr;
    }
    std::unique_ptr<RecordStatements> statements = prepareStatements(db);
    return statements ? std::make_unique<SqliteRecordParts>(std::move(statements)) : nullptr;
}

SqliteRecordParts::SqliteRecordParts(std::unique_ptr<RecordStatements> statements)
    : statements_(std::move(statements)), attemptLog_(*statements_), cardQueue_(*statements_),
      reports_(*statements_) {}
