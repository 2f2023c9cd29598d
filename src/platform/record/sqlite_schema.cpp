/*
 * Creates the record's SQLite tables on a new record and adds what an older record lacks, using
 * SQL scripts held as constants. applySchema runs the scripts in a fixed order inside one
 * immediate transaction, and guards each one so that nothing already present is made twice. The
 * order is: the base tables; the running totals with their insert trigger; the sync columns and
 * tables; the acceptance column and tables; the new-words tables; and last the version stamp.
 * schemaUpToDate checks that stamp and also probes for the two added columns.
 */
#include "platform/record/sqlite_schema.hpp"

#include "platform/record/sqlite_statement.hpp"

#include <string>

namespace {

// Every statement here uses IF NOT EXISTS, so running it on a record that already has these tables
// and indexes changes nothing. The partial index holds only graded, right rows, keyed by sentence
// and then id, so the rows after a given id can be read in order.
constexpr const char* schema = R"sql(
CREATE TABLE IF NOT EXISTS attempt(id INTEGER PRIMARY KEY, at TEXT NOT NULL, chapter INTEGER,
    question INTEGER, sentence TEXT NOT NULL, typed TEXT NOT NULL, correct INTEGER NOT NULL,
    mode TEXT NOT NULL, seconds REAL, graded INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS attempt_by_sentence ON attempt(sentence);
CREATE TABLE IF NOT EXISTS card(sentence TEXT PRIMARY KEY, answer TEXT NOT NULL, prompt TEXT NOT NULL,
    chapter INTEGER, question INTEGER, due TEXT NOT NULL, stability REAL, difficulty REAL,
    state INTEGER NOT NULL, reps INTEGER NOT NULL, lapses INTEGER NOT NULL, last_review TEXT,
    learning_step INTEGER NOT NULL DEFAULT 0, elapsed_days INTEGER NOT NULL DEFAULT 0,
    scheduled_days INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS card_by_due ON card(due);
-- Added to records of the same version: a program that knows nothing of them reads on unharmed.
CREATE TABLE IF NOT EXISTS mastered(sentence TEXT PRIMARY KEY, at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS attempt_by_at ON attempt(at);
-- Each sentence's first-try right answers in the order kept, with their times: the mistakes book
-- reads those after a sentence's latest wrong answer here, never from the table.
CREATE INDEX IF NOT EXISTS attempt_right_by_sentence ON attempt(sentence, id, at)
    WHERE graded != 0 AND correct != 0;
)sql";

// Sums kept as each attempt is inserted, by whichever program inserts it, so that the record window
// reads a few rows rather than every attempt. Days are named by the clock of the program that kept
// the attempt. Made once, from the attempts kept before, with the trigger.
constexpr const char* totals = R"sql(
CREATE TABLE IF NOT EXISTS chapter_total(chapter INTEGER PRIMARY KEY, graded INTEGER NOT NULL,
    graded_right INTEGER NOT NULL, last_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS question_met(chapter INTEGER, question INTEGER,
    PRIMARY KEY(chapter, question)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS day_total(day TEXT PRIMARY KEY, answers INTEGER NOT NULL,
    graded INTEGER NOT NULL, graded_right INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS sentence_wrong(sentence TEXT PRIMARY KEY, times_wrong INTEGER NOT NULL,
    last_wrong_id INTEGER NOT NULL) WITHOUT ROWID;
INSERT INTO sentence_wrong SELECT sentence, count(*), max(id) FROM attempt WHERE correct = 0
    GROUP BY sentence;
INSERT INTO chapter_total SELECT chapter, sum(graded != 0), sum(graded != 0 AND correct != 0), max(at)
    FROM attempt GROUP BY chapter;
INSERT INTO question_met SELECT DISTINCT chapter, question FROM attempt;
-- A time SQLite cannot read has no day: left out rather than counted on a day called "".
INSERT INTO day_total SELECT date(at, 'localtime') AS day, count(*), sum(graded != 0),
    sum(graded != 0 AND correct != 0) FROM attempt WHERE day IS NOT NULL GROUP BY day;
CREATE TRIGGER attempt_totals AFTER INSERT ON attempt BEGIN
    INSERT INTO chapter_total VALUES(NEW.chapter, NEW.graded != 0, NEW.graded != 0 AND NEW.correct != 0, NEW.at)
        ON CONFLICT(chapter) DO UPDATE SET graded = graded + excluded.graded,
        graded_right = graded_right + excluded.graded_right, last_at = max(last_at, excluded.last_at);
    INSERT OR IGNORE INTO question_met VALUES(NEW.chapter, NEW.question);
    INSERT INTO day_total SELECT date(NEW.at, 'localtime'), 1, NEW.graded != 0,
        NEW.graded != 0 AND NEW.correct != 0 WHERE date(NEW.at, 'localtime') IS NOT NULL
        ON CONFLICT(day) DO UPDATE SET answers = answers + 1, graded = graded + excluded.graded,
        graded_right = graded_right + excluded.graded_right;
    INSERT INTO sentence_wrong SELECT NEW.sentence, 1, NEW.id WHERE NEW.correct = 0
        ON CONFLICT(sentence) DO UPDATE SET times_wrong = times_wrong + 1, last_wrong_id = excluded.last_wrong_id;
END;
)sql";

// What syncing between computers adds: each attempt's id, the computer it came from (none: this one)
// and its grade; the learner's choices as events; what syncing keeps.
constexpr const char* attemptSyncColumns = R"sql(
ALTER TABLE attempt ADD COLUMN uid TEXT;
ALTER TABLE attempt ADD COLUMN origin TEXT;
ALTER TABLE attempt ADD COLUMN rating INTEGER;
)sql";
// Rows kept by an older program have a NULL uid, and a unique index allows many NULLs, so this
// index can be made before any ids are given. Once ids exist, INSERT OR IGNORE of an attempt whose
// uid is already kept adds nothing. The partial index on origin serves the per-device max(at) and
// count that otherComputers reads.
constexpr const char* syncTables = R"sql(
CREATE UNIQUE INDEX IF NOT EXISTS attempt_by_uid ON attempt(uid);
CREATE INDEX IF NOT EXISTS attempt_by_origin ON attempt(origin, at) WHERE origin IS NOT NULL;
CREATE TABLE IF NOT EXISTS choice(id INTEGER PRIMARY KEY, uid TEXT NOT NULL UNIQUE, sentence TEXT NOT NULL,
    at TEXT NOT NULL, mastered INTEGER NOT NULL, origin TEXT);
CREATE INDEX IF NOT EXISTS choice_by_sentence ON choice(sentence);
CREATE TABLE IF NOT EXISTS sync_value(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS sync_file(file TEXT PRIMARY KEY, size INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS sync_chapter(hash TEXT PRIMARY KEY, chapter INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS sync_device(device TEXT PRIMARY KEY, name TEXT NOT NULL, written TEXT NOT NULL)
    WITHOUT ROWID;
)sql";

// The learner's own answers kept as right, as events, and the flag of a submission regraded for one.
// A regrading changes a kept attempt: its sums and the mistakes book follow it here.
constexpr const char* acceptanceColumn = R"sql(
ALTER TABLE attempt ADD COLUMN accepted_later INTEGER NOT NULL DEFAULT 0;
)sql";
// The trigger fires only when correct flips between zero and nonzero, and only graded attempts
// move the sums. For example, correct going 0→1 adds 1−0 = 1 to graded_right on that chapter and
// day. sentence_wrong is rebuilt for the sentence rather than adjusted, because its last_wrong_id
// may change. When no wrong attempt remains, the GROUP BY gives no row and the sentence drops out.
constexpr const char* acceptanceTables = R"sql(
CREATE TABLE IF NOT EXISTS acceptance(id INTEGER PRIMARY KEY, uid TEXT NOT NULL UNIQUE, sentence TEXT NOT NULL,
    answer TEXT NOT NULL, attempt TEXT NOT NULL, at TEXT NOT NULL, accepted INTEGER NOT NULL, origin TEXT);
CREATE INDEX IF NOT EXISTS acceptance_by_answer ON acceptance(sentence, answer, at);
CREATE TRIGGER IF NOT EXISTS attempt_regraded AFTER UPDATE OF correct ON attempt
WHEN (OLD.correct != 0) != (NEW.correct != 0) BEGIN
    UPDATE chapter_total SET graded_right = graded_right + (NEW.correct != 0) - (OLD.correct != 0)
        WHERE chapter = NEW.chapter AND NEW.graded != 0;
    UPDATE day_total SET graded_right = graded_right + (NEW.correct != 0) - (OLD.correct != 0)
        WHERE day = date(NEW.at, 'localtime') AND NEW.graded != 0;
    DELETE FROM sentence_wrong WHERE sentence = NEW.sentence;
    INSERT INTO sentence_wrong SELECT sentence, count(*), max(id) FROM attempt
        WHERE sentence = NEW.sentence AND correct = 0 GROUP BY sentence;
END;
)sql";

// The new-words book, as events.
constexpr const char* newWordTables = R"sql(
CREATE TABLE IF NOT EXISTS new_word(id INTEGER PRIMARY KEY, uid TEXT NOT NULL UNIQUE, word TEXT NOT NULL,
    sentence TEXT NOT NULL, at TEXT NOT NULL, added INTEGER NOT NULL, origin TEXT);
CREATE INDEX IF NOT EXISTS new_word_by_word ON new_word(word, at);
)sql";

bool hasColumn(sqlite3* db, const std::string& name) {
    return scalar(db, "SELECT 1 FROM pragma_table_info('attempt') WHERE name = '" + name + "'").has_value();
}

// uid comes from the sync upgrade and accepted_later from the acceptance upgrade. These columns do
// not raise schemaVersion, so a record stamped with the current version can still lack either one.
bool hasSyncColumns(sqlite3* db) {
    return hasColumn(db, "uid") && hasColumn(db, "accepted_later");
}

} // namespace

// In one transaction: two programs starting at once add what is missing once, and an older record
// gains all of it or nothing.
bool applySchema(sqlite3* db) {
    // Takes the write lock before any of the checks below, so the checks and the writes they
    // decide on see the same record.
    if (!execute(db, "BEGIN IMMEDIATE")) {
        return false;
    }
    // The totals script's CREATE TRIGGER has no IF NOT EXISTS, and its backfilling inserts would
    // clash with rows already kept. The trigger is made in that same script, so its presence shows
    // the script has already run, and the script is skipped.
    const bool totalsKept = scalar(db, "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND "
                                       "name = 'attempt_totals'")
                                .has_value();
    // The && chain stops at the first failing step. Each `hasColumn || execute` runs its ALTER
    // TABLE only when the column is missing, because ADD COLUMN fails on a column that exists. For
    // example, a record made before syncing lacks uid, so attemptSyncColumns runs, and then
    // syncTables adds its tables and indexes.
    if (execute(db, schema) && (totalsKept || execute(db, totals)) &&
        (hasColumn(db, "uid") || execute(db, attemptSyncColumns)) && execute(db, syncTables) &&
        (hasColumn(db, "accepted_later") || execute(db, acceptanceColumn)) && execute(db, acceptanceTables) &&
        execute(db, newWordTables) &&
        execute(db, ("PRAGMA user_version=" + std::to_string(schemaVersion)).c_str()) &&
        execute(db, "COMMIT")) {
        return true;
    }
    // The rollback undoes every step taken since BEGIN, the version stamp included. Its own result
    // is ignored, since false is returned either way.
    execute(db, "ROLLBACK");
    return false;
}

// Both conditions are needed: the version alone would accept a record of the same version that
// lacks the added columns.
bool schemaUpToDate(sqlite3* db) {
    return scalar(db, "PRAGMA user_version") == std::to_string(schemaVersion) && hasSyncColumns(db);
}
