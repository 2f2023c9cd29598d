#pragma once
// The new-words book on the record's database: additions and removals are rows of their own, like
// the mastered marks' choices, so that a merge adds them by id and every computer agrees.
#include "core/record/new_words.hpp"
#include "core/record/sync_events.hpp"
#include "platform/record/sqlite_record_statements.hpp"

#include <memory>

struct NewWordStatements;

class SqliteNewWords final : public NewWords {
public:
    // Nothing when the statements cannot be prepared.
    static std::unique_ptr<SqliteNewWords> on(sqlite3* db, RecordStatements& record);
    SqliteNewWords(RecordStatements& record, std::unique_ptr<NewWordStatements> statements);
    ~SqliteNewWords() override;

    std::vector<NewWord> words() override;
    bool add(const NewWord& word) override;
    bool remove(const Utf8Text& word, const Text& at) override;

    // Another computer's event; false when it could not be kept.
    bool merge(const Text& origin, const NewWordEvent& event);

private:
    bool keep(const Utf8Text& word, const Utf8Text& sentence, const Text& at, bool added);

    RecordStatements& record_;
    std::unique_ptr<NewWordStatements> s_;
};
