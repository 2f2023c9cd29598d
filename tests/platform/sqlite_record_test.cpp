// The learning record's database: created private and journalled, every submission kept with its
// card in one transaction, and a file that cannot be used moved aside, never lost.
#include "platform/record/record_path.hpp"
#include "platform/record/sqlite_record.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

Attempt attemptAt(const char* at, const Text& sentence, bool correct) {
    return Attempt{at, 1, 2, sentence, "I am a student", correct, "typed", 3.5};
}

Card cardOf(const Text& sentence, const char* due, int reps) {
    Card card{sentence, "I am a student.",         "我是一名学生。", 1, 2, due, 2.3065, 2.1181, 2, reps,
              0,        "2026-12-12T08:00:00.000Z"};
    card.learningStep = reps % 2;
    card.elapsedDays = reps;
    card.scheduledDays = 2 * reps;
    return card;
}

// What another program sees in the file: one value, or "" when the query fails.
std::string query(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW &&
            sqlite3_column_text(s, 0) != nullptr) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

class SqliteRecordTest : public ::testing::Test {
protected:
    std::filesystem::path path() const {
        return std::filesystem::path(dir.path()) / "data/venlorin/record.sqlite";
    }
    TempDir dir;
};

TEST_F(SqliteRecordTest, IsCreatedPrivateJournalledAndWithTheDocumentedTables) {
    SqliteRecord record(path());
    EXPECT_EQ(record.open().outcome, RecordOpening::Outcome::created);
    ASSERT_TRUE(record.available());
    struct stat info {};
    ASSERT_EQ(stat(path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(query(path(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(query(path(), "SELECT group_concat(name, ',') FROM pragma_table_info('attempt')"),
              "id,at,chapter,question,sentence,typed,correct,mode,seconds,graded");
    EXPECT_EQ(
        query(path(), "SELECT group_concat(name, ',') FROM pragma_table_info('card')"),
        "sentence,answer,prompt,chapter,question,due,stability,difficulty,state,reps,lapses,last_review,"
        "learning_step,elapsed_days,scheduled_days");
    EXPECT_EQ(
        query(path(), "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql LIKE '%card(due)%'"),
        "1");
}

TEST_F(SqliteRecordTest, KeepsEveryAttemptAndTheLatestScheduleOfEachCardAcrossStarts) {
    {
        SqliteRecord record(path());
        record.open();
        EXPECT_FALSE(record.card("iamastudent.").has_value());
        EXPECT_TRUE(record.keep(attemptAt("2026-12-12T08:00:00Z", "iamastudent.", false),
                                cardOf("iamastudent.", "2026-12-12T08:01:00.000Z", 1)));
        EXPECT_TRUE(record.keep(attemptAt("2026-12-12T08:00:09Z", "iamastudent.", true), std::nullopt));
        EXPECT_TRUE(record.keep(attemptAt("2026-12-12T08:02:00Z", "iamastudent.", true),
                                cardOf("iamastudent.", "2026-12-12T08:12:00.000Z", 2)));
        EXPECT_EQ(record.card("iamastudent."), cardOf("iamastudent.", "2026-12-12T08:12:00.000Z", 2));
    }
    EXPECT_EQ(query(path(), "SELECT count(*) FROM attempt"), "3") << "committed, seen by another program";
    EXPECT_EQ(query(path(), "SELECT group_concat(correct, '') FROM attempt ORDER BY id"), "011");
    EXPECT_EQ(query(path(), "SELECT typed || '|' || mode || '|' || seconds FROM attempt WHERE id = 1"),
              "I am a student|typed|3.5");
    SqliteRecord reopened(path());
    EXPECT_EQ(reopened.open().outcome, RecordOpening::Outcome::opened);
    EXPECT_EQ(reopened.card("iamastudent.")->reps, 2);
}

TEST_F(SqliteRecordTest, TwoTrainersAtOnceBothRecordEverything) {
    SqliteRecord first(path());
    SqliteRecord second(path());
    first.open();
    second.open();
    for (int i = 0; i < 50; ++i) {
        const Text sentence = "s" + std::to_string(i);
        EXPECT_TRUE(first.keep(attemptAt("2026-12-12T08:00:00Z", sentence, true), cardOf(sentence, "a", 1)));
        EXPECT_TRUE(
            second.keep(attemptAt("2026-12-12T08:00:00Z", sentence, false), cardOf(sentence, "b", 2)));
    }
    EXPECT_EQ(query(path(), "SELECT count(*) FROM attempt"), "100");
    EXPECT_EQ(query(path(), "SELECT count(*) FROM card WHERE due = 'b'"), "50");
}

// A file the record cannot use is moved aside and a new record started, with no journal of the old one.
struct BadFile {
    const char* name;
    void (*spoil)(const std::filesystem::path& file);
};

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string readBytes(const std::filesystem::path& file) {
    std::string bytes;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) {
            bytes.append(buffer, n);
        }
        std::fclose(f);
    }
    return bytes;
}

// A record of a few hundred attempts, closed cleanly.
void fullRecord(const std::filesystem::path& file) {
    SqliteRecord record(file);
    record.open();
    for (int i = 0; i < 300; ++i) {
        const Text sentence = "sentence number " + std::to_string(i) + std::string(60, 'x');
        record.keep(attemptAt("2026-12-12T08:00:00Z", sentence, i % 2 == 0), cardOf(sentence, "d", 1));
    }
}

const BadFile badFiles[] = {
    {"NotSqlite", [](const std::filesystem::path& file) { writeBytes(file, "section=1\ntopic=1\n"); }},
    {"Damaged",
     [](const std::filesystem::path& file) {
         fullRecord(file);
         std::string bytes = readBytes(file);
         // Garbage over the pages after the first: the header still says SQLite.
         for (std::size_t i = 4096; i < bytes.size(); i += 7) {
             bytes[i] = static_cast<char>(0xA5);
         }
         writeBytes(file, bytes);
     }},
    {"NewerSchema",
     [](const std::filesystem::path& file) {
         fullRecord(file);
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
};

class SqliteRecordBadFile : public SqliteRecordTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqliteRecordBadFile, IsMovedAsideNeverDeletedAndANewRecordStarts) {
    std::filesystem::create_directories(path().parent_path());
    GetParam().spoil(path());
    const std::string before = readBytes(path());
    writeBytes(std::filesystem::path(path()).concat("-wal"), "not a journal of the new record");

    SqliteRecord record(path());
    const RecordOpening opening = record.open();
    EXPECT_EQ(opening.outcome, RecordOpening::Outcome::replaced) << opening.problem;
    const std::filesystem::path aside(opening.movedAside);
    EXPECT_EQ(aside.parent_path(), path().parent_path());
    EXPECT_EQ(aside.filename().string().rfind("record.sqlite.broken-", 0), 0u);
    EXPECT_EQ(readBytes(aside), before);
    EXPECT_NE(readBytes(std::filesystem::path(path()).concat("-wal")), "not a journal of the new record")
        << "no journal of the old file is played into the new record";
    ASSERT_TRUE(record.available());
    EXPECT_TRUE(record.keep(attemptAt("2026-12-12T08:00:00Z", "new", true), cardOf("new", "d", 1)));
    EXPECT_EQ(query(path(), "SELECT count(*) FROM attempt"), "1");
    EXPECT_EQ(query(path(), "PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteRecordBadFile, ::testing::ValuesIn(badFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteRecordTest, AFolderThatCannotBeMadeLeavesTheTrainerWithoutARecord) {
    dir.write("data", "a file where the folder should be");
    SqliteRecord record(path());
    const RecordOpening opening = record.open();
    EXPECT_EQ(opening.outcome, RecordOpening::Outcome::unavailable);
    EXPECT_FALSE(opening.problem.empty());
    EXPECT_FALSE(record.available());
    EXPECT_FALSE(record.keep(attemptAt("2026-12-12T08:00:00Z", "s", true), std::nullopt));
    EXPECT_FALSE(record.card("s").has_value());
}

TEST(SqliteRecordPath, FollowsXdgDataHomeAndFallsBackToTheHomeFolder) {
    const std::string saved = std::getenv("XDG_DATA_HOME") != nullptr ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", "/data/of/learner", 1);
    EXPECT_EQ(defaultRecordPath(), "/data/of/learner/venlorin/record.sqlite");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(defaultRecordPath(),
              std::filesystem::path(std::getenv("HOME")) / ".local/share/venlorin/record.sqlite");
    if (saved.empty()) {
        unsetenv("XDG_DATA_HOME");
    } else {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    }
}

} // namespace
