// Syncing while the trainer runs: the folder given on the command line is chosen once the record is
// open, and a merge bigger than one transaction goes on in parts, each said on the status line, the
// window answering between them.
#include "core/record/recorder.hpp"
#include "core/sync/event_file.hpp"
#include "core/sync/sync_folder.hpp"
#include "platform/sync/sync_runner.hpp"
#include "support/fakes.hpp"
#include "support/installation.hpp"
#include "support/memory_record.hpp"
#include "support/temp_dir.hpp"

#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

struct StatusesSeen : StatusLine {
    void setStatus(const Text& status) override { lines.push_back(utf8(status)); }
    std::vector<std::string> lines;
};

// Another computer's file of `count` answers, each to a sentence of its own.
void writeAnswers(const std::filesystem::path& synced, int first, int count) {
    EventBatch batch{"0123456789abcdef", Utf8Text("书房"), "2026-12-01T08:00:00.000Z", {}, {}, {}, {}};
    for (int i = first; i < first + count; ++i) {
        const std::string sentence = "sentence" + std::to_string(i) + ".";
        batch.attempts.push_back(SharedAttempt{"id" + std::to_string(i),
                                               Attempt{"2026-12-01T08:00:00.000Z", 1, 1, Utf8Text(sentence),
                                                       Utf8Text(sentence), true, "typed", 2, true, 3},
                                               Utf8Text(sentence), Utf8Text("句子。")});
    }
    ASSERT_FALSE(syncfolder::writeEvents(synced, batch.device, writeEventFile(batch),
                                         "20261201T080000000Z" + std::to_string(first))
                     .empty());
}

// A computer syncing through `folder`, the runner given it as if on the command line.
class SyncRunnerTest : public testing::Test {
protected:
    TempDir home;
    TempDir folder;
    MemoryRecord record;
    FakeClock clock;
    const InstallFolder installation{home.path()};
    StudySync sync{record, clock, installation};
    StatusesSeen status;
    SyncRunner runner{sync, status, std::filesystem::path(folder.path())};
};

TEST_F(SyncRunnerTest, MergesABigBacklogInPartsWithTheWindowAnsweringBetween) {
    // Three files of 6,000: a transaction takes whole files up to 10,000 answers.
    for (const int first : {0, 6000, 12000}) {
        writeAnswers(folder.path(), first, 6000);
    }
    runner.begin();
    EXPECT_TRUE(status.lines.empty()) << "nothing before the window had its turn";

    // What the window does meanwhile: each part leaves it a turn before the next.
    std::vector<std::size_t> statusesAtTurns;
    QTimer window;
    QObject::connect(&window, &QTimer::timeout, [&] { statusesAtTurns.push_back(status.lines.size()); });
    window.start(0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !status.lines.empty() && status.lines.back().starts_with("已合并"); }, 60000));
    EXPECT_EQ(sync.folder(), std::filesystem::path(folder.path()));
    EXPECT_EQ(status.lines, (std::vector<std::string>{"正在合并其他电脑的答题，已合并 12000 次……",
                                                      "已合并其他电脑的 18000 次答题"}));
    EXPECT_NE(std::find(statusesAtTurns.begin(), statusesAtTurns.end(), 1u), statusesAtTurns.end())
        << "the window had no turn between the parts";
    EXPECT_EQ(record.attempts().size(), 18000u);
}

TEST_F(SyncRunnerTest, SaysOnceWhileTheFolderCannotBeWrittenAndWritesWhenItCanAgain) {
    Recorder recorder(record, clock);
    recorder.questionShown(QuestionVisited{"1", 1, "I am a student.", "我是学生。", false, false});
    ASSERT_TRUE(recorder.keepSubmission("I am a student.", true));
    // What the computers' folders go in is not a folder.
    const std::filesystem::path blocker = std::filesystem::path(folder.path()) / "venlorin";
    std::ofstream(blocker) << "not a folder";
    runner.begin();
    const std::vector<std::string> cannot{"无法写入同步文件夹 " + folder.path() + "，稍后再试"};
    ASSERT_TRUE(QTest::qWaitFor([&] { return !status.lines.empty(); }, 10000));
    EXPECT_EQ(status.lines, cannot);
    runner.folderChanged();
    EXPECT_EQ(status.lines, cannot) << "said once while it lasts";

    std::filesystem::remove(blocker);
    runner.folderChanged();
    EXPECT_EQ(status.lines, cannot);
    EXPECT_EQ(syncfolder::eventFiles(folder.path()).size(), 1u) << "the answer kept meanwhile is written out";
}

} // namespace
