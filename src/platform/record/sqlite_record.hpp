#pragma once
// The learning record in an SQLite database of its own: WAL journal, each submission committed
// before the trainer reacts to it, and a file that cannot be read moved aside, never deleted.
#include "core/record/learning_record.hpp"
#include "platform/record/checkpointer.hpp"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class SqliteRecord final : public LearningRecord {
public:
    explicit SqliteRecord(std::filesystem::path path);
    ~SqliteRecord() override;
    SqliteRecord(const SqliteRecord&) = delete;
    SqliteRecord& operator=(const SqliteRecord&) = delete;

    // Creates the folder and the file when missing. A file that is not an SQLite database, is damaged
    // or was written by a newer program is moved aside. Unavailable: nothing is recorded until the
    // next start.
    RecordOpening open() override;
    bool available() const { return db_ != nullptr; }
    void close() override;

    std::optional<Card> card(const Text& sentence) override;
    std::vector<Attempt> gradedAttempts(const Text& sentence) override;
    bool keep(const Attempt& attempt, const std::optional<Card>& graded) override;
    std::vector<Card> dueCards(const Text& until) override;
    int dueCount(const Text& before) override;
    std::vector<Card> cards(const std::vector<Text>& sentences) override;
    std::vector<SentenceHistory> mistakeHistories() override;
    bool markMastered(const std::vector<Text>& sentences, const Text& at) override;
    bool unmarkMastered(const std::vector<Text>& sentences) override;
    std::vector<ChapterTotals> chapterTotals() override;
    std::vector<DayTotals> dailyTotals(const Text& since) override;
    bool forEachAttempt(const std::function<bool(const Attempt&)>& visit) override;

private:
    struct Statements;

    // Empty when the database at `path` is ready; otherwise why not, and whether the file itself is
    // unusable (rather than its folder or the disk).
    std::string prepare(const std::filesystem::path& path, bool& fileUnusable);
    // Runs `change` between BEGIN IMMEDIATE and COMMIT; rolled back when it or the commit fails.
    bool inTransaction(const std::function<bool()>& change);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    // Closed before the connection: the last connection to close removes the journal.
    std::unique_ptr<Checkpointer> checkpointer_;
    // Checked or trusted at the opening, and nothing failed since: closing stamps it as checked.
    bool whole_ = false;
};
