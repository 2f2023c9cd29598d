// A new chapter put in place whole: numbered after the last one, read back by the trainer as it
// was prepared, never over a chapter unless replacing it, and nothing left of a stopped import.
#include "core/chapter/chapter.hpp"
#include "core/import/writing/chapter_leftovers.hpp"
#include "core/import/writing/chapter_text.hpp"
#include "core/import/writing/chapter_writing.hpp"
#include "core/text/codec.hpp"
#include "support/installation.hpp"

#include <QDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace importing;
namespace fs = std::filesystem;

namespace {

// A stop check that never asks writeChapter to stop.
const auto never = [] { return false; };

// The test writes sentences in UTF-8 and stores them as GBK chapter files. The alternatives go
// through as raw bytes.
ChapterBytes bytesOf(const std::vector<std::string>& answers, const std::vector<std::string>& prompts,
                     const std::string& alternatives = "") {
    std::vector<Text> a;
    std::vector<Text> p;
    for (const auto& line : answers) {
        a.push_back(codec::gbk(line));
    }
    for (const auto& line : prompts) {
        p.push_back(codec::gbk(line));
    }
    return {chapterFileBytes(a), chapterFileBytes(p), alternatives};
}

// What the trainer loads from chapter `number`: "answer=prompt" for each question.
std::vector<std::string> trainerReads(const Installation& inst, int number) {
    Chapter chapter(inst.folder());
    if (chapter.open(std::to_string(number)) != Chapter::Opening::opened) {
        return {"not opened"};
    }
    // Loads every question before reading them back, since pairs are loaded one call at a time.
    while (chapter.loadNextPair()) {
    }
    std::vector<std::string> read;
    // Questions are numbered from 1.
    for (int q = 1; q <= chapter.loadedCount(); ++q) {
        read.push_back(utf8(chapter.pair(q).answer) + "=" + utf8(chapter.pair(q).prompt));
    }
    return read;
}

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    // Hidden entries are listed too, so the ".imported" marker shows. Sorting by name keeps the
    // expected lists stable.
    for (const QString& name :
         QDir(QString::fromStdString(folder))
             .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        names.push_back(name.toStdString());
    }
    return names;
}

// A process id no process has: a child's, once it has ended.
long endedProcess() {
    // The child calls _exit so it ends without running the test framework's exit handlers. Waiting
    // reaps it before its id is returned.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// Each test starts with chapters 1 and 2 in place.
class ChapterWriting : public testing::Test {
protected:
    void SetUp() override {
        inst.writeChapter(1, {"One."}, {"一。"});
        inst.writeChapter(2, {"Two."}, {"二。"});
    }
    Installation inst;
};

// Chapters 1 and 2 exist at first, so 3 is free. Once SECTION3 and chapter 5 are added, 4 is the
// first gap.
TEST_F(ChapterWriting, NextFreeNumberIsTheFirstMissing) {
    EXPECT_EQ(nextFreeChapter(inst.folder()), 3);
    inst.dir.write("res/SECTION3/TXT1.TXT", "x\r\n"); // found whatever its letter case, as the trainer does
    inst.writeChapter(5, {"Five."}, {"五。"});
    EXPECT_EQ(nextFreeChapter(inst.folder()), 4);
}

// The new folder's name is lowercase. TXT1.TXT holds the answers, one per CRLF line. The folder
// listing shows that no scratch folder or set-aside folder is left in res.
TEST_F(ChapterWriting, TheTrainerReadsTheNewChapterAsWritten) {
    const ChapterWrite write = writeChapter(
        inst.folder(), 3, bytesOf({"I like apples.", "She has two cats."}, {"我喜欢苹果。", "她有两只猫。"}),
        false, never);
    ASSERT_EQ(write.outcome, ChapterWrite::Outcome::written) << write.problem;
    EXPECT_EQ(write.folder, fs::path(inst.dir.file("res/section3")));
    EXPECT_EQ(trainerReads(inst, 3),
              (std::vector<std::string>{"I like apples.=我喜欢苹果。", "She has two cats.=她有两只猫。"}));
    EXPECT_EQ(inst.dir.read("res/section3/TXT1.TXT"), "I like apples.\r\nShe has two cats.\r\n");
    EXPECT_EQ(entries(inst.dir.file("res")), (std::vector<std::string>{"section1", "section2", "section3"}));
}

// ALSO.TXT is written only because the alternatives are non-empty. The ".imported" marker is
// written alongside.
TEST_F(ChapterWriting, OtherAnswersGoBesideTheSentencesWhenThereAreAny) {
    const ChapterWrite write =
        writeChapter(inst.folder(), 3,
                     bytesOf({"Hi.", "Bye."}, {"你好。", "再见。"}, "Hello. | Hey.\r\n\r\n"), false, never);
    ASSERT_EQ(write.outcome, ChapterWrite::Outcome::written) << write.problem;
    EXPECT_EQ(entries(inst.dir.file("res/section3")),
              (std::vector<std::string>{".imported", "ALSO.TXT", "TXT1.TXT", "TXT2.TXT"}));
    EXPECT_EQ(inst.dir.read("res/section3/ALSO.TXT"), "Hello. | Hey.\r\n\r\n");
    EXPECT_EQ(trainerReads(inst, 3), (std::vector<std::string>{"Hi.=你好。", "Bye.=再见。"}));
}

// When replacing is not asked for, an existing number is refused and the old chapter and res
// listing stay as they were.
TEST_F(ChapterWriting, AnExistingChapterIsRefusedAndLeftAsItWas) {
    const ChapterWrite write = writeChapter(inst.folder(), 2, bytesOf({"New."}, {"新。"}), false, never);
    EXPECT_EQ(write.outcome, ChapterWrite::Outcome::exists);
    EXPECT_EQ(trainerReads(inst, 2), (std::vector<std::string>{"Two.=二。"}));
    EXPECT_EQ(entries(inst.dir.file("res")), (std::vector<std::string>{"section1", "section2"}));
}

// The old folder is swapped out whole, so files it alone had, such as notes.txt and ALSO.TXT, are
// gone from the new one.
TEST_F(ChapterWriting, ReplacingSwapsTheWholeChapter) {
    inst.writeChapterFile(2, "notes.txt", "mine");
    // Left there, the old sentences' other answers would be taken for the new ones'.
    inst.writeChapterFile(2, "ALSO.TXT", "Two! | Second.\r\n");
    const ChapterWrite write = writeChapter(inst.folder(), 2, bytesOf({"New."}, {"新。"}), true, never);
    ASSERT_EQ(write.outcome, ChapterWrite::Outcome::written) << write.problem;
    EXPECT_EQ(trainerReads(inst, 2), (std::vector<std::string>{"New.=新。"}));
    EXPECT_EQ(entries(inst.dir.file("res/section2")),
              (std::vector<std::string>{".imported", "TXT1.TXT", "TXT2.TXT"}))
        << "marked as the learner's own, for their other computers";
    EXPECT_EQ(entries(inst.dir.file("res")), (std::vector<std::string>{"section1", "section2"}));
}

// An exclusive flock on TXT2.TXT plays the trainer holding the chapter. inspectTarget and
// writeChapter both see it, and once it is closed the chapter no longer counts as held.
TEST_F(ChapterWriting, AChapterTheTrainerHoldsIsNotReplaced) {
    const int held = ::open(inst.dir.file("res/section2/TXT2.TXT").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_TRUE(inspectTarget(inst.folder(), 2).held);
    const ChapterWrite write = writeChapter(inst.folder(), 2, bytesOf({"New."}, {"新。"}), true, never);
    ::close(held);
    EXPECT_EQ(write.outcome, ChapterWrite::Outcome::held);
    EXPECT_EQ(trainerReads(inst, 2), (std::vector<std::string>{"Two.=二。"}));
    EXPECT_FALSE(inspectTarget(inst.folder(), 2).held);
}

// Each run stops at the asked-th stop check, from the first to the eighth, for a new chapter and
// for a replacement. Every run must end stopped, so writeChapter has to check at least eight times
// before the chapter is in place. Each stop must leave res and chapter 2 untouched.
TEST_F(ChapterWriting, AStopBeforeTheChapterIsInPlaceLeavesNothing) {
    for (const bool replace : {false, true}) {
        const int chapter = replace ? 2 : 3;
        for (int asked = 1; asked <= 8; ++asked) {
            int questions = 0;
            const auto stopOnQuestion = [&] { return ++questions >= asked; };
            const ChapterWrite write = writeChapter(
                inst.folder(), chapter, bytesOf({"New."}, {"新。"}, "Newer.\r\n"), replace, stopOnQuestion);
            EXPECT_EQ(write.outcome, ChapterWrite::Outcome::stopped) << asked;
            EXPECT_EQ(entries(inst.dir.file("res")), (std::vector<std::string>{"section1", "section2"}))
                << asked;
            EXPECT_EQ(trainerReads(inst, 2), (std::vector<std::string>{"Two.=二。"}));
        }
    }
}

TEST_F(ChapterWriting, WithoutAChaptersFolderNothingIsMade) {
    // The test covers res missing and res being a plain file. In both cases writeChapter reports
    // cannotWrite and creates nothing.
    for (const bool resIsAFile : {false, true}) {
        Installation other;
        if (resIsAFile) {
            other.dir.write("res", "not a folder");
        }
        const ChapterWrite write = writeChapter(other.folder(), 1, bytesOf({"A."}, {"甲。"}), false, never);
        EXPECT_EQ(write.outcome, ChapterWrite::Outcome::cannotWrite);
        EXPECT_NE(write.problem.find("no chapters folder"), std::string::npos) << write.problem;
        EXPECT_EQ(entries(other.dir.path()),
                  resIsAFile ? std::vector<std::string>{"res"} : std::vector<std::string>{});
    }
}

// A recordings folder under the chapter's number is renamed aside with a "before-import-" suffix,
// both when replacing chapter 2 and when writing a new chapter 3. inspectTarget lists it
// beforehand.
TEST_F(ChapterWriting, OldRecordingsOfTheNumberAreMovedAside) {
    inst.dir.write("res/section2_Music/split_1.mp3", "old voice");
    inst.dir.write("res/section3_Music/split_1.mp3", "a deleted chapter's voice");
    for (const auto& [chapter, replace] : {std::pair{2, true}, std::pair{3, false}}) {
        EXPECT_FALSE(inspectTarget(inst.folder(), chapter).recordings.empty());
        const ChapterWrite write =
            writeChapter(inst.folder(), chapter, bytesOf({"New."}, {"新。"}), replace, never);
        ASSERT_EQ(write.outcome, ChapterWrite::Outcome::written);
        const std::string moved = write.recordingsMovedTo.filename().string();
        EXPECT_EQ(moved.rfind("section" + std::to_string(chapter) + "_Music.before-import-", 0), 0u) << moved;
        EXPECT_EQ(entries(write.recordingsMovedTo.string()), (std::vector<std::string>{"split_1.mp3"}));
        EXPECT_FALSE(fs::exists(inst.dir.file("res/section" + std::to_string(chapter) + "_Music")));
    }
}

// An ended process's scratch folder is removed. A set-aside chapter 3 is put back because no
// section3 exists. The set-aside copy of chapter 1 is dropped because section1 is in place. The
// running process's scratch folder is left alone.
TEST(ChapterLeftovers, StoppedImportsTidiedAndASetAsideChapterPutBack) {
    Installation inst;
    inst.writeChapter(1, {"One."}, {"一。"});
    const long ended = endedProcess();
    const long self = ::getpid();
    // An import killed while writing chapter 2, one killed between moving chapter 3 aside and
    // putting the new one in its place, one that had put chapter 1's new copy in place, and one
    // still running.
    inst.dir.write("res/" + scratchFolderName(2, ended) + "/TXT1.TXT", "half");
    inst.dir.write("res/" + replacedFolderName(3, ended) + "/TXT1.TXT", "Three.\r\n");
    inst.dir.write("res/" + replacedFolderName(1, ended) + "/TXT1.TXT", "Old one.\r\n");
    inst.dir.write("res/" + scratchFolderName(4, self) + "/TXT1.TXT", "in progress");
    tidyLeftovers(inst.dir.file("res"));
    EXPECT_EQ(entries(inst.dir.file("res")),
              (std::vector<std::string>{scratchFolderName(4, self), "section1", "section3"}));
    EXPECT_EQ(inst.dir.read("res/section3/TXT1.TXT"), "Three.\r\n");
    EXPECT_EQ(inst.dir.read("res/section1/TXT1.TXT"), "One.\r\n");
}

} // namespace
