/*
 * Keeps the new-words book as an event log. add and remove each insert a row with a fresh random
 * uid inside a transaction. merge inserts another computer's row under its own uid and origin.
 * words() lists each word whose latest event, ordered by time and then by uid, is an addition.
 */
#include "platform/record/sqlite_new_words.hpp"

struct NewWordStatements {
    Statement keep, merge, words;
};

std::unique_ptr<SqliteNewWords> SqliteNewWords::on(sqlite3* db, RecordStatements& record) {
    // The uid is 32 lowercase hex digits from 16 random bytes; merge's INSERT OR IGNORE skips,
    // without an error, a row that breaks a uniqueness constraint.
    auto s = std::make_unique<NewWordStatements>(NewWordStatements{
        prepared(db, "INSERT INTO new_word(uid, word, sentence, at, added) "
                     "VALUES(lower(hex(randomblob(16))), ?, ?, ?, ?)"),
        prepared(db, "INSERT OR IGNORE INTO new_word(uid, word, sentence, at, added, origin) VALUES(?, ?, ?, "
                     "?, ?, ?)"),
        // Each word's latest event, when it is an addition.
        prepared(db, "SELECT e.word, e.sentence, e.at FROM new_word e WHERE e.added != 0 AND NOT EXISTS "
                     "(SELECT 1 FROM new_word later WHERE later.word = e.word AND (later.at, later.uid) > "
                     "(e.at, e.uid)) "
                     "ORDER BY e.at DESC, e.word"),
    });
    // One statement that failed to prepare fails the whole book.
    for (const Statement* statement : {&s->keep, &s->merge, &s->words}) {
        if (!*statement) {
            return nullptr;
        }
    }
    return std::make_unique<SqliteNewWords>(record, std::move(s));
}

SqliteNewWords::SqliteNewWords(RecordStatements& record, std::unique_ptr<NewWordStatements> statements)
    : record_(record), s_(std::move(statements)) {}

SqliteNewWords::~SqliteNewWords() = default;

std::vector<NewWord> SqliteNewWords::words() {
    sqlite3_stmt* s = s_->words.get();
    Rows rows(s);
    return allRows(rows, s, [](sqlite3_stmt* row) {
        return NewWord{column<Utf8Text>(row, 0), column<Utf8Text>(row, 1), column<Text>(row, 2)};
    });
}

bool SqliteNewWords::add(const NewWord& word) {
    return keep(word.word, word.sentence, word.at, true);
}

bool SqliteNewWords::remove(const Utf8Text& word, const Text& at) {
    // A removal is an event with an empty sentence: a word added at 10 and removed at 12 has the
    // removal as its latest event, so words() leaves it out until a later addition.
    return keep(word, Utf8Text(), at, false);
}

bool SqliteNewWords::keep(const Utf8Text& word, const Utf8Text& sentence, const Text& at, bool added) {
    return record_.inTransaction([&] {
        sqlite3_stmt* s = s_->keep.get();
        bind(s, 1, word);
        bind(s, 2, sentence);
        bind(s, 3, at);
        sqlite3_bind_int(s, 4, added ? 1 : 0);
        return run(s);
    });
}

// Unlike keep, this runs without inTransaction, so a failure here does not set changeFailed.
bool SqliteNewWords::merge(const Text& origin, const NewWordEvent& event) {
    sqlite3_stmt* s = s_->merge.get();
    bind(s, 1, event.id);
    bind(s, 2, event.word);
    bind(s, 3, event.sentence);
    bind(s, 4, event.at);
    sqlite3_bind_int(s, 5, event.added ? 1 : 0);
    bind(s, 6, origin);
    return run(s);
}
