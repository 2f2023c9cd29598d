#pragma once
// The sync journal on the record's database: events are rows of the record itself (attempts with
// their ids and origin, choices), so that a merge is one transaction like any submission.
#include "core/record/fsrs.hpp"
#include "core/record/sync_journal.hpp"
#include "platform/record/sqlite_record_statements.hpp"

#include <map>
#include <memory>
#include <set>

struct SyncStatements;

class SqliteSyncJournal final : public SyncJournal {
public:
    // Nothing when the statements cannot be prepared.
    static std::unique_ptr<SqliteSyncJournal> on(sqlite3* db, RecordStatements& record);
    SqliteSyncJournal(RecordStatements& record, std::unique_ptr<SyncStatements> statements);
    ~SqliteSyncJournal() override;

    Text value(SyncValue key) override;
    bool setValue(SyncValue key, const Text& value) override;
    Unsent unsent(const SentMark& after, int limit) override;
    bool merged(const Text& file, long long size) override;
    std::optional<int> merge(const ArrivedFiles& next) override;
    std::vector<OtherComputer> otherComputers() override;
    std::optional<int> sharedChapter(const Text& hash) override;
    bool noteSharedChapter(const Text& hash, int chapter) override;

private:
    bool addAttempt(const Text& origin, const SharedAttempt& shared);
    bool addChoice(const Text& origin, const MasteryChoice& choice);
    // Adds a file's new events; the sentences whose cards they change are noted in `cards` with the
    // texts of their latest attempt, and those whose marks they change in `marks`.
    bool addFile(const ArrivedFile& arrived, int& added, std::map<Utf8Text, SharedAttempt>& cards,
                 std::set<Utf8Text>& marks);
    // `latest`: texts for a card met first on another computer.
    bool replayCard(const Utf8Text& sentence, const SharedAttempt& latest);
    bool settleMastery(const Utf8Text& sentence);

    RecordStatements& record_;
    std::unique_ptr<SyncStatements> s_;
    Scheduler scheduler_;
};
