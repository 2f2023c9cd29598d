// 听写设置 and the menu item of dictation: the window opens on the stored choices and stores each
// one at once, in effect for the next sentence; the menu item's check mark follows the mode.
#include "core/text/codec.hpp"
#include "ui/dictation_window.hpp"
#include "ui/support/learner.hpp"
#include "ui/support/running_window.hpp"

#include <QAction>
#include <gtest/gtest.h>

namespace {

// Fixture whose chapter 1 holds one sentence pair, so the running window has a question to show
// and dictation has a sentence to hide.
class DictationWindowTest : public ::testing::Test {
protected:
    DictationWindowTest() { installation.writeChapter(1, {"I am a student."}, {"我是一名学生。"}); }
    Installation installation;
};

TEST_F(DictationWindowTest, OpensOnTheStoredChoicesAndStoresEachAtOnce) {
    // Three stored choices in the loginfo section; each combo box shows its number followed by its
    // unit, so 0.65 opens as "0.65 倍".
    installation.writeSettings(
        validSettings("dictationplays=2\r\ndictationpause=5\r\ndictationpace=0.65\r\n"));
    RunningWindow running(installation, false);
    DictationWindow window(running.preferences);
    window.show();
    EXPECT_EQ(utf8(window.caption("组合框1")), "2 次");
    EXPECT_EQ(utf8(window.caption("组合框2")), "5 秒");
    EXPECT_EQ(utf8(window.caption("组合框3")), "0.65 倍");

    // Item index 3 of the plays box stores "4", while item 0 of the pause box stores "0" and item
    // 0 of the pace box stores "0.5"; each pick is written to the file before the next one is
    // made.
    pickItem(window, "组合框1", 3);
    EXPECT_EQ(installation.storedSetting("loginfo", "dictationplays"), "4");
    pickItem(window, "组合框2", 0);
    EXPECT_EQ(installation.storedSetting("loginfo", "dictationpause"), "0");
    pickItem(window, "组合框3", 0);
    EXPECT_EQ(installation.storedSetting("loginfo", "dictationpace"), "0.5");
    // Read back from the same preferences object the window was given, which shows the picks
    // reached the running trainer and not only the settings file.
    const DictationPlay& inEffect = running.preferences.inEffect().dictationPlay;
    EXPECT_EQ(inEffect.plays, 4);
    EXPECT_EQ(inEffect.pauseSeconds, 0);
    EXPECT_DOUBLE_EQ(inEffect.slowPace, 0.5);
}

TEST_F(DictationWindowTest, TheMenuItemIsCheckedWhileDictating) {
    // With dictation=1 stored, the window starts in dictation mode, so the prompt box shows the
    // placeholder instead of the Chinese sentence.
    installation.writeSettings(validSettings("dictation=1\r\nvideo=true\r\n"));
    RunningWindow running(installation);
    QAction* item = running.window.menuItem("学习", "听写模式");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(running.caption("编辑框1"), "（听写）");
    // Triggering the checkable item turns the mode off: the prompt box then shows the chapter's
    // Chinese sentence, and the mode is stored as 0.
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(running.caption("编辑框1"), "我是一名学生。");
    EXPECT_EQ(installation.storedSetting("loginfo", "dictation"), "0");
}

} // namespace
