/*
 * Reads attempts and cards through the record's shared statements and collects their rows. keep
 * writes an attempt together with its card in one transaction.
 */
#include "platform/record/sqlite_attempt_log.hpp"

std::optional<Card> SqliteAttemptLog::card(const Utf8Text& sentence) {
    sqlite3_stmt* s = statements_.selectCard.get();
    Rows rows(s);
    bind(s, 1, sentence);
    // Nothing when the sentence has no card row.
    return rows.next() ? std::optional<Card>(cardAt(s)) : std::nullopt;
}

std::vector<Attempt> SqliteAttemptLog::gradedAttempts(const Utf8Text& sentence) {
    sqlite3_stmt* s = statements_.selectGraded.get();
    Rows rows(s);
    bind(s, 1, sentence);
    return allRows(rows, s, [](sqlite3_stmt* row) { return attemptAt(row); });
}

std::vector<AnswerTime> SqliteAttemptLog::recentAnswerTimes(int limit) {
    sqlite3_stmt* s = statements_.selectAnswerTimes.get();
    Rows rows(s);
    sqlite3_bind_int(s, 1, limit);
    return allRows(rows, s, [](sqlite3_stmt* row) {
        return AnswerTime{sqlite3_column_int(row, 0), sqlite3_column_double(row, 1)};
    });
}

// The card is upserted only when the attempt was graded, and only after the attempt's insert has
// succeeded.
bool SqliteAttemptLog::keep(const Attempt& attempt, const std::optional<Card>& graded) {
    return statements_.inTransaction(
        [&] { return insertAttempt(statements_, attempt) && (!graded || upsertCard(statements_, *graded)); });
}
