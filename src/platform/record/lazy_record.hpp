#pragma once
// The learning record in its module, opened when the record is opened; without the module nothing
// is recorded, and the trainer says so once.
#include "core/record/learning_record.hpp"
#include "core/record/unavailable_record.hpp"
#include "platform/services/module_file.hpp"

#include <filesystem>
#include <memory>

class LazyRecord final : public LearningRecord {
public:
    // `moduleFile`: the module's path without its platform suffix; `record`: the record's file.
    LazyRecord(QString moduleFile, std::filesystem::path record);

    RecordOpening open() override;
    void close() override;
    // The loaded record's parts; before it is loaded, or without the module, parts that keep nothing.
    AttemptLog& attemptLog() override;
    CardQueue& cardQueue() override;
    RecordReports& reports() override;
    SyncJournal& syncJournal() override;
    AcceptedAnswers& acceptedAnswers() override;
    NewWords& newWords() override;

private:
    // The record goes before the module whose code it is.
    ModuleFile module_;
    std::filesystem::path path_;
    std::unique_ptr<LearningRecord> record_;
    UnavailableRecord unavailable_;
};
