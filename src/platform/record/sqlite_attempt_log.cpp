#include "platform/record/sqlite_attempt_log.hpp"

std::optional<Card> SqliteAttemptLog::card(const Utf8Text& sentence) {
    sqlite3_stmt* s = statements_.selectCard.get();
    Rows rows(s);
    bind(s, 1, sentence);
    return rows.next() ? std::optional<Card>(cardAt(s)) : std::nullopt;
}

std::vector<Attempt> SqliteAttemptLog::gradedAttempts(const Utf8Text& sentence) {
    sqlite3_stmt* s = statements_.selectGraded.get();
    Rows rows(s);
    bind(s, 1, sentence);
    return allRows(rows, s, [](sqlite3_stmt* row) { return attemptAt(row); });
}

bool SqliteAttemptLog::keep(const Attempt& attempt, const std::optional<Card>& graded) {
    return statements_.inTransaction(
        [&] { return insertAttempt(statements_, attempt) && (!graded || upsertCard(statements_, *graded)); });
}
