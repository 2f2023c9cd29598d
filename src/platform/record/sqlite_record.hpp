#pragma once
// The learning record in an SQLite database of its own: WAL journal, each submission committed
// before the trainer reacts to it, and a file that cannot be read moved aside, never deleted.
#include "core/record/learning_record.hpp"
#include "core/record/unavailable_record.hpp"
#include "platform/record/checkpointer.hpp"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
class SqliteRecordParts;

class SqliteRecord final : public LearningRecord {
public:
    explicit SqliteRecord(std::filesystem::path path);
    ~SqliteRecord() override;
    SqliteRecord(const SqliteRecord&) = delete;
    SqliteRecord& operator=(const SqliteRecord&) = delete;

    // Creates the folder and the file when missing, private to the user. A file that is not an
    // SQLite database, is damaged or was written by a newer program is moved aside. One that can be
    // read but not written opens read-only. Unavailable or read-only: nothing is recorded until
    // the next start.
    RecordOpening open() override;
    bool available() const { return parts_ != nullptr; }
    void close() override;

    AttemptLog& attemptLog() override;
    CardQueue& cardQueue() override;
    RecordReports& reports() override;
    SyncJournal& syncJournal() override;
    AcceptedAnswers& acceptedAnswers() override;
    NewWords& newWords() override;

private:
    // Empty when the database at `path` is ready; otherwise why not, and whether the file itself is
    // unusable (rather than its folder or the disk).
    std::string prepare(const std::filesystem::path& path, bool& fileUnusable);
    // Opens the record only to read it, as it stands; false when even that fails.
    bool prepareReadOnly(const std::filesystem::path& path);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    // Made once the file is checked or trusted: closing stamps it as checked unless a change failed.
    std::unique_ptr<SqliteRecordParts> parts_;
    // Closed before the connection: the last connection to close removes the journal.
    std::unique_ptr<Checkpointer> checkpointer_;
    bool readOnly_ = false;
    UnavailableRecord unavailable_;
};
