#include "platform/record/sqlite_record.hpp"

#include "core/text/codec.hpp"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sqlite3.h>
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
)sql";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement prepared(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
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

// The single value of a query, or nothing.
std::optional<Text> scalar(sqlite3* db, const char* sql) {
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
std::filesystem::path moveAside(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".broken-" + utcStamp();
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = path;
        aside += ".broken-" + utcStamp() + "-" + std::to_string(n);
    }
    std::error_code ignored;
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
    Statement begin, commit, rollback, insertAttempt, upsertCard, selectCard, selectGraded;
};

SqliteRecord::SqliteRecord(std::filesystem::path path) : path_(std::move(path)) {}

SqliteRecord::~SqliteRecord() {
    close();
}

void SqliteRecord::close() {
    statements_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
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
    const std::optional<Text> check = scalar(db_, "PRAGMA quick_check");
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
        !execute(db_, "PRAGMA synchronous=FULL") || !execute(db_, schema) ||
        !execute(db_, ("PRAGMA user_version=" + std::to_string(schemaVersion)).c_str())) {
        return sqlite3_errmsg(db_);
    }
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
    statements_ = std::make_unique<Statements>(Statements{
        prepared(db_, "BEGIN IMMEDIATE"),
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
        prepared(db_,
                 "SELECT sentence, answer, prompt, chapter, question, due, stability, difficulty, state, "
                 "reps, lapses, last_review, learning_step, elapsed_days, scheduled_days FROM card WHERE "
                 "sentence = ?"),
        prepared(db_, "SELECT at, chapter, question, sentence, typed, correct, mode, seconds FROM attempt "
                      "WHERE sentence = ? AND graded = 1 ORDER BY id"),
    });
    const Statements& s = *statements_;
    for (const Statement* statement : {&s.begin, &s.commit, &s.rollback, &s.insertAttempt, &s.upsertCard,
                                       &s.selectCard, &s.selectGraded}) {
        if (!*statement) {
            return sqlite3_errmsg(db_);
        }
    }
    return {};
}

std::optional<Card> SqliteRecord::card(const Text& sentence) {
    if (!available()) {
        return std::nullopt;
    }
    sqlite3_stmt* s = statements_->selectCard.get();
    bind(s, 1, sentence);
    std::optional<Card> found;
    if (sqlite3_step(s) == SQLITE_ROW) {
        found = Card{column(s, 0),
                     column(s, 1),
                     column(s, 2),
                     sqlite3_column_int(s, 3),
                     sqlite3_column_int(s, 4),
                     column(s, 5),
                     sqlite3_column_double(s, 6),
                     sqlite3_column_double(s, 7),
                     sqlite3_column_int(s, 8),
                     sqlite3_column_int(s, 9),
                     sqlite3_column_int(s, 10),
                     column(s, 11),
                     sqlite3_column_int(s, 12),
                     sqlite3_column_int(s, 13),
                     sqlite3_column_int(s, 14)};
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return found;
}

std::vector<Attempt> SqliteRecord::gradedAttempts(const Text& sentence) {
    std::vector<Attempt> found;
    if (!available()) {
        return found;
    }
    sqlite3_stmt* s = statements_->selectGraded.get();
    bind(s, 1, sentence);
    while (sqlite3_step(s) == SQLITE_ROW) {
        found.push_back({column(s, 0), sqlite3_column_int(s, 1), sqlite3_column_int(s, 2), column(s, 3),
                         column(s, 4), sqlite3_column_int(s, 5) != 0, column(s, 6),
                         sqlite3_column_double(s, 7), true});
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return found;
}

bool SqliteRecord::keep(const Attempt& attempt, const std::optional<Card>& graded) {
    if (!available() || !run(statements_->begin.get())) {
        return false;
    }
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
    bool kept = run(a);
    if (kept && graded) {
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
        kept = run(c);
    }
    if (kept && run(statements_->commit.get())) {
        return true;
    }
    run(statements_->rollback.get());
    return false;
}
