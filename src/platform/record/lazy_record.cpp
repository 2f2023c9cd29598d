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

void LazyRecord::close() {
    if (record_) {
        record_->close();
    }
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

std::vector<Card> LazyRecord::dueCards(const Text& until) {
    return record_ ? record_->dueCards(until) : std::vector<Card>();
}

int LazyRecord::dueCount(const Text& before) {
    return record_ ? record_->dueCount(before) : 0;
}

std::vector<Card> LazyRecord::cards(const std::vector<Text>& sentences) {
    return record_ ? record_->cards(sentences) : std::vector<Card>();
}

std::vector<SentenceHistory> LazyRecord::mistakeHistories() {
    return record_ ? record_->mistakeHistories() : std::vector<SentenceHistory>();
}

bool LazyRecord::markMastered(const std::vector<Text>& sentences, const Text& at) {
    return record_ && record_->markMastered(sentences, at);
}

bool LazyRecord::unmarkMastered(const std::vector<Text>& sentences) {
    return record_ && record_->unmarkMastered(sentences);
}

std::vector<ChapterTotals> LazyRecord::chapterTotals() {
    return record_ ? record_->chapterTotals() : std::vector<ChapterTotals>();
}

std::vector<DayTotals> LazyRecord::dailyTotals(const Text& since) {
    return record_ ? record_->dailyTotals(since) : std::vector<DayTotals>();
}

bool LazyRecord::forEachAttempt(const std::function<bool(const Attempt&)>& visit) {
    return record_ && record_->forEachAttempt(visit);
}
