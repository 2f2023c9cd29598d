/*
 * Rebuilds a sentence's card from its graded attempts. The attempts are read, replaySchedule turns
 * them into a schedule using scheduler_, and the schedule is written onto the existing card or
 * onto one built from a shared attempt.
 */
#include "platform/record/sqlite_card_replay.hpp"

#include "core/record/card_replay.hpp"
#include "core/record/card_schedule.hpp"

std::unique_ptr<SqliteCardReplay> SqliteCardReplay::on(sqlite3* db, RecordStatements& record) {
    Statement gradedOf =
        prepared(db, "SELECT coalesce(uid, ''), at, coalesce(rating, 0), correct FROM attempt "
                     "WHERE sentence = ? AND graded != 0");
    // No replay object when the statement cannot be prepared.
    return gradedOf ? std::make_unique<SqliteCardReplay>(record, std::move(gradedOf)) : nullptr;
}

SqliteCardReplay::SqliteCardReplay(RecordStatements& record, Statement gradedOf)
    : record_(record), gradedOf_(std::move(gradedOf)) {}

// Returns false only when reading the attempts or upserting the card fails. When there is no
// schedule, or no card and no `latest`, nothing is written and the result is true.
bool SqliteCardReplay::replay(const Utf8Text& sentence, const SharedAttempt* latest) {
    std::vector<GradedAttempt> graded;
    {
        sqlite3_stmt* s = gradedOf_.get();
        Rows rows(s);
        bind(s, 1, sentence);
        while (rows.next()) {
            Attempt attempt;
            // Only rating and correct are filled in, which is as much as ratingOf reads. Attempts
            // without a uid pass ''.
            attempt.rating = sqlite3_column_int(s, 2);
            attempt.correct = sqlite3_column_int(s, 3) != 0;
            graded.push_back(GradedAttempt{column<Text>(s, 0), column<Text>(s, 1), ratingOf(attempt)});
        }
        if (!rows.complete()) {
            return false;
        }
    }
    const std::optional<CardSchedule> schedule = replaySchedule(std::move(graded), scheduler_);
    if (!schedule) {
        return true;
    }
    Card card;
    {
        sqlite3_stmt* s = record_.selectCard.get();
        Rows rows(s);
        bind(s, 1, sentence);
        if (rows.next()) {
            card = cardAt(s);
        } else if (latest == nullptr) {
            return true;
        } else {
            // Met first on another computer: its texts as that computer's latest attempt gave them.
            card.sentence = sentence;
            // An empty answer falls back to the sentence, as the accepted answers' listing does.
            card.answer = latest->answer.empty() ? sentence : latest->answer;
            card.prompt = latest->prompt;
            card.chapter = latest->attempt.chapter;
            card.question = latest->attempt.question;
        }
    }
    setSchedule(card, *schedule);
    return upsertCard(record_, card);
}
