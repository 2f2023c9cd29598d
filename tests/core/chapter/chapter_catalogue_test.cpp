// The chapters installed and their sizes: numbered up to the first missing folder, each counted as
// the trainer counts it when it opens the chapter, the one it holds open too.
#include "core/chapter/chapter.hpp"
#include "core/chapter/chapter_catalogue.hpp"
#include "core/chapter_files/chapter_paths.hpp"
#include "support/installation.hpp"

#include <gtest/gtest.h>

namespace {

// One chapter folder per row, numbered by the row's place in the table; questions is the count the
// catalogue must report.
struct ChapterCase {
    const char* name;
    const char* answerFile; // its name; nullptr: none
    std::string answers;
    int questions;
};

// Counting stops at the first empty line or at byte 26; a line of only spaces still counts;
// LF-only lines and a lower-case file name are accepted; an empty file and a missing answer file
// both count 0.
const ChapterCase chapterCases[] = {
    {"three lines", "TXT1.TXT", "a\r\nb\r\nc\r\n", 3},
    {"no final line break", "TXT1.TXT", "a\r\nb", 2},
    {"an empty line ends it", "TXT1.TXT", "a\r\n\r\nc\r\n", 1},
    {"a line of spaces counts", "TXT1.TXT", "a\r\n \xA1\xA1 \r\nc", 3},
    {"byte 26 ends the text", "TXT1.TXT",
     "a\r\nb\x1A"
     "c\r\nd\r\n",
     2},
    {"lower-case name", "txt1.txt", "a\nb\n", 2},
    {"empty file", "TXT1.TXT", "", 0},
    {"no answer file", nullptr, "", 0},
};

class ChapterCatalogueTest : public ::testing::Test {
protected:
    // number ends one past the last row, so writing chapter number + 1 leaves folder number empty
    // as the gap.
    ChapterCatalogueTest() {
        int number = 1;
        for (const ChapterCase& c : chapterCases) {
            if (c.answerFile != nullptr) {
                installation.writeChapterFile(number, c.answerFile, c.answers);
            }
            // Every chapter gets the same prompt file, so only the answer file differs between
            // rows.
            installation.writeChapterFile(number, "TXT2.TXT", "x\r\ny\r\nz\r\n");
            ++number;
        }
        // After a gap: not reached, as 下一章 does not reach it.
        installation.writeChapter(number + 1, {"a"}, {"x"});
    }
    // Each chapter is written as "chapter:questions " with a trailing space, as the expected
    // string below spells it.
    static std::string describe(const std::vector<ChapterSize>& chapters) {
        std::string text;
        for (const ChapterSize& c : chapters) {
            text += std::to_string(c.chapter) + ":" + std::to_string(c.questions) + " ";
        }
        return text;
    }
    Installation installation;
};

TEST_F(ChapterCatalogueTest, ListsTheChaptersUpToTheFirstGapEachCountedAsTheTrainerCountsIt) {
    const std::vector<ChapterSize> chapters = installedChapters(installation.folder());
    ASSERT_EQ(chapters.size(), std::size(chapterCases));
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const ChapterCase& c = chapterCases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chapters[i].chapter, static_cast<int>(i) + 1);
        EXPECT_EQ(chapters[i].questions, c.questions);
        // A fresh Chapter opens each entry, so the catalogue count must equal questionCount() of
        // an opened chapter.
        Chapter opened(installation.folder());
        if (opened.open(text::numberToText(chapters[i].chapter)) == Chapter::Opening::opened) {
            EXPECT_EQ(opened.questionCount(), chapters[i].questions);
        } else {
            EXPECT_EQ(c.answerFile, nullptr) << "only the chapter without an answer file fails to open";
        }
    }
}

TEST_F(ChapterCatalogueTest, TheChapterTheTrainerHoldsOpenIsCountedAndStaysHeld) {
    Chapter held(installation.folder());
    ASSERT_EQ(held.open("1"), Chapter::Opening::opened);
    const std::filesystem::path answers = installation.folder().locate("\\res\\section1\\TXT1.TXT");
    // A second open returning 0 shows the held chapter has the answer file locked before the
    // catalogue reads it.
    ASSERT_EQ(ChapterFiles().open(answers), 0) << "held: a locking open fails";

    // Chapter 1 is still counted as 3 while held. Chapters 7 and 8 count 0, and the chapter past
    // the gap is absent.
    EXPECT_EQ(describe(installedChapters(installation.folder())), "1:3 2:2 3:1 4:3 5:2 6:2 7:0 8:0 ");

    EXPECT_EQ(ChapterFiles().open(answers), 0) << "still held";
    // The held chapter still loads its first pair after the catalogue has counted its file.
    ASSERT_TRUE(held.loadNextPair());
    EXPECT_EQ(held.pair(1).answer, "a") << "the trainer's reading is undisturbed";
}

TEST(ChapterCatalogue, AnInstallationWithoutChaptersHasNone) {
    const Installation installation;
    EXPECT_TRUE(installedChapters(installation.folder()).empty());
    // Only chapter 2 exists, with no chapter 1, so nothing is listed.
    installation.writeChapter(2, {"a"}, {"x"});
    EXPECT_TRUE(installedChapters(installation.folder()).empty()) << "numbering starts at 1";
}

} // namespace

TEST(ChapterFolders, AreNumberedByTheirNamesInAnyCaseAndListedLowestFirst) {
    // A folder name is "section" in any case followed by a number with no leading zero. Zero,
    // leading zeros, suffixes, prefixes and a ten-digit number give no chapter.
    const std::pair<const char*, std::optional<int>> names[] = {
        {"section1", 1},
        {"SECTION12", 12},
        {"Section7", 7},
        {"section0", std::nullopt},
        {"section01", std::nullopt},
        {"section", std::nullopt},
        {"section1_Music", std::nullopt},
        {"sections1", std::nullopt},
        {"section1234567890", std::nullopt},
        {"xsection1", std::nullopt},
    };
    for (const auto& [name, number] : names) {
        EXPECT_EQ(chapterNumberOfFolder(name), number) << name;
    }
    Installation installation;
    for (const int chapter : {12, 3, 1}) {
        installation.writeChapter(chapter, {"a"}, {"x"});
    }
    // A file named like a chapter folder is skipped, and folders written as 12, 3, 1 are listed in
    // ascending order.
    installation.dir.write("res/section5", "a file, not a folder");
    EXPECT_EQ(chapterFolderNumbers(installation.folder()), (std::vector<int>{1, 3, 12}));
}
