#include "platform/record/lazy_record.hpp"

#include "core/text/codec.hpp"
#include "platform/record/record_module.hpp"

LazyRecord::LazyRecord(QString moduleFile, std::filesystem::path record)
    : module_(std::move(moduleFile)), path_(std::move(record)) {}

RecordOpening LazyRecord::open() {
    if (!record_) {
        if (const auto create =
                module_.resolve<CreateLearningRecord>(createLearningRecordSymbol, "Nothing is recorded")) {
            record_.reset(create(path_.c_str()));
        }
    }
    if (!record_) {
        return {RecordOpening::Outcome::unavailable, {}, codec::gbk("学习记录模块无法加载")};
    }
    return record_->open();
}

std::optional<Card> LazyRecord::card(const Text& sentence) {
    return record_ ? record_->card(sentence) : std::nullopt;
}

std::vector<Attempt> LazyRecord::gradedAttempts(const Text& sentence) {
    return record_ ? record_->gradedAttempts(sentence) : std::vector<Attempt>();
}

bool LazyRecord::keep(const Attempt& attempt, const std::optional<Card>& graded) {
    return record_ && record_->keep(attempt, graded);
}
