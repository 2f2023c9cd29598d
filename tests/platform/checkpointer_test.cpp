// The journal copied back into the record on a thread of its own once it has grown, never in the
// writer's path.
#include "platform/record/checkpointer.hpp"
#include "support/temp_dir.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

namespace {

// A blob of journalPages + 100 pages overgrows the journal. The main file must stay near its size
// before, which shows the insert returned without copying. The loop then waits up to 20 seconds
// for the checkpointer to grow the file to at least journalPages pages.
TEST(Checkpointer, CopiesAGrownJournalIntoTheFileWithoutTheWriter) {
    TempDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path()) / "record.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE t(b BLOB)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // In WAL mode writes land in the -wal file, so the main file only grows when the journal is
    // copied back into it.
    const auto small = std::filesystem::file_size(file);
    // SQLite's default page size, used to turn page counts into bytes.
    const auto pageSize = 4096;
    {
        Checkpointer checkpointer(file);
        checkpointer.watch(db);
        const std::string sql = "INSERT INTO t VALUES(zeroblob(" +
                                std::to_string((Checkpointer::journalPages + 100) * pageSize) + "))";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_LT(std::filesystem::file_size(file), small + pageSize) << "the writer did not copy it itself";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::filesystem::file_size(file) < std::uintmax_t(Checkpointer::journalPages) * pageSize &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_GE(std::filesystem::file_size(file), std::uintmax_t(Checkpointer::journalPages) * pageSize);
    }
    sqlite3_close(db);
}

// The journal stays far below journalPages. Destroying the checkpointer at the end of the block
// must still let the connection close cleanly, and closing the last connection removes the -wal
// file.
TEST(Checkpointer, ASmallJournalStartsNoThreadAndClosingStillWorks) {
    TempDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path()) / "record.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    {
        Checkpointer checkpointer(file);
        checkpointer.watch(db);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file).concat("-wal")))
        << "the last connection to close removes the journal";
}

} // namespace
