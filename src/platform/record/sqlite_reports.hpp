#pragma once
// The reports on the record's database: the mistakes book and the totals are answered by queries
// over its indexes and sums, never by reading every attempt.
#include "core/record/record_reports.hpp"
#include "platform/record/sqlite_record_statements.hpp"

class SqliteReports final : public RecordReports {
public:
    explicit SqliteReports(RecordStatements& statements) : statements_(statements) {}

    std::vector<MistakeEntry> mistakes() override;
    bool markMastered(const std::vector<Utf8Text>& sentences, const Text& at) override;
    bool unmarkMastered(const std::vector<Utf8Text>& sentences) override;
    std::vector<ChapterTotals> chapterTotals() override;
    std::vector<DayTotals> dailyTotals(const Text& since) override;
    int dueBefore(const Text& before) override;
    bool forEachAttempt(const std::function<bool(const Attempt&)>& visit) override;

private:
    RecordStatements& statements_;
};
