/*
 * The attempt log borrows the open record's statements by reference, so those statements must
 * outlive it.
 */
#pragma once
// The attempt log on the record's database.
#include "core/record/attempt_log.hpp"
#include "platform/record/sqlite_record_statements.hpp"

class SqliteAttemptLog final : public AttemptLog {
public:
    explicit SqliteAttemptLog(RecordStatements& statements) : statements_(statements) {}

    std::optional<Card> card(const Utf8Text& sentence) override;
    std::vector<Attempt> gradedAttempts(const Utf8Text& sentence) override;
    bool keep(const Attempt& attempt, const std::optional<Card>& graded) override;
    std::vector<AnswerTime> recentAnswerTimes(int limit) override;

private:
    RecordStatements& statements_;
};
