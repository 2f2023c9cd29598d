#pragma once
// The learning record in its module, opened when the record is opened; without the module nothing
// is recorded, and the trainer says so once.
#include "core/record/learning_record.hpp"
#include "platform/services/module_file.hpp"

#include <filesystem>
#include <memory>

class LazyRecord final : public LearningRecord {
public:
    // `moduleFile`: the module's path without its platform suffix; `record`: the record's file.
    LazyRecord(QString moduleFile, std::filesystem::path record);

    RecordOpening open() override;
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
    // The record goes before the module whose code it is.
    ModuleFile module_;
    std::filesystem::path path_;
    std::unique_ptr<LearningRecord> record_;
};
