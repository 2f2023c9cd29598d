/*
 * Serves the report queries and the mastered marks from the shared RecordStatements. Marking or
 * unmarking a list of sentences changes the mastered table and appends one choice event per
 * sentence, all in one transaction, so a failure on any sentence undoes the ones before it.
 * forEachAttempt walks the whole attempt table in id order, handing each attempt to a visitor that
 * may stop early.
 */
#include "platform/record/sqlite_reports.hpp"

#include <algorithm>

std::vector<MistakeEntry> SqliteReports::mistakes() {
    sqlite3_stmt* s = statements_.selectMistakes.get();
    Rows rows(s);
    return allRows(rows, s, [](sqlite3_stmt* row) {
        // Columns in order: sentence, prompt, answer, times wrong, what was typed at the latest
        // wrong attempt, and the time of the latest attempt.
        return MistakeEntry{column<Utf8Text>(row, 0),   column<Utf8Text>(row, 1), column<Utf8Text>(row, 2),
                            sqlite3_column_int(row, 3), column<Utf8Text>(row, 4), column<Text>(row, 5)};
    });
}

namespace {

// With no time given, the choice statement's coalesce stamps the event with SQLite's current UTC
// time.
bool keepChoice(RecordStatements& statements, const Utf8Text& sentence, const Text* at, bool mastered) {
    sqlite3_stmt* c = statements.insertChoice.get();
    bind(c, 1, sentence);
    if (at != nullptr) {
        bind(c, 2, *at);
    } else {
        sqlite3_bind_null(c, 2);
    }
    sqlite3_bind_int(c, 3, mastered ? 1 : 0);
    return run(c);
}

} // namespace

bool SqliteReports::markMastered(const std::vector<Utf8Text>& sentences, const Text& at) {
    return statements_.inTransaction([&] {
        sqlite3_stmt* s = statements_.upsertMastered.get();
        // all_of stops at the first sentence that fails; an empty list changes nothing and still
        // commits.
        return std::all_of(sentences.begin(), sentences.end(), [&](const Utf8Text& sentence) {
            bind(s, 1, sentence);
            bind(s, 2, at);
            return run(s) && keepChoice(statements_, sentence, &at, true);
        });
    });
}

bool SqliteReports::unmarkMastered(const std::vector<Utf8Text>& sentences) {
    return statements_.inTransaction([&] {
        sqlite3_stmt* s = statements_.deleteMastered.get();
        return std::all_of(sentences.begin(), sentences.end(), [&](const Utf8Text& sentence) {
            bind(s, 1, sentence);
            return run(s) && keepChoice(statements_, sentence, nullptr, false);
        });
    });
}

std::vector<ChapterTotals> SqliteReports::chapterTotals() {
    sqlite3_stmt* s = statements_.totalsByChapter.get();
    Rows rows(s);
    return allRows(rows, s, [](sqlite3_stmt* row) {
        return ChapterTotals{sqlite3_column_int(row, 0), sqlite3_column_int(row, 1),
                             sqlite3_column_int(row, 2), sqlite3_column_int(row, 3), column<Text>(row, 4)};
    });
}

// The query turns `since` into a local date, so the whole of that day is included.
std::vector<DayTotals> SqliteReports::dailyTotals(const Text& since) {
    sqlite3_stmt* s = statements_.totalsByDay.get();
    Rows rows(s);
    bind(s, 1, since);
    return allRows(rows, s, [](sqlite3_stmt* row) {
        return DayTotals{column<Text>(row, 0), sqlite3_column_int(row, 1), sqlite3_column_int(row, 2),
                         sqlite3_column_int(row, 3)};
    });
}

int SqliteReports::dueBefore(const Text& before) {
    return countFor(statements_.countDueBefore.get(), before);
}

bool SqliteReports::forEachAttempt(const std::function<bool(const Attempt&)>& visit) {
    sqlite3_stmt* s = statements_.selectAttempts.get();
    // A visit that walks the attempts again would restart this walk under it.
    if (sqlite3_stmt_busy(s)) {
        return false;
    }
    Rows rows(s);
    while (rows.next()) {
        // A visitor returning false stops the walk, and that still counts as success.
        if (!visit(attemptAt(s))) {
            return true;
        }
    }
    return rows.complete();
}
