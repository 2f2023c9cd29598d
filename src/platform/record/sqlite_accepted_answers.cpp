/*
 * Keeps accepted answers as event rows. accept and withdraw insert an event, regrade the
 * sentence's attempts and replay its card, all in one transaction. add only inserts another
 * computer's event, and regrade is a call of its own. What stands is always computed from the
 * events by the `standing` condition.
 */
#include "platform/record/sqlite_accepted_answers.hpp"

#include "core/record/fsrs.hpp"

// The seven prepared statements, owned through s_ and rebound on every call.
struct AcceptanceStatements {
    Statement giveIds, keep, add, regradeRight, regradeWrong, acceptedFor, all;
};

namespace {

// The acceptance `e` stands: no withdrawal of its answer to its sentence came after it (by time, then
// id).
constexpr const char* standing =
    " e.accepted != 0 AND NOT EXISTS (SELECT 1 FROM acceptance w WHERE w.sentence = e.sentence AND "
    "w.answer = e.answer AND w.accepted = 0 AND (w.at, w.uid) > (e.at, e.uid)) ";

// The submissions that standing acceptances regraded.
const std::string regradedNow =
    std::string("(SELECT e.attempt FROM acceptance e WHERE e.sentence = ?1 AND") + standing + ")";

} // namespace

std::unique_ptr<SqliteAcceptedAnswers> SqliteAcceptedAnswers::on(sqlite3* db, RecordStatements& record,
                                                                 SqliteCardReplay& replay) {
    // An acceptance names the newest wrong, non-retype attempt typed exactly as the answer, or ''
    // when there is none; a withdrawal names nothing. regradeRight marks as right the wrong
    // attempts named by standing acceptances, and sets accepted_later. regradeWrong reverts only
    // the attempts with accepted_later whose acceptance no longer stands. Each of them rates an
    // attempt only when it was graded, and leaves the rating null otherwise.
    auto s = std::make_unique<AcceptanceStatements>(AcceptanceStatements{
        // Attempts kept by an older program have no id yet, and an acceptance names its attempt by it.
        prepared(db,
                 "UPDATE attempt SET uid = lower(hex(randomblob(16))) WHERE sentence = ? AND uid IS NULL"),
        prepared(db, "INSERT INTO acceptance(uid, sentence, answer, attempt, at, accepted) "
                     "VALUES(lower(hex(randomblob(16))), ?1, ?2, CASE WHEN ?4 != 0 THEN coalesce((SELECT uid "
                     "FROM attempt WHERE sentence = ?1 AND typed = ?2 AND correct = 0 AND mode != 'retype' "
                     "ORDER BY id DESC LIMIT 1), '') ELSE '' END, ?3, ?4)"),
        prepared(db, "INSERT OR IGNORE INTO acceptance(uid, sentence, answer, attempt, at, accepted, origin) "
                     "VALUES(?, ?, ?, ?, ?, ?, ?)"),
        prepared(db, "UPDATE attempt SET correct = 1, rating = CASE WHEN graded != 0 THEN ?2 END, "
                     "accepted_later = 1 WHERE sentence = ?1 AND correct = 0 AND uid IN " +
                         regradedNow),
        prepared(db, "UPDATE attempt SET correct = 0, rating = CASE WHEN graded != 0 THEN ?2 END, "
                     "accepted_later = 0 WHERE sentence = ?1 AND accepted_later != 0 AND uid NOT IN " +
                         regradedNow),
        prepared(db, std::string("SELECT e.answer FROM acceptance e WHERE e.sentence = ? AND") + standing +
                         "GROUP BY e.answer ORDER BY min(e.at), e.answer"),
        prepared(db, std::string("SELECT e.sentence, e.answer, max(e.at) AS latest, coalesce(c.prompt, ''), "
                                 "coalesce(c.answer, e.sentence) FROM acceptance e LEFT JOIN card c ON "
                                 "c.sentence = e.sentence WHERE") +
                         standing +
                         "GROUP BY e.sentence, e.answer ORDER BY latest DESC, e.sentence, e.answer"),
    });
    // If any statement failed to prepare, there is no object; the prepared ones are released with
    // s.
    for (const Statement* statement :
         {&s->giveIds, &s->keep, &s->add, &s->regradeRight, &s->regradeWrong, &s->acceptedFor, &s->all}) {
        if (!*statement) {
            return nullptr;
        }
    }
    return std::make_unique<SqliteAcceptedAnswers>(record, replay, std::move(s));
}

SqliteAcceptedAnswers::SqliteAcceptedAnswers(RecordStatements& record, SqliteCardReplay& replay,
                                             std::unique_ptr<AcceptanceStatements> statements)
    : record_(record), replay_(replay), s_(std::move(statements)) {}

SqliteAcceptedAnswers::~SqliteAcceptedAnswers() = default;

// One row per standing answer, ordered by its earliest standing acceptance, then by the answer's
// text.
std::vector<Utf8Text> SqliteAcceptedAnswers::acceptedFor(const Utf8Text& sentence) {
    sqlite3_stmt* s = s_->acceptedFor.get();
    Rows rows(s);
    bind(s, 1, sentence);
    return allRows(rows, s, [](sqlite3_stmt* row) { return column<Utf8Text>(row, 0); });
}

// Rows give the sentence, the answer and its latest standing time, then the card's prompt and
// answer. Without a card they give '' and the sentence.
std::vector<AcceptedAnswer> SqliteAcceptedAnswers::all() {
    sqlite3_stmt* s = s_->all.get();
    Rows rows(s);
    return allRows(rows, s, [](sqlite3_stmt* row) {
        return AcceptedAnswer{column<Utf8Text>(row, 0), column<Utf8Text>(row, 1), column<Text>(row, 2),
                              column<Utf8Text>(row, 3), column<Utf8Text>(row, 4)};
    });
}

bool SqliteAcceptedAnswers::accept(const Utf8Text& sentence, const Utf8Text& answer, const Text& at) {
    return keep(sentence, answer, at, true);
}

bool SqliteAcceptedAnswers::withdraw(const Utf8Text& sentence, const Utf8Text& answer, const Text& at) {
    return keep(sentence, answer, at, false);
}

// giveIds must run before the insert, whose subquery finds the attempt only by its uid. regrade
// must run before replay, so that the card is rebuilt from the new grades. The && chain stops at
// the first failure, and that false is returned by the transaction callback. Regrading that
// changes nothing still counts as success.
bool SqliteAcceptedAnswers::keep(const Utf8Text& sentence, const Utf8Text& answer, const Text& at,
                                 bool accepted) {
    return record_.inTransaction([&] {
        sqlite3_stmt* ids = s_->giveIds.get();
        bind(ids, 1, sentence);
        sqlite3_stmt* k = s_->keep.get();
        bind(k, 1, sentence);
        bind(k, 2, answer);
        bind(k, 3, at);
        sqlite3_bind_int(k, 4, accepted ? 1 : 0);
        return run(ids) && run(k) && regrade(sentence).has_value() && replay_.replay(sentence);
    });
}

// INSERT OR IGNORE makes an event already held change no row. That case returns false with
// `failed` false; a failed step sets `failed`.
bool SqliteAcceptedAnswers::add(const Text& origin, const AnswerAcceptance& acceptance, bool& failed) {
    sqlite3_stmt* s = s_->add.get();
    bind(s, 1, acceptance.id);
    bind(s, 2, acceptance.sentence);
    bind(s, 3, acceptance.answer);
    bind(s, 4, acceptance.attempt);
    bind(s, 5, acceptance.at);
    sqlite3_bind_int(s, 6, acceptance.accepted ? 1 : 0);
    bind(s, 7, origin);
    failed = !run(s);
    return !failed && sqlite3_changes(sqlite3_db_handle(s)) > 0;
}

// Binds good for regradeRight and again for regradeWrong. For example, after a withdrawal the
// attempt drops out of regradedNow, regradeWrong sets correct to 0 and rates it again, so changed
// becomes 1 and the result is true.
std::optional<bool> SqliteAcceptedAnswers::regrade(const Utf8Text& sentence) {
    int changed = 0;
    for (const auto& [statement, rating] : {std::pair{s_->regradeRight.get(), Rating::good},
                                            std::pair{s_->regradeWrong.get(), Rating::again}}) {
        bind(statement, 1, sentence);
        sqlite3_bind_int(statement, 2, static_cast<int>(rating));
        if (!run(statement)) {
            return std::nullopt;
        }
        changed += sqlite3_changes(sqlite3_db_handle(statement));
    }
    return changed > 0;
}
