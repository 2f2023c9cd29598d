// The glossary's file: written whole or not at all, read back word for word, and a file that is
// missing, damaged or made for another program found unavailable rather than read.
#include "platform/glossary/lazy_glossary.hpp"
#include "platform/glossary/sqlite_glossary.hpp"
#include "support/temp_dir.hpp"

#include <deque>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Entries that test exact matching: "go" and "Go" differ only by letter case, "U.S." holds dots,
// and the last two leave most fields empty or zero.
const std::vector<GlossaryEntry> sample{
    {"go", "gəʊ", {"vi. 去, 走", "n. 尝试"}, {"zk", "gk"}, "i:going/p:went", 35},
    {"Go", "", {"n. 围棋"}, {}, "", 0},
    {"U.S.", "", {"[经] 美国"}, {}, "", 0},
};

// Feeds the entries to writeGlossary one at a time through a callback that returns nullopt once
// the deque is drained, which ends the input. The returned string is the problem, and the tests
// expect it empty on success.
std::string write(const fs::path& path, const std::vector<GlossaryEntry>& entries) {
    std::deque<GlossaryEntry> left(entries.begin(), entries.end());
    return writeGlossary(path, [&]() -> std::optional<GlossaryEntry> {
        if (left.empty()) {
            return std::nullopt;
        }
        GlossaryEntry next = left.front();
        left.pop_front();
        return next;
    });
}

TEST(SqliteGlossary, ReadsBackEveryEntryByItsExactWord) {
    TempDir dir;
    const fs::path file = fs::path(dir.path()) / "ecdict.sqlite";
    ASSERT_EQ(write(file, sample), "");
    // No ecdict.sqlite.partial may remain beside the finished file.
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "ecdict.sqlite.partial"));
    SqliteGlossary glossary(file);
    EXPECT_TRUE(glossary.available());
    for (const GlossaryEntry& e : sample) {
        EXPECT_EQ(glossary.entry(e.word), e) << e.word.toStdString();
    }
    EXPECT_FALSE(glossary.entry("GO").has_value()) << "letter case is the caller's to try";
    // "went" appears only inside go's forms string, and a look-up matches the word alone, not that
    // string.
    EXPECT_FALSE(glossary.entry("went").has_value());
}

TEST(SqliteGlossary, AFileThatCannotBeReadIsUnavailableAndFindsNothing) {
    TempDir dir;
    const fs::path folder(dir.path());
    ASSERT_EQ(write(folder / "newer.sqlite", sample), "");
    {
        // This connection is closed at the end of its block, before user_version is changed below.
        SqliteGlossary toChange(folder / "newer.sqlite");
        ASSERT_TRUE(toChange.available());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "newer.sqlite").c_str(), &db), SQLITE_OK);
    // A user_version of 2 marks the file as one the glossary must refuse.
    ASSERT_TRUE(execute(db, "PRAGMA user_version = 2"));
    sqlite3_close(db);
    // 8192 bytes that are not a SQLite file, followed on the next line by a file of zero bytes.
    std::ofstream(folder / "damaged.sqlite", std::ios::binary) << std::string(8192, '\x5a');
    std::ofstream(folder / "empty.sqlite", std::ios::binary);
    for (const char* name : {"missing.sqlite", "newer.sqlite", "damaged.sqlite", "empty.sqlite"}) {
        SCOPED_TRACE(name);
        SqliteGlossary glossary(folder / name);
        EXPECT_FALSE(glossary.available());
        EXPECT_FALSE(glossary.entry("go").has_value());
    }
    // Opening missing.sqlite must not create it.
    EXPECT_FALSE(fs::exists(folder / "missing.sqlite")) << "a look-up makes no file";
}

TEST(SqliteGlossary, AGlossaryThatCannotBeWrittenLeavesNothingBehind) {
    TempDir dir;
    const fs::path file = fs::path(dir.path()) / "no such folder" / "ecdict.sqlite";
    // The parent folder does not exist, so the write reports a problem and must not create that
    // folder either.
    EXPECT_NE(write(file, sample), "");
    EXPECT_FALSE(fs::exists(file.parent_path()));
}

TEST(LazyGlossary, WithoutItsModuleNothingIsAvailable) {
    TempDir dir;
    const fs::path file = fs::path(dir.path()) / "ecdict.sqlite";
    ASSERT_EQ(write(file, sample), "");
    // The module path points into the empty temp folder, so the glossary has no module to load
    // even though the file itself is good.
    LazyGlossary glossary(QString::fromStdString((fs::path(dir.path()) / "venlorin_glossary").string()),
                          file);
    EXPECT_FALSE(glossary.available());
    EXPECT_FALSE(glossary.entry("go").has_value());
}

TEST(LazyGlossary, ItsModuleReadsTheFile) {
    TempDir dir;
    const fs::path file = fs::path(dir.path()) / "ecdict.sqlite";
    ASSERT_EQ(write(file, sample), "");
    // With the module from the application folder, the same file is read.
    LazyGlossary glossary(QStringLiteral(VENLORIN_APP_DIR "/venlorin_glossary"), file);
    ASSERT_TRUE(glossary.available());
    EXPECT_EQ(glossary.entry("U.S."), sample[2]);
}

} // namespace
