// 多台电脑同步: the folder chosen or syncing stopped, each told to whoever runs the syncing; this
// computer named; the other computers listed with their last answer and what was merged of them.
#include "core/record/recorder.hpp"
#include "core/text/codec.hpp"
#include "support/fakes.hpp"
#include "support/installation.hpp"
#include "support/memory_record.hpp"
#include "support/studying_computer.hpp"
#include "support/temp_dir.hpp"
#include "ui/support/learner.hpp"
#include "ui/sync_window.hpp"

#include <QTableView>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The other computer's answers all go to the first question.
struct Computer : StudyingComputer {
    void answer(const char* sentence, bool correct) { StudyingComputer::answer(sentence, 1, correct); }
};

QString cell(QTableView* table, int row, int column) {
    return table->model()->index(row, column).data().toString();
}

TEST(SyncWindow, ChoosesTheFolderNamesThisComputerAndStopsSyncing) {
    TempDir folder;
    Computer computer;
    FakeMessageBoxes messages;
    int told = 0;
    // The callback counts how often the window reports a change of syncing: once on choosing, once
    // on stopping.
    SyncWindow window(computer.sync, messages, [&told] { ++told; });
    // The chooser returns the 学习 folder without any dialog.
    window.setFolderChooser(
        [&](QWidget*, const QString&) { return QString::fromStdString(folder.file("学习")); });
    window.show();
    EXPECT_EQ(utf8(window.caption("编辑框1")), "（未同步）");
    // With no folder chosen, 按钮2, which stops syncing, is disabled.
    EXPECT_FALSE(window.controlEnabled("按钮2"));

    clickControl(window, "按钮1");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(computer.sync.folder(), std::filesystem::path(folder.file("学习")));
    EXPECT_EQ(utf8(window.caption("编辑框1")), folder.file("学习"));
    EXPECT_TRUE(window.controlEnabled("按钮2"));

    // Set as GBK bytes with spaces around; the name is stored trimmed and in UTF-8, so "  客厅的电脑 "
    // becomes "客厅的电脑".
    window.setCaption("编辑框2", codec::gbk("  客厅的电脑 "));
    clickControl(window, "按钮3");
    EXPECT_EQ(computer.sync.computerName(), Utf8Text("客厅的电脑"));
    // An empty name brings up one message box and keeps the name stored before.
    window.setCaption("编辑框2", "");
    clickControl(window, "按钮3");
    EXPECT_EQ(messages.shown.size(), 1u) << "an empty name is refused";
    EXPECT_EQ(computer.sync.computerName(), Utf8Text("客厅的电脑"));

    clickControl(window, "按钮2");
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(computer.sync.folder().empty());
    EXPECT_EQ(utf8(window.caption("编辑框1")), "（未同步）");
}

TEST(SyncWindow, ListsTheOtherComputersWithTheirLastAnswerAndWhatWasMerged) {
    TempDir folder;
    Computer home;
    Computer work;
    // Both computers share one folder; work writes its three answers out and home merges all three
    // in before the window opens.
    ASSERT_TRUE(home.sync.choose(folder.path()));
    ASSERT_TRUE(work.sync.choose(folder.path()));
    ASSERT_TRUE(work.sync.rename(Utf8Text("办公室")));
    work.answer("I am a student.", true);
    work.answer("Good morning.", false);
    work.answer("Good morning.", true);
    ASSERT_TRUE(work.sync.writeOut());
    ASSERT_EQ(home.sync.mergeIn().answers, 3);

    FakeMessageBoxes messages;
    SyncWindow window(home.sync, messages, [] {});
    window.show();
    auto* table = qobject_cast<QTableView*>(window.control("表格1"));
    ASSERT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(cell(table, 0, 0), QStringLiteral("办公室"));
    // The clock's count is taken as milliseconds since the epoch and shown in local time to the
    // minute.
    EXPECT_EQ(cell(table, 0, 1), QDateTime::fromMSecsSinceEpoch(work.clock.time.time_since_epoch().count())
                                     .toLocalTime()
                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    // 3 is the number of work's answers merged in.
    EXPECT_EQ(cell(table, 0, 2), QStringLiteral("3"));
    EXPECT_EQ(utf8(window.caption("标签5")), "已合并其他电脑的答题共 3 次");
}

} // namespace
