// The personal settings window: opening copies the file into the trainer and writes nothing; each
// control stores its key at once; "确定" checks and stores the tone.
#include "core/text/codec.hpp"
#include "ui/settings_window.hpp"
#include "ui/support/learner.hpp"
#include "ui/support/running_window.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class SettingsWindowTest : public ::testing::Test {
protected:
    SettingsWindowTest() { installation.writeChapter(1, {"I am a student."}, {"我是一名学生。"}); }

    // The window is released before the running trainer because it holds references to the
    // trainer's preferences, skins, messages and events. The file is rewritten before a new
    // trainer reads it.
    void open(const std::string& loginfoLines, const char* input = "0") {
        window.reset();
        running.reset();
        installation.writeSettings(
            replaced(validSettings(loginfoLines), "input=0", std::string("input=") + input));
        running = std::make_unique<RunningWindow>(installation, false);
        window = std::make_unique<SettingsWindow>(running->preferences, running->skins, running->messages,
                                                  running->events);
        window->show();
    }
    // Reads the key from the loginfo section of the settings file on disk, not from the
    // preferences in memory.
    std::string stored(const char* key) const { return installation.storedSetting("loginfo", key); }
    void click(const char* control) { clickControl(*window, control); }
    void pick(const char* list, int item) { pickItem(*window, list, item); }
    // These are the preferences the trainer is using now. They can lag behind the file, as the
    // input mode does.
    const Preferences& inEffect() const { return running->preferences.inEffect(); }

    Installation installation;
    std::unique_ptr<RunningWindow> running;
    std::unique_ptr<SettingsWindow> window;
};

TEST_F(SettingsWindowTest, OpeningCopiesTheFileIntoTheTrainerAndWritesNothing) {
    // This first file exists only so its bytes can be compared with the rewritten one.
    open("fit=1\r\nplay=false\r\nbeep=custom\r\nbeepfrequency=800\r\nbeepsleep= 250\r\nvideo=true\r\n");
    const std::string before = installation.settingsBytes();
    // Changed behind the trainer's back, then read again by the window.
    installation.writeSettings(
        replaced(validSettings("fit=0\r\nplay=true\r\nbeep=synthesis\r\nbeepfrequency=900\r\n"
                               "beepsleep=300\r\nvideo=false\r\n"),
                 "initialization=false", "initialization=true"));
    ASSERT_TRUE(running->preferences.load());
    const std::string changed = installation.settingsBytes();
    window = std::make_unique<SettingsWindow>(running->preferences, running->skins, running->messages,
                                              running->events);
    // Building the window leaves the file byte for byte as written. Every value checked below
    // belongs to the rewritten file, not the first.
    EXPECT_EQ(installation.settingsBytes(), changed);
    EXPECT_NE(before, changed);
    EXPECT_FALSE(inEffect().caseSensitive);
    EXPECT_TRUE(inEffect().playTone);
    EXPECT_TRUE(inEffect().toneSynthesized);
    EXPECT_EQ(inEffect().toneFrequency, 900);
    EXPECT_EQ(inEffect().toneDuration, 300);
    EXPECT_TRUE(inEffect().resetOnWrong);
    EXPECT_FALSE(inEffect().speechForReading);
    EXPECT_TRUE(window->checked("单选框1"));
    EXPECT_FALSE(window->checked("单选框2"));
    EXPECT_TRUE(window->checked("选择框4"));
    EXPECT_TRUE(window->checked("选择框2"));
    EXPECT_FALSE(window->checked("选择框3"));
    EXPECT_FALSE(window->checked("选择框5"));
    EXPECT_TRUE(window->checked("选择框1"));
    EXPECT_EQ(utf8(window->caption("编辑框1")), "900");
    EXPECT_EQ(utf8(window->caption("编辑框2")), "300");
    EXPECT_EQ(utf8(window->caption("组合框1")), "默认");
    // The tone group is enabled because beep is synthesis here. beep=custom disables it.
    EXPECT_TRUE(window->controlEnabled("分组框3"));
    EXPECT_TRUE(running->messages.shown.empty());
}

TEST_F(SettingsWindowTest, ValuesTheSettingDoesNotKnowLeaveTheirControlsUnchecked) {
    // Neither play=maybe nor beep=tone matches a known value. Both radio buttons and the play box
    // stay unchecked, and the tone group stays enabled.
    open("play=maybe\r\nbeep=tone\r\n");
    EXPECT_FALSE(window->checked("单选框1"));
    EXPECT_FALSE(window->checked("单选框2"));
    EXPECT_FALSE(window->checked("选择框4"));
    EXPECT_TRUE(window->controlEnabled("分组框3"));
    EXPECT_FALSE(inEffect().playTone);
    EXPECT_FALSE(inEffect().toneSynthesized);
    click("选择框4");
    // A box left unchecked by an unknown value still writes a known value on its first click.
    EXPECT_EQ(stored("play"), "true");
}

TEST_F(SettingsWindowTest, CustomSoundDisablesTheToneGroupAndWordGridShowsWhateverTheNumber) {
    // The second argument replaces input=0, so the file carries input=2.
    open("beep=custom\r\n", "2");
    EXPECT_TRUE(window->checked("单选框2"));
    EXPECT_FALSE(window->controlEnabled("分组框3"));
    EXPECT_EQ(utf8(window->caption("组合框2")), "自动完成(点屏)");
    click("单选框1");
    EXPECT_TRUE(window->controlEnabled("分组框3"));
    EXPECT_EQ(stored("beep"), "synthesis");
    click("单选框2");
    EXPECT_FALSE(window->controlEnabled("分组框3"));
    EXPECT_EQ(stored("beep"), "custom");
}

TEST_F(SettingsWindowTest, EachControlStoresItsKeyAtOnce) {
    struct Case {
        const char* control;
        const char* key;
        // Each key has its own spelling: log uses 0/1, fit uses 1/0 after the first click, and the
        // rest use true/false. Starting from the default file, log begins at 1, and fit,
        // initialization, play and video begin off.
        const char* first;  // after the first click
        const char* second; // after the second
    };
    const Case cases[] = {
        {"选择框1", "log", "0", "1"},          {"选择框2", "initialization", "true", "false"},
        {"选择框3", "fit", "1", "0"},          {"选择框4", "play", "true", "false"},
        {"选择框5", "video", "true", "false"},
    };
    open("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        click(c.control);
        EXPECT_EQ(stored(c.key), c.first);
        click(c.control);
        EXPECT_EQ(stored(c.key), c.second);
    }
    // This third click turns log off. The value in effect follows at once.
    click("选择框1");
    EXPECT_FALSE(inEffect().rememberPosition) << "follows its box at once";
    pick("组合框2", 1);
    EXPECT_EQ(stored("input"), "1");
    // The file now holds input=1, while the trainer keeps the input mode it started with.
    EXPECT_EQ(inEffect().inputMode, InputMode::typed) << "only at the next start";
    // Closing with "关闭" keeps what was written.
    click("按钮2");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored("input"), "1");
}

TEST_F(SettingsWindowTest, TheSkinIsStoredOnlyWhenItReallyChanged) {
    installation.writeChapter(1, {"I am a student."}, {"我是一名学生。"});
    open("");
    // A code the skins do not know: nothing is attached at the start and the default counts as applied.
    running->preferences.store(Setting::skin, 7);
    pick("组合框1", 0);
    EXPECT_EQ(stored("skn"), "7");
    EXPECT_TRUE(running->skinEngine.calls.empty());
    pick("组合框1", 1);
    EXPECT_EQ(stored("skn"), "1");
    running->preferences.store(Setting::skin, 7);
    // The stored value is set back to 7 while skin 1 stays applied. Choosing 1 again is not a
    // change, so the file keeps 7.
    pick("组合框1", 1);
    EXPECT_EQ(stored("skn"), "7") << "choosing the skin applied writes nothing";
    pick("组合框1", 2);
    EXPECT_EQ(stored("skn"), "2");
    pick("组合框1", 0);
    EXPECT_EQ(stored("skn"), "0");
    // Three picks attached a skin (1, 2, then 0), and each attach made two calls to the skin
    // engine.
    EXPECT_EQ(running->skinEngine.calls.size(), 6u) << "three skins attached, each with its effect";
    pick("组合框1", 0);
    EXPECT_EQ(running->skinEngine.calls.size(), 6u) << "the default is applied already";
}

TEST_F(SettingsWindowTest, ConfirmChecksTheToneBeforeStoringIt) {
    struct Case {
        const char* frequency;
        const char* duration;
        const char* message;
    };
    // Each case reopens from a valid file. A refused confirm shows one error, leaves the file
    // unchanged and keeps the window open. Blank or space-only values count as empty. The
    // frequency must be 37 to 32767 and the duration 1 to 10000.
    const Case refused[] = {
        {"", "200", "软件合成声音频率不能为空！"},
        {"800", "", "软件合成声音时长不能为空！"},
        {"   ", "200", "软件合成声音频率不能为空！"},
        {"800", "  ", "软件合成声音时长不能为空！"},
        {"36", "200", "软件合成声音频率必须在37到32767之间！"},
        {"32768", "200", "软件合成声音频率必须在37到32767之间！"},
        {"800", "0", "软件合成声音时长必须在1到10000毫秒之间！"},
        {"800", "-5", "软件合成声音时长必须在1到10000毫秒之间！"},
        {"800", "99999999", "软件合成声音时长必须在1到10000毫秒之间！"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.frequency) + "/" + c.duration);
        open("beep=synthesis\r\nbeepfrequency=500\r\nbeepsleep=100\r\n");
        const std::string before = installation.settingsBytes();
        window->setCaption("编辑框1", c.frequency);
        window->setCaption("编辑框2", c.duration);
        click("按钮1");
        ASSERT_EQ(running->messages.shown.size(), 1u);
        EXPECT_EQ(utf8(running->messages.shown[0].message), c.message);
        EXPECT_EQ(running->messages.shown[0].kind, MessageKind::error);
        EXPECT_EQ(installation.settingsBytes(), before);
        EXPECT_TRUE(window->isVisible());
    }
    open("beep=synthesis\r\n");
    // The space inside "8 00" does not stop it from being stored as 800. A duration of 37 is
    // within range and stored as is.
    window->setCaption("编辑框1", "8 00");
    window->setCaption("编辑框2", "37");
    click("按钮1");
    EXPECT_EQ(stored("beepfrequency"), "800");
    EXPECT_EQ(stored("beepsleep"), "37");
    ASSERT_EQ(running->messages.shown.size(), 1u);
    EXPECT_EQ(utf8(running->messages.shown[0].message), "已保存修改，部分设置需要在软件重启后才能生效！");
    EXPECT_EQ(running->messages.shown[0].kind, MessageKind::information);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SettingsWindowTest, WithTheSoundFileConfirmStoresNoTone) {
    open("beep=custom\r\nbeepfrequency=500\r\n");
    // With the custom sound file chosen, the empty frequency is not checked. The stored 500 stays
    // and confirm still succeeds.
    window->setCaption("编辑框1", "");
    click("按钮1");
    EXPECT_EQ(stored("beepfrequency"), "500");
    EXPECT_EQ(utf8(running->messages.shown.at(0).message), "已保存修改，部分设置需要在软件重启后才能生效！");
}

TEST_F(SettingsWindowTest, NumberBoxesTakeDigitsAndMinusOnlyTypedOrPasted) {
    open("beep=synthesis\r\nbeepfrequency=\r\n");
    auto* box = qobject_cast<QLineEdit*>(window->control("编辑框1"));
    box->setFocus();
    // Typed letters are dropped, so "8a0b0" leaves 800. Pasting "\n5x" adds only the 5.
    QTest::keyClicks(box, "8a0b0");
    EXPECT_EQ(utf8(window->caption("编辑框1")), "800");
    QApplication::clipboard()->setText(QStringLiteral("\n5x"));
    box->paste();
    EXPECT_EQ(utf8(window->caption("编辑框1")), "8005");
}

TEST_F(SettingsWindowTest, TheMenuOpensAFreshlyInitialisedWindowEachTime) {
    open("");
    // The test's own window is released, so any settings window found below must come from the
    // menu.
    window.reset();
    for (int opening = 0; opening < 2; ++opening) {
        bool logChecked = false;
        // The timer is armed before the menu is triggered because the window opens modal and
        // trigger returns only once it is closed. If some other modal widget appears, it is closed
        // so the loop does not hang.
        QTimer::singleShot(50, [&] {
            auto* opened = qobject_cast<SettingsWindow*>(QApplication::activeModalWidget());
            if (opened == nullptr) {
                ADD_FAILURE() << "no settings window";
                if (QWidget* other = QApplication::activeModalWidget()) {
                    other->close();
                }
                return;
            }
            logChecked = opened->checked("选择框1");
            // Changed from code only: not stored, so the next opening starts afresh.
            opened->setChecked("选择框1", false);
            opened->close();
        });
        running->window.menuItem("开始", "个人设置")->trigger();
        // The box is unchecked from code on each opening, yet the next opening shows it checked
        // again. A fresh window reads the stored value, which code changes do not write.
        EXPECT_TRUE(logChecked) << "opening " << opening;
    }
}

} // namespace
