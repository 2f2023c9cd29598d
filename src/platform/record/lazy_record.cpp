/*
 * Loads the record module on the first open, creating the record through the module's exported
 * factory. Until that succeeds, every part accessor returns the parts of unavailable_.
 */
#include "platform/record/lazy_record.hpp"

#include "core/text/codec.hpp"
#include "platform/record/record_module.hpp"

LazyRecord::LazyRecord(QString moduleFile, std::filesystem::path record)
    : module_(std::move(moduleFile)), path_(std::move(record)) {}

RecordOpening LazyRecord::open() {
    // A failed load leaves record_ empty, so each later open tries again.
    if (!record_) {
        if (const auto create =
                module_.resolve<CreateLearningRecord>(createLearningRecordSymbol, "Nothing is recorded")) {
            record_.reset(create(path_.c_str()));
        }
    }
    if (!record_) {
        // The unavailable outcome carries its message in GBK, through the codec.
        return {RecordOpening::Outcome::unavailable, {}, codec::gbk("学习记录模块无法加载")};
    }
    return record_->open();
}

// Does nothing when no record was ever created.
void LazyRecord::close() {
    if (record_) {
        record_->close();
    }
}

AttemptLog& LazyRecord::attemptLog() {
    return record_ ? record_->attemptLog() : unavailable_;
}

CardQueue& LazyRecord::cardQueue() {
    return record_ ? record_->cardQueue() : unavailable_;
}

RecordReports& LazyRecord::reports() {
    return record_ ? record_->reports() : unavailable_;
}

SyncJournal& LazyRecord::syncJournal() {
    return record_ ? record_->syncJournal() : unavailable_;
}

AcceptedAnswers& LazyRecord::acceptedAnswers() {
    return record_ ? record_->acceptedAnswers() : unavailable_;
}

NewWords& LazyRecord::newWords() {
    return record_ ? record_->newWords() : unavailable_;
}
