/*
 * Wraps the SQLite calls the record uses. Statements are prepared persistent so they can be kept
 * for reuse, and every path that steps a kept statement (run, countFor, the Rows destructor) then
 * resets it and clears its bindings. scalar prepares, steps and finalizes its own statement.
 */
#include "platform/record/sqlite_statement.hpp"

Statement prepared(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
}

void bind(sqlite3_stmt* s, int index, const Text& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the bound text may be destroyed before the
    // step.
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void bind(sqlite3_stmt* s, int index, const Utf8Text& text) {
    bind(s, index, text.bytes());
}

template <> Text column<Text>(sqlite3_stmt* s, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, index));
    // A NULL column gives an empty Text. The byte count, rather than a search for the terminator,
    // sets the length.
    return text != nullptr ? Text(text, static_cast<std::size_t>(sqlite3_column_bytes(s, index))) : Text();
}

template <> Utf8Text column<Utf8Text>(sqlite3_stmt* s, int index) {
    return Utf8Text(column<Text>(s, index));
}

bool run(sqlite3_stmt* s) {
    const int result = sqlite3_step(s);
    // The reset and clearing happen whatever the step returned.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return result == SQLITE_DONE;
}

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<Text> scalar(sqlite3* db, const std::string& sql) {
    const Statement s = prepared(db, sql);
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    return column<Text>(s.get(), 0);
}

int countFor(sqlite3_stmt* s, const Text& bound) {
    // Rows is made before binding, so its destructor resets the statement on every return. No row
    // gives 0.
    Rows rows(s);
    bind(s, 1, bound);
    return rows.next() ? sqlite3_column_int(s, 0) : 0;
}

Rows::~Rows() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
}
