#pragma once
// The glossary in an SQLite file of its own, made once by the build from ECDICT and shipped with the
// program: one row per word, an index on the word. Opened read-only and immutable, so a look-up
// never takes a lock or writes a journal beside a file the learner may not write.
#include "core/glossary/glossary.hpp"
#include "platform/record/sqlite_statement.hpp"

#include <filesystem>
#include <functional>

class SqliteGlossary final : public Glossary {
public:
    explicit SqliteGlossary(std::filesystem::path path);
    ~SqliteGlossary() override;
    SqliteGlossary(const SqliteGlossary&) = delete;
    SqliteGlossary& operator=(const SqliteGlossary&) = delete;

    bool available() override;
    std::optional<GlossaryEntry> entry(const QString& word) override;

private:
    // Opens the file the first time it is asked for; false when it cannot be read as a glossary.
    bool open();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    Statement byWord_;
    bool tried_ = false;
};

// Writes a new glossary at `path` with every entry `next` gives (until it gives nothing), in one
// transaction, indexed; a file already there is replaced only once the new one is whole. Empty when
// written; otherwise why not.
std::string writeGlossary(const std::filesystem::path& path,
                          const std::function<std::optional<GlossaryEntry>()>& next);
