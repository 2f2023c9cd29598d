#include "platform/record/sqlite_record.hpp"

#include "core/text/codec.hpp"
#include "platform/record/sqlite_checked_stamp.hpp"
#include "platform/record/sqlite_moved_aside.hpp"
#include "platform/record/sqlite_record_parts.hpp"
#include "platform/record/sqlite_schema.hpp"
#include "platform/record/sqlite_statement.hpp"

#include <QFile>
#include <QUrl>
#include <cstdlib>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// The record and its journal files are the learner's alone from the moment they exist: SQLite
// gives the journal files the record's own mode.
void keepPrivate(const std::filesystem::path& record) {
    const int made = ::open(record.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made >= 0) {
        ::close(made);
    }
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path file = record;
        file += suffix;
        if (std::filesystem::exists(file, ignored)) {
            std::filesystem::permissions(file, ownerOnly, std::filesystem::perm_options::replace, ignored);
        }
    }
}

} // namespace

SqliteRecord::SqliteRecord(std::filesystem::path path) : path_(std::move(path)) {}

SqliteRecord::~SqliteRecord() {
    close();
}

void SqliteRecord::close() {
    checkpointer_.reset();
    const bool whole = parts_ != nullptr && !readOnly_ && !parts_->statements().changeFailed;
    readOnly_ = false;
    parts_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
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
    if (existed && !fileUnusable && prepareReadOnly(path_)) {
        return {Outcome::readOnly, {}, codec::fromUnicode(QString::fromStdString(problem))};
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
    keepPrivate(path);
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
        !execute(db_, "PRAGMA synchronous=FULL")) {
        return sqlite3_errmsg(db_);
    }
    parts_ = SqliteRecordParts::on(db_);
    if (!parts_) {
        return sqlite3_errmsg(db_);
    }
    checkpointer_ = std::make_unique<Checkpointer>(path);
    checkpointer_->watch(db_);
    return {};
}

bool SqliteRecord::prepareReadOnly(const std::filesystem::path& path) {
    const QByteArray file = QUrl::toPercentEncoding(QFile::decodeName(path.c_str()), "/");
    // A WAL record whose shared-memory file cannot be made is read as it stands on the disk; its
    // journal, when there is one, is read only by the first way.
    for (const char* options : {"?mode=ro", "?immutable=1"}) {
        close();
        const QByteArray uri = "file:" + file + options;
        if (sqlite3_open_v2(uri.constData(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            continue;
        }
        sqlite3_busy_timeout(db_, 5000);
        if (scalar(db_, "PRAGMA quick_check") == "ok" && (parts_ = SqliteRecordParts::on(db_, false))) {
            readOnly_ = true;
            return true;
        }
    }
    return false;
}

AttemptLog& SqliteRecord::attemptLog() {
    return parts_ ? parts_->attemptLog() : unavailable_;
}

CardQueue& SqliteRecord::cardQueue() {
    return parts_ ? parts_->cardQueue() : unavailable_;
}

RecordReports& SqliteRecord::reports() {
    return parts_ ? parts_->reports() : unavailable_;
}

SyncJournal& SqliteRecord::syncJournal() {
    return parts_ ? parts_->syncJournal() : unavailable_;
}

AcceptedAnswers& SqliteRecord::acceptedAnswers() {
    return parts_ ? parts_->acceptedAnswers() : unavailable_;
}

NewWords& SqliteRecord::newWords() {
    return parts_ ? parts_->newWords() : unavailable_;
}
