/*
 * The card queue borrows the open record's statements by reference, so those statements must
 * outlive it.
 */
#pragma once
// The card queue on the record's database.
#include "core/record/card_queue.hpp"
#include "platform/record/sqlite_record_statements.hpp"

class SqliteCardQueue final : public CardQueue {
public:
    explicit SqliteCardQueue(RecordStatements& statements) : statements_(statements) {}

    int countDue(const Text& until) override;
    std::vector<Card> dueCards(const Text& until, const std::optional<QueuePlace>& after, int limit) override;
    std::vector<Card> cards(const std::vector<Utf8Text>& sentences) override;

private:
    RecordStatements& statements_;
};
