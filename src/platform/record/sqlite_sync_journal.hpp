#pragma once
// The sync journal on the record's database: events are rows of the record itself (attempts with
// their ids and origin, choices), so that a merge is one transaction like any submission.
#include "core/record/sync_journal.hpp"
#include "platform/record/sqlite_accepted_answers.hpp"
#include "platform/record/sqlite_card_replay.hpp"
#include "platform/record/sqlite_new_words.hpp"
#include "platform/record/sqlite_record_statements.hpp"

#include <map>
#include <memory>
#include <set>

struct SyncStatements;

class SqliteSyncJournal final : public SyncJournal {
public:
    // Nothing when the statements cannot be prepared.
    static std::unique_ptr<SqliteSyncJournal> on(sqlite3* db, RecordStatements& record,
                                                 SqliteCardReplay& replay, SqliteAcceptedAnswers& accepted,
                                                 SqliteNewWords& newWords);
    SqliteSyncJournal(RecordStatements& record, SqliteCardReplay& replay, SqliteAcceptedAnswers& accepted,
                      SqliteNewWords& newWords, std::unique_ptr<SyncStatements> statements);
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
    // The sentences a merge's new events touch.
    struct Touched {
        // Whose cards they change, with the texts of their latest attempt.
        std::map<Utf8Text, SharedAttempt> cards;
        // Whose attempts or acceptances they add.
        std::set<Utf8Text> regrade;
        // Whose mastered marks they change.
        std::set<Utf8Text> marks;
    };
    bool addFile(const ArrivedFile& arrived, int& added, Touched& touched);
    bool settleMastery(const Utf8Text& sentence);

    RecordStatements& record_;
    SqliteCardReplay& replay_;
    SqliteAcceptedAnswers& accepted_;
    SqliteNewWords& newWords_;
    std::unique_ptr<SyncStatements> s_;
};
