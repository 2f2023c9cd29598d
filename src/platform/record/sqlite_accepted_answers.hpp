#pragma once
// The learner's accepted answers on the record's database: acceptances and withdrawals are rows of
// their own, like the mastered marks' choices. An acceptance stands until a withdrawal of the same
// answer comes after it (by time, then id), so every computer holding the same events agrees, and
// the same answer accepted on two computers before they met regrades both submissions.
#include "core/record/accepted_answers.hpp"
#include "core/record/sync_events.hpp"
#include "platform/record/sqlite_card_replay.hpp"
#include "platform/record/sqlite_record_statements.hpp"

#include <memory>
#include <optional>

struct AcceptanceStatements;

class SqliteAcceptedAnswers final : public AcceptedAnswers {
public:
    // Nothing when the statements cannot be prepared.
    static std::unique_ptr<SqliteAcceptedAnswers> on(sqlite3* db, RecordStatements& record,
                                                     SqliteCardReplay& replay);
    SqliteAcceptedAnswers(RecordStatements& record, SqliteCardReplay& replay,
                          std::unique_ptr<AcceptanceStatements> statements);
    ~SqliteAcceptedAnswers() override;

    std::vector<Utf8Text> acceptedFor(const Utf8Text& sentence) override;
    std::vector<AcceptedAnswer> all() override;
    bool accept(const Utf8Text& sentence, const Utf8Text& answer, const Text& at) override;
    bool withdraw(const Utf8Text& sentence, const Utf8Text& answer, const Text& at) override;

    // Another computer's event; whether it was new (false too when it could not be kept: see
    // `failed`).
    bool add(const Text& origin, const AnswerAcceptance& acceptance, bool& failed);
    // The sentence's attempts graded as its events say now: whether any changed; nothing on
    // failure. The card is not replayed.
    std::optional<bool> regrade(const Utf8Text& sentence);

private:
    bool keep(const Utf8Text& sentence, const Utf8Text& answer, const Text& at, bool accepted);

    RecordStatements& record_;
    SqliteCardReplay& replay_;
    std::unique_ptr<AcceptanceStatements> s_;
};
