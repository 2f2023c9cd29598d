/*
 * Reads due cards a page at a time, and chosen cards by sentence, through the record's shared
 * statements.
 */
#include "platform/record/sqlite_card_queue.hpp"

int SqliteCardQueue::countDue(const Text& until) {
    return countFor(statements_.countDue.get(), until);
}

std::vector<Card> SqliteCardQueue::dueCards(const Text& until, const std::optional<QueuePlace>& after,
                                            int limit) {
    // Paging resumes after a queue place. limit is always bound last: at index 2 on the first
    // page, or at 4 after the place, with until at 1, due at 2 and sentence at 3.
    sqlite3_stmt* s = after ? statements_.selectDueAfter.get() : statements_.selectDueFirst.get();
    Rows rows(s);
    int index = 1;
    bind(s, index++, until);
    if (after) {
        bind(s, index++, after->due);
        bind(s, index++, after->sentence);
    }
    sqlite3_bind_int(s, index, limit);
    return allRows(rows, s, [](sqlite3_stmt* row) { return cardAt(row); });
}

std::vector<Card> SqliteCardQueue::cards(const std::vector<Utf8Text>& sentences) {
    std::vector<Card> found;
    // All lookups run under one Snapshot, held for the whole loop. Sentences without a card are
    // skipped, and a failed step returns an empty list.
    const Snapshot snapshot(statements_);
    sqlite3_stmt* s = statements_.selectCard.get();
    for (const Utf8Text& sentence : sentences) {
        Rows rows(s);
        bind(s, 1, sentence);
        if (rows.next()) {
            found.push_back(cardAt(s));
        } else if (!rows.complete()) {
            return {};
        }
    }
    return found;
}
