/*
 * Prepares once every statement the record uses, into one RecordStatements that all parts share,
 * and maps cards and attempts to and from parameters and columns. Writes go through inTransaction,
 * whose failure sets changeFailed, so the file is not stamped as checked on close. A Snapshot
 * groups several reads under one read transaction for its life. The column lists below fix the
 * order that upsertCard, cardAt and attemptAt count by.
 */
#include "platform/record/sqlite_record_statements.hpp"

namespace {

// Parameters 1 to 15 of upsertCard and offsets 0 to 14 of cardAt follow this order; reordering it
// means changing both.
constexpr const char* cardColumns = "sentence, answer, prompt, chapter, question, due, stability, "
                                    "difficulty, state, reps, lapses, last_review, learning_step, "
                                    "elapsed_days, scheduled_days";
// A rating kept as NULL reads as 0, the value that bindAttempt writes as NULL.
constexpr const char* attemptColumns =
    "at, chapter, question, sentence, typed, correct, mode, seconds, graded, coalesce(rating, 0)";

// In the order of the due cards: by due time, then by sentence. On the index on due, which leaves
// only cards due at the same time to sort.
constexpr const char* dueOrder = " ORDER BY due, sentence LIMIT ?";

// A sentence is in the mistakes book when it has a wrong attempt and a card, unless marked mastered
// since its latest wrong attempt or answered right at the first try on two local days since. The
// sums name each sentence's latest wrong attempt, and the index of first-try right answers holds
// those after it in the order kept, so no other attempt is read.
constexpr const char* mistakes = R"sql(
SELECT card.sentence, card.prompt, card.answer, w.times_wrong, wrong.typed,
    (SELECT seen.at FROM attempt seen WHERE seen.sentence = w.sentence ORDER BY seen.id DESC LIMIT 1)
        AS last_seen
FROM sentence_wrong w JOIN card ON card.sentence = w.sentence
    JOIN attempt wrong ON wrong.id = w.last_wrong_id LEFT JOIN mastered ON mastered.sentence = w.sentence
WHERE (mastered.at IS NULL OR wrong.at > mastered.at)
    AND (SELECT count(DISTINCT date(later.at, 'localtime')) FROM attempt later INDEXED BY attempt_right_by_sentence
         WHERE later.sentence = w.sentence AND later.id > w.last_wrong_id AND later.graded != 0
             AND later.correct != 0) < 2
ORDER BY last_seen DESC, card.sentence
)sql";

} // namespace

// BEGIN IMMEDIATE takes the write lock before the change runs, so another trainer's write makes it
// wait under the busy timeout at the start rather than fail halfway. If BEGIN itself fails,
// nothing ran and changeFailed is left as it was.
bool RecordStatements::inTransaction(const std::function<bool()>& change) {
    if (!run(begin.get())) {
        return false;
    }
    // COMMIT is run only when the change returned true.
    if (change() && run(commit.get())) {
        return true;
    }
    run(rollback.get());
    // Closing reads this flag and then leaves the file unstamped, so the next opening runs the
    // full check.
    changeFailed = true;
    return false;
}

std::unique_ptr<RecordStatements> prepareStatements(sqlite3* db) {
    // Made strings so the column lists can be joined with +.
    const std::string cards = cardColumns;
    const std::string attempts = attemptColumns;
    // The statements follow the order of RecordStatements' fields, which this aggregate
    // initialization fills one by one. selectDueAfter takes the due limit, then the last (due,
    // sentence) already read, then a count, so each page starts where the previous one ended. On
    // an empty attempt table max(id) is NULL, so selectAnswerTimes finds no row.
    auto s = std::make_unique<RecordStatements>(RecordStatements{
        prepared(db, "BEGIN IMMEDIATE"),
        prepared(db, "BEGIN"),
        prepared(db, "COMMIT"),
        prepared(db, "ROLLBACK"),
        // Each attempt gets an id of its own, which it keeps on every computer.
        prepared(
            db, "INSERT INTO attempt(at, chapter, question, sentence, typed, correct, mode, seconds, graded, "
                "rating, uid) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, lower(hex(randomblob(16))))"),
        prepared(db,
                 "INSERT INTO card(" + cards +
                     ") VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                     "ON CONFLICT(sentence) DO UPDATE SET answer=excluded.answer, prompt=excluded.prompt, "
                     "chapter=excluded.chapter, question=excluded.question, due=excluded.due, "
                     "stability=excluded.stability, difficulty=excluded.difficulty, state=excluded.state, "
                     "reps=excluded.reps, lapses=excluded.lapses, last_review=excluded.last_review, "
                     "learning_step=excluded.learning_step, elapsed_days=excluded.elapsed_days, "
                     "scheduled_days=excluded.scheduled_days"),
        prepared(db, "SELECT " + cards + " FROM card WHERE sentence = ?"),
        prepared(db, "SELECT " + attempts + " FROM attempt WHERE sentence = ? AND graded = 1 ORDER BY id"),
        // From the newest back, among the last 20,000 attempts: a bounded read of a record of any size.
        prepared(db,
                 "SELECT length(sentence), seconds FROM attempt WHERE id > (SELECT max(id) FROM attempt) - "
                 "20000 AND graded != 0 AND correct != 0 AND seconds IS NOT NULL ORDER BY id DESC LIMIT ?"),
        prepared(db, "SELECT count(*) FROM card WHERE due <= ?"),
        prepared(db, "SELECT " + cards + " FROM card WHERE due <= ?" + dueOrder),
        prepared(db, "SELECT " + cards + " FROM card WHERE due <= ? AND (due, sentence) > (?, ?)" + dueOrder),
        prepared(db, mistakes),
        prepared(db, "INSERT INTO mastered(sentence, at) VALUES(?, ?) "
                     "ON CONFLICT(sentence) DO UPDATE SET at = excluded.at"),
        prepared(db, "DELETE FROM mastered WHERE sentence = ?"),
        // Kept as events too, for the learner's other computers; an undo is timed by SQLite's clock.
        prepared(db, "INSERT INTO choice(uid, sentence, at, mastered) VALUES(lower(hex(randomblob(16))), ?, "
                     "coalesce(?, strftime('%Y-%m-%dT%H:%M:%fZ', 'now')), ?)"),
        prepared(db, "SELECT chapter, (SELECT count(*) FROM question_met q WHERE q.chapter = t.chapter), "
                     "graded, graded_right, last_at FROM chapter_total t ORDER BY chapter"),
        prepared(db, "SELECT day, answers, graded, graded_right FROM day_total "
                     "WHERE day >= date(?, 'localtime') ORDER BY day"),
        prepared(db, "SELECT count(*) FROM card WHERE due < ?"),
        prepared(db, "SELECT " + attempts + " FROM attempt ORDER BY id"),
    });
    // The list names every field, so one statement that failed to prepare makes the whole set
    // nothing.
    for (const Statement* statement : {&s->begin,          &s->beginRead,       &s->commit,
                                       &s->rollback,       &s->insertAttempt,   &s->upsertCard,
                                       &s->selectCard,     &s->selectGraded,    &s->selectAnswerTimes,
                                       &s->countDue,       &s->selectDueFirst,  &s->selectDueAfter,
                                       &s->selectMistakes, &s->upsertMastered,  &s->deleteMastered,
                                       &s->insertChoice,   &s->totalsByChapter, &s->totalsByDay,
                                       &s->countDueBefore, &s->selectAttempts}) {
        if (!*statement) {
            return nullptr;
        }
    }
    return s;
}

// Rating 0 is written as NULL, so a rating of 3 is stored as 3 and none as NULL; attemptColumns
// reads NULL back as 0.
void bindAttempt(sqlite3_stmt* s, const Attempt& attempt) {
    bind(s, 1, attempt.at);
    sqlite3_bind_int(s, 2, attempt.chapter);
    sqlite3_bind_int(s, 3, attempt.question);
    bind(s, 4, attempt.sentence);
    bind(s, 5, attempt.typed);
    // Booleans are stored as 1 or 0, and the queries test them with != 0.
    sqlite3_bind_int(s, 6, attempt.correct ? 1 : 0);
    bind(s, 7, attempt.mode);
    sqlite3_bind_double(s, 8, attempt.seconds);
    sqlite3_bind_int(s, 9, attempt.graded ? 1 : 0);
    if (attempt.rating != 0) {
        sqlite3_bind_int(s, 10, attempt.rating);
    } else {
        sqlite3_bind_null(s, 10);
    }
}

// Opens no transaction of its own, so the caller decides what it is grouped with.
bool insertAttempt(RecordStatements& statements, const Attempt& attempt) {
    sqlite3_stmt* a = statements.insertAttempt.get();
    bindAttempt(a, attempt);
    return run(a);
}

// When a card is already kept for the sentence, every other column is replaced by the new values,
// so the card is written whole each time.
bool upsertCard(RecordStatements& statements, const Card& card) {
    sqlite3_stmt* c = statements.upsertCard.get();
    bind(c, 1, card.sentence);
    bind(c, 2, card.answer);
    bind(c, 3, card.prompt);
    sqlite3_bind_int(c, 4, card.chapter);
    sqlite3_bind_int(c, 5, card.question);
    bind(c, 6, card.due);
    sqlite3_bind_double(c, 7, card.stability);
    sqlite3_bind_double(c, 8, card.difficulty);
    sqlite3_bind_int(c, 9, card.state);
    sqlite3_bind_int(c, 10, card.reps);
    sqlite3_bind_int(c, 11, card.lapses);
    bind(c, 12, card.lastReview);
    sqlite3_bind_int(c, 13, card.learningStep);
    sqlite3_bind_int(c, 14, card.elapsedDays);
    sqlite3_bind_int(c, 15, card.scheduledDays);
    return run(c);
}

// Offsets follow cardColumns: sentence at first, answer at first + 1, prompt at first + 2, and so
// on to scheduled_days at first + 14.
Card cardAt(sqlite3_stmt* s, int first) {
    return Card{column<Utf8Text>(s, first),          column<Utf8Text>(s, first + 1),
                column<Utf8Text>(s, first + 2),      sqlite3_column_int(s, first + 3),
                sqlite3_column_int(s, first + 4),    column<Text>(s, first + 5),
                sqlite3_column_double(s, first + 6), sqlite3_column_double(s, first + 7),
                sqlite3_column_int(s, first + 8),    sqlite3_column_int(s, first + 9),
                sqlite3_column_int(s, first + 10),   column<Text>(s, first + 11),
                sqlite3_column_int(s, first + 12),   sqlite3_column_int(s, first + 13),
                sqlite3_column_int(s, first + 14)};
}

// Offsets follow attemptColumns; first + 9 is the rating, 0 when none was kept.
Attempt attemptAt(sqlite3_stmt* s, int first) {
    return Attempt{column<Text>(s, first),
                   sqlite3_column_int(s, first + 1),
                   sqlite3_column_int(s, first + 2),
                   column<Utf8Text>(s, first + 3),
                   column<Utf8Text>(s, first + 4),
                   sqlite3_column_int(s, first + 5) != 0,
                   column<Text>(s, first + 6),
                   sqlite3_column_double(s, first + 7),
                   sqlite3_column_int(s, first + 8) != 0,
                   sqlite3_column_int(s, first + 9)};
}

// beginRead is a plain BEGIN: in WAL mode the snapshot is fixed by the first read after it and
// stays fixed until the destructor ends the transaction. began_ keeps the destructor from ending a
// transaction that never started.
Snapshot::Snapshot(RecordStatements& statements)
    : statements_(statements), began_(run(statements.beginRead.get())) {}

Snapshot::~Snapshot() {
    // When COMMIT fails, ROLLBACK keeps the connection from being left inside the read
    // transaction.
    if (began_ && !run(statements_.commit.get())) {
        run(statements_.rollback.get());
    }
}
