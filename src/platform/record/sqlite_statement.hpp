#pragma once
// Running SQLite statements: prepared once and kept, bound, stepped, and always left ready for their
// next use.
#include "core/text/text.hpp"
#include "core/text/utf8_text.hpp"

#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Empty when `sql` cannot be prepared; sqlite3_errmsg tells why.
Statement prepared(sqlite3* db, const std::string& sql);
// Texts bound and read as they are kept: a Utf8Text for what the learner wrote and the chapters said,
// a Text for the rest, which is ASCII (times, days, modes). A read names the type it wants.
void bind(sqlite3_stmt* s, int index, const Text& text);
void bind(sqlite3_stmt* s, int index, const Utf8Text& text);
// A Text is a std::string: without these, std::bind (found by its namespace) would be the better
// match for a text that is not const, and nothing would be bound.
inline void bind(sqlite3_stmt* s, int index, Text& text) {
    bind(s, index, static_cast<const Text&>(text));
}
inline void bind(sqlite3_stmt* s, int index, Text&& text) {
    bind(s, index, static_cast<const Text&>(text));
}
template <typename T> T column(sqlite3_stmt* s, int index);
template <> Text column<Text>(sqlite3_stmt* s, int index);
template <> Utf8Text column<Utf8Text>(sqlite3_stmt* s, int index);
// Runs a statement that returns nothing; false on failure.
bool run(sqlite3_stmt* s);
bool execute(sqlite3* db, const char* sql);
// The single value of a query, or nothing.
std::optional<Text> scalar(sqlite3* db, const std::string& sql);
// What the counting statement `s` answers for its one text bound; 0 when it fails.
int countFor(sqlite3_stmt* s, const Text& bound);

// A query's rows; the statement is left ready for its next use however the reading ends.
class Rows {
public:
    explicit Rows(sqlite3_stmt* s) : s_(s) {}
    ~Rows();
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    bool next() {
        result_ = sqlite3_step(s_);
        return result_ == SQLITE_ROW;
    }
    // Every row was read, rather than an error ending them.
    bool complete() const { return result_ == SQLITE_DONE; }

private:
    sqlite3_stmt* s_;
    int result_ = SQLITE_OK;
};

// Every row of the bound statement `s`, each made by `make`. A list read only in part would look
// complete: rows that end in an error give nothing.
template <typename Make> auto allRows(Rows& rows, sqlite3_stmt* s, Make make) {
    std::vector<decltype(make(s))> found;
    while (rows.next()) {
        found.push_back(make(s));
    }
    if (!rows.complete()) {
        found.clear();
    }
    return found;
}
