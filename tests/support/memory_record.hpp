#pragma once
// The learning record as the program keeps it, on SQLite, but in memory: tests fill it through its
// parts and read back what the trainer kept. Its opening is scripted, and failWrites makes every
// change fail, as a full disk does.
#include "core/record/learning_record.hpp"
#include "platform/record/sqlite_record_parts.hpp"

#include <memory>
#include <set>
#include <stdexcept>

class MemoryRecord final : public LearningRecord {
public:
    MemoryRecord() {
        sqlite3_open(":memory:", &db_);
        parts_ = SqliteRecordParts::on(db_);
        if (!parts_) {
            throw std::runtime_error(std::string("no record in memory: ") + sqlite3_errmsg(db_));
        }
    }
    ~MemoryRecord() override {
        parts_.reset();
        sqlite3_close(db_);
    }
    MemoryRecord(const MemoryRecord&) = delete;
    MemoryRecord& operator=(const MemoryRecord&) = delete;

    RecordOpening open() override {
        ++opened;
        return opening;
    }
    void close() override { ++closed; }
    AttemptLog& attemptLog() override { return parts_->attemptLog(); }
    CardQueue& cardQueue() override { return parts_->cardQueue(); }
    RecordReports& reports() override { return parts_->reports(); }
    SyncJournal& syncJournal() override { return parts_->syncJournal(); }
    AcceptedAnswers& acceptedAnswers() override { return parts_->acceptedAnswers(); }
    NewWords& newWords() override { return parts_->newWords(); }

    // The card as it is, with no attempt; false when it could not be kept.
    bool put(const Card& card) { return upsertCard(parts_->statements(), card); }
    // Every attempt kept, oldest first.
    std::vector<Attempt> attempts() {
        std::vector<Attempt> kept;
        reports().forEachAttempt([&](const Attempt& attempt) {
            kept.push_back(attempt);
            return true;
        });
        return kept;
    }
    // The ids of every attempt, this computer's and those merged.
    std::set<Text> attemptIds() {
        const Statement s = prepared(db_, "SELECT uid FROM attempt");
        Rows rows(s.get());
        std::set<Text> ids;
        while (rows.next()) {
            ids.insert(column<Text>(s.get(), 0));
        }
        return ids;
    }
    // Whether each attempt, oldest first, was regraded right for an answer accepted afterwards.
    std::vector<bool> acceptedLater() {
        const Statement s = prepared(db_, "SELECT accepted_later FROM attempt ORDER BY id");
        Rows rows(s.get());
        std::vector<bool> flags;
        while (rows.next()) {
            flags.push_back(sqlite3_column_int(s.get(), 0) != 0);
        }
        return flags;
    }
    // When the sentence was marked mastered; "" when it is not.
    Text masteredAt(const Utf8Text& sentence) {
        const Statement s = prepared(db_, "SELECT at FROM mastered WHERE sentence = ?");
        Rows rows(s.get());
        bind(s.get(), 1, sentence);
        return rows.next() ? column<Text>(s.get(), 0) : Text();
    }
    // From now on every change fails and nothing is written, or changes are kept again.
    void failWrites(bool fail) { execute(db_, fail ? "PRAGMA query_only = 1" : "PRAGMA query_only = 0"); }

    RecordOpening opening{RecordOpening::Outcome::opened, {}, {}};
    int opened = 0;
    int closed = 0;

private:
    sqlite3* db_ = nullptr;
    std::unique_ptr<SqliteRecordParts> parts_;
};
