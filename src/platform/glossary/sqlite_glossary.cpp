/*
 * Reads glossary entries from an SQLite file opened on first use, and writes new glossary files. A
 * look-up opens the database once, compares user_version with version, and prepares one statement
 * that each entry call binds and steps. writeGlossary builds a whole file under a .partial name
 * and renames it over the target only when every step succeeded.
 */
#include "platform/glossary/sqlite_glossary.hpp"

#include <system_error>

namespace {

// Raised when the table changes, so that a program never reads a glossary made for another.
constexpr const char* schema = R"sql(
CREATE TABLE entry(word TEXT NOT NULL, phonetic TEXT NOT NULL, translation TEXT NOT NULL, tags TEXT NOT NULL,
    exchange TEXT NOT NULL, frequency INTEGER NOT NULL);
PRAGMA user_version = 1;
)sql";
constexpr const char* version = "1";

QString qText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    // The byte count keeps the text whole; a NULL column reads as empty with 0 bytes.
    return QString::fromUtf8(text == nullptr ? "" : text, sqlite3_column_bytes(s, column));
}

// A path as an SQLite URI names it: the characters a URI gives a meaning to, escaped.
std::string uriOf(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        // Only these three characters are escaped; '%', for example, becomes %25.
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    // immutable=1 tells SQLite the file never changes, so it takes no locks.
    return uri + "?immutable=1";
}

void bindText(sqlite3_stmt* s, int index, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because the QByteArray is destroyed on return.
    sqlite3_bind_text(s, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

} // namespace

SqliteGlossary::SqliteGlossary(std::filesystem::path path) : path_(std::move(path)) {}

SqliteGlossary::~SqliteGlossary() {
    // The statement is finalized before the connection it belongs to is closed.
    byWord_.reset();
    sqlite3_close(db_);
}

bool SqliteGlossary::open() {
    // Only the first call tries; later calls report that attempt's result.
    if (tried_) {
        return byWord_ != nullptr;
    }
    tried_ = true;
    if (sqlite3_open_v2(uriOf(path_).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK ||
        scalar(db_, "PRAGMA user_version") != version) {
        return false;
    }
    byWord_ = prepared(db_, "SELECT word, phonetic, translation, tags, exchange, frequency FROM entry "
                            "WHERE word = ? LIMIT 1");
    return byWord_ != nullptr;
}

bool SqliteGlossary::available() {
    return open();
}

std::optional<GlossaryEntry> SqliteGlossary::entry(const QString& word) {
    if (!open()) {
        return std::nullopt;
    }
    sqlite3_stmt* s = byWord_.get();
    Rows rows(s);
    bindText(s, 1, word);
    if (!rows.next()) {
        return std::nullopt;
    }
    return GlossaryEntry{qText(s, 0),
                         qText(s, 1),
                         qText(s, 2).split(u'\n', Qt::SkipEmptyParts),
                         qText(s, 3).split(u' ', Qt::SkipEmptyParts),
                         qText(s, 4),
                         sqlite3_column_int(s, 5)};
}

std::string writeGlossary(const std::filesystem::path& path,
                          const std::function<std::optional<GlossaryEntry>()>& next) {
    std::filesystem::path partial = path;
    partial += ".partial";
    std::error_code ignored;
    // A partial file left by an earlier failed write is removed first.
    std::filesystem::remove(partial, ignored);
    sqlite3* db = nullptr;
    std::string problem;
    if (sqlite3_open(partial.c_str(), &db) != SQLITE_OK || !execute(db, "PRAGMA journal_mode = OFF") ||
        !execute(db, "BEGIN") || !execute(db, schema)) {
        problem = sqlite3_errmsg(db);
    } else {
        const Statement insert = prepared(db, "INSERT INTO entry VALUES(?, ?, ?, ?, ?, ?)");
        bool written = insert != nullptr;
        // The loop ends when next gives nothing or at the first failed insert; a failed insert
        // skips the index, commit and vacuum and takes SQLite's error message.
        for (std::optional<GlossaryEntry> e = next(); e && written; e = next()) {
            bindText(insert.get(), 1, e->word);
            bindText(insert.get(), 2, e->phonetic);
            bindText(insert.get(), 3, e->meanings.join(u'\n'));
            bindText(insert.get(), 4, e->tags.join(u' '));
            bindText(insert.get(), 5, e->exchange);
            sqlite3_bind_int(insert.get(), 6, e->frequency);
            written = run(insert.get());
        }
        // The index made after the rows: one sort rather than a page split at every insert.
        if (!written || !execute(db, "CREATE INDEX entry_by_word ON entry(word)") || !execute(db, "COMMIT") ||
            !execute(db, "VACUUM")) {
            problem = sqlite3_errmsg(db);
        }
    }
    sqlite3_close(db);
    if (problem.empty()) {
        std::error_code error;
        // The rename runs only after the connection is closed; its error message becomes the
        // result.
        std::filesystem::rename(partial, path, error);
        problem = error ? error.message() : std::string();
    }
    if (!problem.empty()) {
        std::filesystem::remove(partial, ignored);
    }
    return problem;
}
