#include "platform/record/sqlite_record.hpp"

#include "core/text/codec.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sqlite3.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>

namespace {

// Raised when the record's own tables change, so that an older program refuses a newer record.
constexpr int schemaVersion = 1;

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
)sql";

// Sums kept as each attempt is inserted, by whichever program inserts it, so that the record window
// reads a few rows rather than every attempt. Days are named by the clock of the program that kept
// the attempt. Made once, from the attempts kept before, in the transaction that adds the trigger.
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

constexpr const char* cardColumns = "sentence, answer, prompt, chapter, question, due, stability, "
                                    "difficulty, state, reps, lapses, last_review, learning_step, "
                                    "elapsed_days, scheduled_days";
constexpr const char* attemptColumns =
    "at, chapter, question, sentence, typed, correct, mode, seconds, graded";

// "a, b" with each column named from `table`: "t.a, t.b".
std::string prefixed(const std::string& table, std::string_view columns) {
    std::string named = table;
    for (const char c : columns) {
        named += c;
        if (c == ' ') {
            named += table;
        }
    }
    return named;
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement prepared(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
}

void bind(sqlite3_stmt* s, int index, const Text& text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

Text column(sqlite3_stmt* s, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, index));
    return text != nullptr ? Text(text, static_cast<std::size_t>(sqlite3_column_bytes(s, index))) : Text();
}

// Runs a statement that returns nothing; false on failure.
bool run(sqlite3_stmt* s) {
    const int result = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return result == SQLITE_DONE;
}

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A query's rows; the statement is left ready for its next use however the reading ends.
class Rows {
public:
    explicit Rows(sqlite3_stmt* s) : s_(s) {}
    ~Rows() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    bool next() {
        result_ = sqlite3_step(s_);
        return result_ == SQLITE_ROW;
    }
    // Every row was read, rather than an error ending them.
    bool complete() const { return result_ == SQLITE_DONE; }

private:
    sqlite3_stmt* s_;
    int result_ = SQLITE_OK;
};

// Every row of the bound statement `s`, each made by `make`. A list read only in part would look
// complete: rows that end in an error give nothing.
template <typename Make> auto allRows(Rows& rows, sqlite3_stmt* s, Make make) {
    std::vector<decltype(make(s))> found;
    while (rows.next()) {
        found.push_back(make(s));
    }
    if (!rows.complete()) {
        found.clear();
    }
    return found;
}

// Reads of several queries from one state of the file, whatever another trainer writes meanwhile.
class Snapshot {
public:
    Snapshot(sqlite3_stmt* begin, sqlite3_stmt* commit, sqlite3_stmt* rollback)
        : commit_(commit), rollback_(rollback), began_(run(begin)) {}
    ~Snapshot() {
        if (began_ && !run(commit_)) {
            run(rollback_);
        }
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

private:
    sqlite3_stmt* commit_;
    sqlite3_stmt* rollback_;
    bool began_;
};

// From `cardColumns` at `first`.
Card cardAt(sqlite3_stmt* s, int first) {
    return Card{column(s, first),
                column(s, first + 1),
                column(s, first + 2),
                sqlite3_column_int(s, first + 3),
                sqlite3_column_int(s, first + 4),
                column(s, first + 5),
                sqlite3_column_double(s, first + 6),
                sqlite3_column_double(s, first + 7),
                sqlite3_column_int(s, first + 8),
                sqlite3_column_int(s, first + 9),
                sqlite3_column_int(s, first + 10),
                column(s, first + 11),
                sqlite3_column_int(s, first + 12),
                sqlite3_column_int(s, first + 13),
                sqlite3_column_int(s, first + 14)};
}

// From `attemptColumns`.
Attempt attemptAt(sqlite3_stmt* s, int first = 0) {
    return Attempt{column(s, first),
                   sqlite3_column_int(s, first + 1),
                   sqlite3_column_int(s, first + 2),
                   column(s, first + 3),
                   column(s, first + 4),
                   sqlite3_column_int(s, first + 5) != 0,
                   column(s, first + 6),
                   sqlite3_column_double(s, first + 7),
                   sqlite3_column_int(s, first + 8) != 0};
}

// The single value of a query, or nothing.
std::optional<Text> scalar(sqlite3* db, const std::string& sql) {
    const Statement s = prepared(db, sql);
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    return column(s.get(), 0);
}

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

// The file and the journal files beside it move together: a journal left behind would be played
// into the new record.
// Adds the sums to a record that has none yet; two programs starting at once add them once.
bool addTotals(sqlite3* db) {
    if (!execute(db, "BEGIN IMMEDIATE")) {
        return false;
    }
    const bool present = scalar(db, "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND "
                                    "name = 'attempt_totals'")
                             .has_value();
    if ((present || execute(db, totals)) && execute(db, "COMMIT")) {
        return true;
    }
    execute(db, "ROLLBACK");
    return false;
}

std::filesystem::path withSuffix(std::filesystem::path path, const char* suffix) {
    path += suffix;
    return path;
}

// The record's size and modification time, as the stamp of a checked record holds them.
std::optional<std::string> fileState(const std::filesystem::path& path) {
    struct stat state {};
    if (::stat(path.c_str(), &state) != 0) {
        return std::nullopt;
    }
    return std::to_string(state.st_size) + " " + std::to_string(state.st_mtim.tv_sec) + "." +
           std::to_string(state.st_mtim.tv_nsec);
}

// Beside the record, once it was closed whole: what it looked like then. Killed, or with another
// trainer still writing, the journal is left and the stamp is not trusted.
bool checkedAsLeft(const std::filesystem::path& path) {
    if (std::filesystem::exists(withSuffix(path, "-wal"))) {
        return false;
    }
    std::ifstream stamp(withSuffix(path, ".checked"));
    std::string stamped;
    const std::optional<std::string> now = fileState(path);
    return std::getline(stamp, stamped) && now && stamped == *now;
}

void stampChecked(const std::filesystem::path& path) {
    std::error_code ignored;
    const std::optional<std::string> state = fileState(path);
    if (!state || std::filesystem::exists(withSuffix(path, "-wal"))) {
        std::filesystem::remove(withSuffix(path, ".checked"), ignored);
        return;
    }
    std::ofstream(withSuffix(path, ".checked"), std::ios::trunc) << *state << "\n";
    std::filesystem::permissions(withSuffix(path, ".checked"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ignored);
}

std::filesystem::path moveAside(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".broken-" + utcStamp();
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = path;
        aside += ".broken-" + utcStamp() + "-" + std::to_string(n);
    }
    std::error_code ignored;
    std::filesystem::remove(withSuffix(path, ".checked"), ignored);
    std::filesystem::rename(path, aside, ignored);
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = path;
        from += journal;
        std::filesystem::path to = aside;
        to += journal;
        std::filesystem::rename(from, to, ignored);
    }
    return aside;
}

} // namespace

struct SqliteRecord::Statements {
    Statement begin, beginRead, commit, rollback, insertAttempt, upsertCard, selectCard, selectGraded,
        selectDue, countDue, selectMistakes, upsertMastered, deleteMastered, totalsByChapter, totalsByDay,
        selectAttempts;
};

SqliteRecord::SqliteRecord(std::filesystem::path path) : path_(std::move(path)) {}

SqliteRecord::~SqliteRecord() {
    close();
}

void SqliteRecord::close() {
    checkpointer_.reset();
    statements_.reset();
    const bool whole = db_ != nullptr && whole_;
    sqlite3_close_v2(db_);
    db_ = nullptr;
    whole_ = false;
    if (whole) {
        stampChecked(path_);
    }
}

RecordOpening SqliteRecord::open() {
    using Outcome = RecordOpening::Outcome;
    close();
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    if (error) {
        return {Outcome::unavailable, {}, codec::fromUnicode(QString::fromStdString(error.message()))};
    }
    const bool existed = std::filesystem::exists(path_, error);
    bool fileUnusable = false;
    std::string problem = prepare(path_, fileUnusable);
    if (problem.empty()) {
        return {existed ? Outcome::opened : Outcome::created, {}, {}};
    }
    close();
    if (!existed || !fileUnusable) {
        return {Outcome::unavailable, {}, codec::fromUnicode(QString::fromStdString(problem))};
    }
    const Text aside = codec::fromUnicode(codec::fileName(moveAside(path_)));
    problem = prepare(path_, fileUnusable);
    if (!problem.empty()) {
        close();
        return {Outcome::unavailable, aside, codec::fromUnicode(QString::fromStdString(problem))};
    }
    return {Outcome::replaced, aside, {}};
}

std::string SqliteRecord::prepare(const std::filesystem::path& path, bool& fileUnusable) {
    fileUnusable = false;
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    }
    // Another trainer may be writing: wait for it rather than fail.
    sqlite3_busy_timeout(db_, 5000);
    // Checking every page costs tens of milliseconds on a big record: a file that is exactly as a
    // whole record left it needs only to be readable.
    const std::optional<Text> check =
        scalar(db_, checkedAsLeft(path) ? "SELECT 'ok' FROM pragma_schema_version" : "PRAGMA quick_check");
    const int code = sqlite3_errcode(db_);
    if (!check || *check != "ok") {
        fileUnusable = code == SQLITE_NOTADB || code == SQLITE_CORRUPT || (check && *check != "ok");
        return check ? "damaged: " + *check : sqlite3_errmsg(db_);
    }
    const int version = std::atoi(scalar(db_, "PRAGMA user_version").value_or("0").c_str());
    if (version > schemaVersion) {
        fileUnusable = true;
        return "written by a newer program (schema " + std::to_string(version) + ")";
    }
    // FULL: a commit in WAL mode is on the disk when it returns, so no answer is lost.
    if (scalar(db_, "PRAGMA journal_mode=WAL").value_or("") != "wal" ||
        !execute(db_, "PRAGMA synchronous=FULL") || !execute(db_, schema) || !addTotals(db_) ||
        !execute(db_, ("PRAGMA user_version=" + std::to_string(schemaVersion)).c_str())) {
        return sqlite3_errmsg(db_);
    }
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
    const std::string cards = cardColumns;
    const std::string attempts = attemptColumns;
    statements_ = std::make_unique<Statements>(Statements{
        prepared(db_, "BEGIN IMMEDIATE"),
        prepared(db_, "BEGIN"),
        prepared(db_, "COMMIT"),
        prepared(db_, "ROLLBACK"),
        prepared(
            db_,
            "INSERT INTO attempt(at, chapter, question, sentence, typed, correct, mode, seconds, graded) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        prepared(db_,
                 "INSERT INTO card(sentence, answer, prompt, chapter, question, due, stability, "
                 "difficulty, state, reps, lapses, last_review, learning_step, elapsed_days, scheduled_days) "
                 "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                 "ON CONFLICT(sentence) DO UPDATE SET answer=excluded.answer, prompt=excluded.prompt, "
                 "chapter=excluded.chapter, question=excluded.question, due=excluded.due, "
                 "stability=excluded.stability, difficulty=excluded.difficulty, state=excluded.state, "
                 "reps=excluded.reps, lapses=excluded.lapses, last_review=excluded.last_review, "
                 "learning_step=excluded.learning_step, elapsed_days=excluded.elapsed_days, "
                 "scheduled_days=excluded.scheduled_days"),
        prepared(db_, "SELECT " + cards + " FROM card WHERE sentence = ?"),
        prepared(db_, "SELECT " + attempts + " FROM attempt WHERE sentence = ? AND graded = 1 ORDER BY id"),
        // By the index on due, already in its order.
        prepared(db_, "SELECT " + cards + " FROM card WHERE due <= ? ORDER BY due"),
        prepared(db_, "SELECT count(*) FROM card WHERE due < ?"),
        // Each sentence answered wrong with its latest wrong attempt and those after it: the index
        // on sentence holds each sentence's attempts in the order kept, so only those are read.
        prepared(db_,
                 "SELECT " + prefixed("card.", cards) + ", mastered.at, w.times_wrong, " +
                     prefixed("a.", attempts) +
                     " FROM sentence_wrong w JOIN card USING(sentence) LEFT JOIN mastered USING(sentence) "
                     "JOIN attempt a INDEXED BY attempt_by_sentence ON a.sentence = w.sentence AND "
                     "a.id >= w.last_wrong_id ORDER BY w.sentence, a.id"),
        prepared(db_, "INSERT INTO mastered(sentence, at) VALUES(?, ?) "
                      "ON CONFLICT(sentence) DO UPDATE SET at = excluded.at"),
        prepared(db_, "DELETE FROM mastered WHERE sentence = ?"),
        prepared(db_, "SELECT chapter, (SELECT count(*) FROM question_met q WHERE q.chapter = t.chapter), "
                      "graded, graded_right, last_at FROM chapter_total t ORDER BY chapter"),
        prepared(db_, "SELECT day, answers, graded, graded_right FROM day_total "
                      "WHERE day >= date(?, 'localtime') ORDER BY day"),
        prepared(db_, "SELECT " + attempts + " FROM attempt ORDER BY id"),
    });
    const Statements& s = *statements_;
    for (const Statement* statement :
         {&s.begin, &s.beginRead, &s.commit, &s.rollback, &s.insertAttempt, &s.upsertCard, &s.selectCard,
          &s.selectGraded, &s.selectDue, &s.countDue, &s.selectMistakes, &s.upsertMastered, &s.deleteMastered,
          &s.totalsByChapter, &s.totalsByDay, &s.selectAttempts}) {
        if (!*statement) {
            return sqlite3_errmsg(db_);
        }
    }
    checkpointer_ = std::make_unique<Checkpointer>(path);
    checkpointer_->watch(db_);
    whole_ = true;
    return {};
}

std::optional<Card> SqliteRecord::card(const Text& sentence) {
    if (!available()) {
        return std::nullopt;
    }
    Rows rows(statements_->selectCard.get());
    bind(statements_->selectCard.get(), 1, sentence);
    return rows.next() ? std::optional<Card>(cardAt(statements_->selectCard.get(), 0)) : std::nullopt;
}

std::vector<Attempt> SqliteRecord::gradedAttempts(const Text& sentence) {
    if (!available()) {
        return {};
    }
    sqlite3_stmt* s = statements_->selectGraded.get();
    Rows rows(s);
    bind(s, 1, sentence);
    return allRows(rows, s, [](sqlite3_stmt* row) { return attemptAt(row); });
}

bool SqliteRecord::inTransaction(const std::function<bool()>& change) {
    if (!available() || !run(statements_->begin.get())) {
        return false;
    }
    if (change() && run(statements_->commit.get())) {
        return true;
    }
    run(statements_->rollback.get());
    // Perhaps only a full disk, perhaps damage: the next start checks every page.
    whole_ = false;
    return false;
}

bool SqliteRecord::keep(const Attempt& attempt, const std::optional<Card>& graded) {
    return inTransaction([&] {
        sqlite3_stmt* a = statements_->insertAttempt.get();
        bind(a, 1, attempt.at);
        sqlite3_bind_int(a, 2, attempt.chapter);
        sqlite3_bind_int(a, 3, attempt.question);
        bind(a, 4, attempt.sentence);
        bind(a, 5, attempt.typed);
        sqlite3_bind_int(a, 6, attempt.correct ? 1 : 0);
        bind(a, 7, attempt.mode);
        sqlite3_bind_double(a, 8, attempt.seconds);
        sqlite3_bind_int(a, 9, attempt.graded ? 1 : 0);
        if (!run(a)) {
            return false;
        }
        if (!graded) {
            return true;
        }
        sqlite3_stmt* c = statements_->upsertCard.get();
        bind(c, 1, graded->sentence);
        bind(c, 2, graded->answer);
        bind(c, 3, graded->prompt);
        sqlite3_bind_int(c, 4, graded->chapter);
        sqlite3_bind_int(c, 5, graded->question);
        bind(c, 6, graded->due);
        sqlite3_bind_double(c, 7, graded->stability);
        sqlite3_bind_double(c, 8, graded->difficulty);
        sqlite3_bind_int(c, 9, graded->state);
        sqlite3_bind_int(c, 10, graded->reps);
        sqlite3_bind_int(c, 11, graded->lapses);
        bind(c, 12, graded->lastReview);
        sqlite3_bind_int(c, 13, graded->learningStep);
        sqlite3_bind_int(c, 14, graded->elapsedDays);
        sqlite3_bind_int(c, 15, graded->scheduledDays);
        return run(c);
    });
}

std::vector<Card> SqliteRecord::dueCards(const Text& until) {
    if (!available()) {
        return {};
    }
    sqlite3_stmt* s = statements_->selectDue.get();
    Rows rows(s);
    bind(s, 1, until);
    return allRows(rows, s, [](sqlite3_stmt* row) { return cardAt(row, 0); });
}

int SqliteRecord::dueCount(const Text& before) {
    if (!available()) {
        return 0;
    }
    sqlite3_stmt* s = statements_->countDue.get();
    Rows rows(s);
    bind(s, 1, before);
    return rows.next() ? sqlite3_column_int(s, 0) : 0;
}

std::vector<Card> SqliteRecord::cards(const std::vector<Text>& sentences) {
    std::vector<Card> found;
    if (!available()) {
        return found;
    }
    const Snapshot snapshot(statements_->beginRead.get(), statements_->commit.get(),
                            statements_->rollback.get());
    sqlite3_stmt* s = statements_->selectCard.get();
    for (const Text& sentence : sentences) {
        Rows rows(s);
        bind(s, 1, sentence);
        if (rows.next()) {
            found.push_back(cardAt(s, 0));
        } else if (!rows.complete()) {
            return {};
        }
    }
    return found;
}

std::vector<SentenceHistory> SqliteRecord::mistakeHistories() {
    std::vector<SentenceHistory> histories;
    if (!available()) {
        return histories;
    }
    sqlite3_stmt* s = statements_->selectMistakes.get();
    Rows rows(s);
    while (rows.next()) {
        const std::string_view sentence(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                                        static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        if (histories.empty() || histories.back().card.sentence != sentence) {
            histories.push_back({cardAt(s, 0), {}, column(s, 15), sqlite3_column_int(s, 16)});
        }
        histories.back().attempts.push_back(attemptAt(s, 17));
    }
    if (!rows.complete()) {
        return {};
    }
    return histories;
}

bool SqliteRecord::markMastered(const std::vector<Text>& sentences, const Text& at) {
    return inTransaction([&] {
        sqlite3_stmt* s = statements_->upsertMastered.get();
        return std::all_of(sentences.begin(), sentences.end(), [&](const Text& sentence) {
            bind(s, 1, sentence);
            bind(s, 2, at);
            return run(s);
        });
    });
}

bool SqliteRecord::unmarkMastered(const std::vector<Text>& sentences) {
    return inTransaction([&] {
        sqlite3_stmt* s = statements_->deleteMastered.get();
        return std::all_of(sentences.begin(), sentences.end(), [&](const Text& sentence) {
            bind(s, 1, sentence);
            return run(s);
        });
    });
}

std::vector<ChapterTotals> SqliteRecord::chapterTotals() {
    if (!available()) {
        return {};
    }
    sqlite3_stmt* s = statements_->totalsByChapter.get();
    Rows rows(s);
    return allRows(rows, s, [](sqlite3_stmt* row) {
        return ChapterTotals{sqlite3_column_int(row, 0), sqlite3_column_int(row, 1),
                             sqlite3_column_int(row, 2), sqlite3_column_int(row, 3), column(row, 4)};
    });
}

std::vector<DayTotals> SqliteRecord::dailyTotals(const Text& since) {
    if (!available()) {
        return {};
    }
    sqlite3_stmt* s = statements_->totalsByDay.get();
    Rows rows(s);
    bind(s, 1, since);
    return allRows(rows, s, [](sqlite3_stmt* row) {
        return DayTotals{column(row, 0), sqlite3_column_int(row, 1), sqlite3_column_int(row, 2),
                         sqlite3_column_int(row, 3)};
    });
}

bool SqliteRecord::forEachAttempt(const std::function<bool(const Attempt&)>& visit) {
    sqlite3_stmt* s = available() ? statements_->selectAttempts.get() : nullptr;
    // A visit that walks the attempts again would restart this walk under it.
    if (s == nullptr || sqlite3_stmt_busy(s)) {
        return false;
    }
    Rows rows(s);
    while (rows.next()) {
        if (!visit(attemptAt(s))) {
            return true;
        }
    }
    return rows.complete();
}
