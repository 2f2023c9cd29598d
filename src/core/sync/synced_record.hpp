#pragma once
// The learning record with syncing around it: once open, syncing is told it may begin; before it
// closes, what it kept is written out, so that the other computers see the session as soon as
// the sync tool has carried it.
#include "core/record/learning_record.hpp"
#include "core/sync/study_sync.hpp"

#include <functional>

class SyncedRecord final : public LearningRecord {
public:
    SyncedRecord(LearningRecord& record, StudySync& sync) : record_(record), sync_(sync) {}

    // Called after each opening that can keep answers.
    void onOpened(std::function<void()> opened) { opened_ = std::move(opened); }

    RecordOpening open() override {
        const RecordOpening opening = record_.open();
        if (opened_ && opening.outcome != RecordOpening::Outcome::unavailable &&
            opening.outcome != RecordOpening::Outcome::readOnly) {
            opened_();
        }
        return opening;
    }
    void close() override {
        sync_.writeOut();
        record_.close();
    }
    AttemptLog& attemptLog() override { return record_.attemptLog(); }
    CardQueue& cardQueue() override { return record_.cardQueue(); }
    RecordReports& reports() override { return record_.reports(); }
    SyncJournal& syncJournal() override { return record_.syncJournal(); }
    AcceptedAnswers& acceptedAnswers() override { return record_.acceptedAnswers(); }
    NewWords& newWords() override { return record_.newWords(); }

private:
    LearningRecord& record_;
    StudySync& sync_;
    std::function<void()> opened_;
};
