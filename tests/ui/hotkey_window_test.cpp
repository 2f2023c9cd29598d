// The hotkey window: what it shows when it opens, registering a combination for either hotkey,
// remembering it, and finding a key's code by pressing the key.
#include "core/text/codec.hpp"
#include "platform/widgets/clipboard_text.hpp"
#include "ui/hotkey_window.hpp"
#include "ui/support/learner.hpp"
#include "ui/support/running_window.hpp"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixture where each test writes its own settings through start(), then builds the window around
// the running trainer's hotkeys, preferences and message list.
class HotkeyWindowTest : public ::testing::Test {
protected:
    HotkeyWindowTest() { installation.writeChapter(1, {"I am a student."}, {"我是一名学生。"}); }

    // The default hotkeys put spaces inside values ("function= 4", "main=8 3"), which the window
    // is expected to show without spaces, as "4" and "83".
    void start(const std::string& extraLoginfo = "",
               const std::string& hotkeys =
                   "[reading]\r\nfunction=4\r\nmain=82\r\n[submit]\r\nfunction= 4\r\nmain=8 3\r\n") {
        std::string settings = validSettings(extraLoginfo);
        // Cuts validSettings from its [reading] section to the end, so the hotkey sections passed
        // in take the place of the stored ones instead of adding a second copy; validSettings must
        // contain "[reading]", since erase with npos throws std::out_of_range.
        settings.erase(settings.find("[reading]"));
        installation.writeSettings(settings + hotkeys);
        running = std::make_unique<RunningWindow>(installation, false);
        // The start-up registrations are cleared, so each test's call list begins with what the
        // window itself does.
        running->systemHotkeys.calls.clear();
        open();
    }
    // Also called after close() to build a new window on the same running trainer, which is how
    // the tests see what outlives a window.
    void open() {
        window = std::make_unique<HotkeyWindow>(running->hotkeys, running->preferences, running->messages);
        window->show();
        QApplication::setActiveWindow(window.get());
        // A fatal assertion in a helper only returns from open(), so the calling test goes on
        // running after a failed activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    std::string caption(const char* control) const { return utf8(window->caption(control)); }
    // Captions go in as GBK bytes through codec::gbk and come back as UTF-8 through utf8, so test
    // strings can be written in UTF-8.
    void setCaption(const char* control, const char* text) { window->setCaption(control, codec::gbk(text)); }
    void click(const char* control) { clickControl(*window, control); }
    std::string stored(const char* section, const char* key) const {
        return installation.storedSetting(section, key);
    }
    // Every message shown so far, oldest first, converted to UTF-8.
    std::vector<std::string> messages() const {
        std::vector<std::string> shown;
        for (const ShownMessage& m : running->messages.shown) {
            shown.push_back(utf8(m.message));
        }
        return shown;
    }
    // What a press of `id` does now: "read", "submit" or "".
    std::string pressed(int id) const {
        // An id no hotkey holds gives an empty optional and so "", and any action other than
        // readAloud is reported as "submit".
        const std::optional<Hotkey> action = running->hotkeys.actionOf(id);
        return !action ? "" : *action == Hotkey::readAloud ? "read" : "submit";
    }

    Installation installation;
    std::unique_ptr<RunningWindow> running;
    std::unique_ptr<HotkeyWindow> window;
};

TEST_F(HotkeyWindowTest, OpensOnTheStartUpCombinationsWithoutSpaces) {
    struct Case {
        const char* loginfo;
        bool remembered;
    };
    // "true" and " t rue" both count as remembered, while "True" and a missing key do not: spaces
    // are dropped but the comparison is case-sensitive.
    for (const Case& c : {Case{"HotkeyMemory=true\r\n", true}, Case{"HotkeyMemory= t rue\r\n", true},
                          Case{"HotkeyMemory=True\r\n", false}, Case{"", false}}) {
        SCOPED_TRACE(c.loginfo);
        start(c.loginfo);
        EXPECT_EQ(window->windowTitle().toStdString(), "注册热键：");
        EXPECT_EQ(caption("编辑框1"), "4");
        EXPECT_EQ(caption("编辑框2"), "82");
        EXPECT_EQ(caption("编辑框3"), "4");
        EXPECT_EQ(caption("编辑框4"), "83");
        EXPECT_EQ(window->checked("选择框1"), c.remembered);
        EXPECT_TRUE(running->systemHotkeys.calls.empty()) << "opening registers nothing";
    }
}

// "7 0" is registered as 1/70. Button 1 frees id 33001 and registers its boxes under 33003, and
// button 5 frees 33002 and registers 2/83 under 33004; box 4 still holds "83" from start-up, so
// each registration takes a new id.
TEST_F(HotkeyWindowTest, EachButtonFreesItsHotkeyThenRegistersItsOwnBoxes) {
    start();
    setCaption("编辑框1", "1");
    setCaption("编辑框2", "7 0");
    click("按钮1");
    setCaption("编辑框3", "2");
    click("按钮5");
    EXPECT_EQ(running->systemHotkeys.calls,
              (std::vector<std::string>{"unregister 33001", "register 1/70 33003", "unregister 33002",
                                        "register 2/83 33004"}));
    EXPECT_EQ(pressed(33003), "read");
    EXPECT_EQ(pressed(33004), "submit");
    EXPECT_EQ(messages(), (std::vector<std::string>{"热键注册成功！立即生效！", "热键注册成功！立即生效！"}));
    // HotkeyMemory is not on here, so the file keeps the start-up combination 82.
    EXPECT_EQ(stored("reading", "main"), "82") << "not remembered";

    window->close();
    // The new window is filled from the combinations read at start-up, not from the ones just
    // registered.
    open();
    EXPECT_EQ(caption("编辑框2"), "82") << "the start-up combinations again";
    EXPECT_EQ(caption("编辑框3"), "4");
}

TEST_F(HotkeyWindowTest, ARefusedCombinationShowsTheMessageAndKeepsTheOldOne) {
    start();
    // The recorded system hotkeys refuse 1/65 as taken. After the failed attempt, the old 4/82 is
    // registered again under 33004, so read aloud keeps its old keys.
    running->systemHotkeys.takenElsewhere = {{1, 65}};
    setCaption("编辑框1", "1");
    setCaption("编辑框2", "65");
    click("按钮1");
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "热键注册失败！请却定虚拟键值没有错误，且该热键没有被其它程序所注册！"});
    EXPECT_EQ(running->systemHotkeys.calls.back(), "register 4/82 33004");
    EXPECT_EQ(pressed(33004), "read");
}

TEST_F(HotkeyWindowTest, RememberingStoresTheRegisteredCombinationWithoutSpaces) {
    start();
    click("选择框1");
    EXPECT_EQ(stored("loginfo", "HotkeyMemory"), "true");
    window->setCaption("编辑框3", codec::gbk(" 3"));
    window->setCaption("编辑框4", codec::gbk("7　1"));
    click("按钮5");
    EXPECT_EQ(stored("submit", "function"), "3");
    EXPECT_EQ(stored("submit", "main"), "71");
    EXPECT_EQ(stored("reading", "main"), "82");

    // 3/72 is refused, so the stored combination stays at the one last registered.
    running->systemHotkeys.takenElsewhere = {{3, 72}};
    setCaption("编辑框4", "72");
    click("按钮5");
    EXPECT_EQ(stored("submit", "main"), "71") << "a refused combination is not stored";

    click("选择框1");
    EXPECT_EQ(stored("loginfo", "HotkeyMemory"), "false");
    // Five calls in all: an unregister and a register for 3/71, then an unregister, the refused
    // register of 3/72 and the register that restores 3/71; neither click on the check box adds a
    // call.
    EXPECT_EQ(running->systemHotkeys.calls.size(), 5u) << "the check box registers nothing";
}

TEST_F(HotkeyWindowTest, TheKeyBoxesTakeDigitsAndMinusOnly) {
    start();
    QWidget* box = window->control("编辑框2");
    window->setCaption("编辑框2", "");
    box->setFocus();
    // Typing "a1-b2" leaves "1-2", so letters are dropped as they are typed while digits and the
    // minus sign stay.
    QTest::keyClicks(box, "a1-b2");
    EXPECT_EQ(caption("编辑框2"), "1-2");
}

TEST_F(HotkeyWindowTest, HelpExplainsTheCodes) {
    start();
    // The help button shows its explanation through the message list, like every other message in
    // this window.
    click("按钮3");
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "功能键（可以为：0-无功能键；1-CTRL键状态；2-SHIFT键状态；4-ALT键状态或各键状"
                              "态值之和）\r\n主热键可以为1-10,A-Z,F1-F10(填写虚拟键值)"});
}

// Sends each key straight to button 4, the capture button, with any modifiers given.
class KeyCapture : public HotkeyWindowTest {
protected:
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window->control("按钮4"), static_cast<Qt::Key>(key), modifiers);
    }
};

const std::string captureInstructions =
    "OK，下面点击确定后，请不要动鼠标，按下任意键后，会在按钮上显示出键值！\r\n\r\n"
    "并且自动将键值复制到剪贴板，若要停止获取键值，请再次点击功能按钮！";

TEST_F(KeyCapture, ShowsTheCodeOfEachKeyAndCopiesIt) {
    start();
    // The click shows the instructions once, turns capture on in the running trainer's hotkeys
    // rather than in the window, and leaves focus on the button so the following keys reach it.
    click("按钮4");
    EXPECT_EQ(messages(), std::vector<std::string>{captureInstructions});
    EXPECT_TRUE(running->hotkeys.capturingKeys());
    EXPECT_EQ(QApplication::focusWidget(), window->control("按钮4"));
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* code;
    };
    // Each case pairs the key sent with the code the button then shows and the clipboard holds. A
    // modifier does not change the code: Ctrl with R still gives 82, and the keypad 5 gives 53.
    for (const Case& c :
         {Case{Qt::Key_5, Qt::KeypadModifier, "53"}, Case{Qt::Key_Minus, Qt::KeypadModifier, "189"},
          Case{Qt::Key_Period, Qt::KeypadModifier, "190"}, Case{Qt::Key_Shift, Qt::NoModifier, "16"},
          Case{Qt::Key_F10, Qt::NoModifier, "121"}, Case{Qt::Key_Alt, Qt::NoModifier, "18"},
          Case{Qt::Key_R, Qt::ControlModifier, "82"}, Case{Qt::Key_Space, Qt::NoModifier, "32"}}) {
        SCOPED_TRACE(c.code);
        press(c.key, c.modifiers);
        EXPECT_EQ(caption("按钮4"), c.code);
        EXPECT_EQ(utf8(clipboard::text()), c.code);
    }
    // Space is caught as 32 instead of clicking the button, which would have shown the
    // instructions a second time.
    EXPECT_EQ(messages().size(), 1u) << "the space bar did not press the button";

    // A click after keys have been caught stops capture and restores the caption; after that, A
    // changes nothing.
    click("按钮4");
    EXPECT_FALSE(running->hotkeys.capturingKeys());
    EXPECT_EQ(caption("按钮4"), "获取键值");
    press(Qt::Key_A);
    EXPECT_EQ(caption("按钮4"), "获取键值");
    press(Qt::Key_Space);
    EXPECT_EQ(messages().size(), 1u) << "the space bar does not press it when capture is off either";
}

TEST_F(KeyCapture, AClickBeforeAnyKeyShowsTheInstructionsAgain) {
    start();
    // A second click before any key is caught shows the instructions again and leaves capture on,
    // unlike the click after keys in the test above.
    click("按钮4");
    click("按钮4");
    EXPECT_EQ(messages(), (std::vector<std::string>{captureInstructions, captureInstructions}));
    EXPECT_TRUE(running->hotkeys.capturingKeys());
}

TEST_F(KeyCapture, SurvivesClosingTheWindow) {
    start();
    click("按钮4");
    // Capture lives in the running trainer's hotkeys, so a new window opens with the plain caption
    // yet still catches F1 as 112.
    window->close();
    open();
    EXPECT_EQ(caption("按钮4"), "获取键值");
    window->control("按钮4")->setFocus();
    press(Qt::Key_F1);
    EXPECT_EQ(caption("按钮4"), "112");
}

TEST_F(KeyCapture, TabStillMovesTheFocusOn) {
    start();
    click("按钮4");
    // Tab is not caught as a code: focus leaves the button and its caption stays the same.
    press(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), window->control("按钮4"));
    EXPECT_EQ(caption("按钮4"), "获取键值");
}

} // namespace
