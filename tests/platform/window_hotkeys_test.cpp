// Where no program may grab keys for the desktop (Wayland), the hotkeys are shortcuts of the main
// window while it is in front. Tested on the offscreen platform with synthetic key events: a
// headless compositor offers no way to inject keys.
#include "platform/hotkeys/system_hotkeys.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Modifier codes for registerHotkey in two spellings. The cases below mix them: 0x4001 names the
// same keys as alt, and modWin + modAlt gives Meta with Alt.
constexpr int ctrl = 1, shift = 2, alt = 4;
constexpr int modAlt = 0x1, modWin = 0x8, modNoRepeat = 0x4000;

// The reach depends on the platform plugin and the session together. xcb inside a wayland session
// still keeps the hotkeys to the window, and offscreen or minimal give none whatever the session
// says.
TEST(HotkeyReachOfADesktop, WaylandKeepsTheHotkeysToTheWindow) {
    struct Case {
        const char* platform;
        const char* session;
        HotkeyReach reach;
    };
    const Case cases[] = {
        {"xcb", "", HotkeyReach::desktop},           {"xcb", "x11", HotkeyReach::desktop},
        {"xcb", "tty", HotkeyReach::desktop},        {"xcb", "wayland", HotkeyReach::window},
        {"wayland", "wayland", HotkeyReach::window}, {"wayland-egl", "", HotkeyReach::window},
        {"offscreen", "", HotkeyReach::none},        {"minimal", "wayland", HotkeyReach::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hotkeyReach(c.platform, c.session), c.reach) << c.platform << " in " << c.session;
    }
}

// The main window: an answer box in focus, and the presses it receives.
class Window : public QWidget {
public:
    Window() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(box);
    }
    QLineEdit* box = new QLineEdit;
    // A press that came with Shift is written as the id's negative.
    std::vector<int> presses;

protected:
    // Hotkey presses are consumed here and returned as handled, so only other events reach
    // QWidget::event.
    bool event(QEvent* e) override {
        if (e->type() == HotkeyPressEvent::eventType()) {
            const HotkeyPress press = static_cast<HotkeyPressEvent*>(e)->press();
            presses.push_back(press.withShift ? -press.id : press.id);
            return true;
        }
        return QWidget::event(e);
    }
};

class WindowHotkeysTest : public ::testing::Test {
protected:
    // Focus goes to the answer box so that an unclaimed key types into it, as a real user's would.
    void SetUp() override {
        hotkeys.deliverTo(&window);
        bringToFront(window);
        window.box->setFocus();
    }

    static void bringToFront(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    // The presses a key gives, once posted events have arrived.
    std::vector<int> press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {},
                           bool autoRepeat = false) {
        // Cleared first so the result holds only the presses caused by this one key.
        window.presses.clear();
        QTest::sendKeyEvent(QTest::Press, target, key, QTest::keyToAscii(key), modifiers);
        if (autoRepeat) {
            // The extra press is flagged as auto-repeat, the way a held key produces it. Without
            // it, the no-repeat option would have nothing to tell apart.
            QKeyEvent repeat(QEvent::KeyPress, key, modifiers, QString(QTest::keyToAscii(key)), true);
            QApplication::sendEvent(target, &repeat);
        }
        QTest::sendKeyEvent(QTest::Release, target, key, QTest::keyToAscii(key), modifiers);
        // Hotkey presses arrive as posted events, so they are processed before the recorded
        // presses are read.
        QCoreApplication::processEvents();
        return window.presses;
    }

    // Declared before the window, so it is built first and destroyed last.
    SystemHotkeys hotkeys{HotkeyReach::window};
    Window window;
};

TEST_F(WindowHotkeysTest, APressInTheWindowIsTheHotkeysAndNotTheBoxs) {
    const int id = hotkeys.registerHotkey(alt, 'R');
    // The first registration on a fresh instance is expected to get 33001.
    ASSERT_EQ(id, 33001);
    // Alt+R is taken by the hotkey and never reaches the box, which stays empty.
    EXPECT_EQ(press(window.box, Qt::Key_R, Qt::AltModifier), std::vector<int>{id});
    EXPECT_EQ(window.box->text(), "");
    EXPECT_EQ(press(window.box, Qt::Key_R), std::vector<int>{});
    EXPECT_EQ(window.box->text(), "r") << "without Alt the key types";
    // Extra modifiers break the match: Ctrl+Alt+R is not the registered Alt+R.
    EXPECT_EQ(press(window.box, Qt::Key_R, Qt::AltModifier | Qt::ControlModifier), std::vector<int>{});
}

// Each case pairs a key code with the Qt key and modifiers expected to trigger it, for example 120
// with F9 and 101 with keypad 5 under Alt. Each combination is registered, pressed, unregistered
// and pressed again, so no case leaves a hotkey behind for the next.
TEST_F(WindowHotkeysTest, CombinationsOfEveryKindOfKey) {
    struct Case {
        int modifierCode;
        int keyCode;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {ctrl, 'S', Qt::Key_S, Qt::ControlModifier},
        {ctrl + shift + alt, 'K', Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier},
        {0, 120, Qt::Key_F9, {}},
        {modWin + modAlt, 'W', Qt::Key_W, Qt::MetaModifier | Qt::AltModifier},
        {ctrl, 186, Qt::Key_Semicolon, Qt::ControlModifier},
        // With Shift the key gives its shifted character; the combination names the key.
        {ctrl + shift, '1', Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier},
        {ctrl + shift, 186, Qt::Key_Colon, Qt::ControlModifier | Qt::ShiftModifier},
        {alt, 101, Qt::Key_5, Qt::AltModifier | Qt::KeypadModifier},
        {ctrl, 13, Qt::Key_Return, Qt::ControlModifier},
        {ctrl, 33, Qt::Key_PageUp, Qt::ControlModifier},
    };
    for (const Case& c : cases) {
        const int id = hotkeys.registerHotkey(c.modifierCode, c.keyCode);
        ASSERT_NE(id, 0) << c.modifierCode << "/" << c.keyCode;
        EXPECT_EQ(press(window.box, c.key, c.modifiers), std::vector<int>{id})
            << c.modifierCode << "/" << c.keyCode;
        EXPECT_TRUE(hotkeys.unregisterHotkey(id));
        EXPECT_EQ(press(window.box, c.key, c.modifiers), std::vector<int>{}) << "freed";
    }
}

TEST_F(WindowHotkeysTest, TheSameCombinationTwiceIsRefusedAndTheCompanionCarriesShift) {
    const int read = hotkeys.registerHotkey(alt, 'R');
    ASSERT_NE(read, 0);
    EXPECT_EQ(hotkeys.registerHotkey(alt, 'R'), 0);
    EXPECT_EQ(hotkeys.registerHotkey(modNoRepeat + modAlt, 'R'), 0) << "the same keys as flags";
    // With the companion held, Alt+Shift+R is reported as the negated id. That combination is then
    // unavailable to a new registration.
    ASSERT_TRUE(hotkeys.holdShifted(read, true));
    EXPECT_EQ(press(window.box, Qt::Key_R, Qt::AltModifier | Qt::ShiftModifier), std::vector<int>{-read});
    EXPECT_EQ(hotkeys.registerHotkey(alt + shift, 'R'), 0) << "the companion holds it";
    // Unregistering the hotkey releases its Shift companion too.
    EXPECT_TRUE(hotkeys.unregisterHotkey(read));
    EXPECT_EQ(press(window.box, Qt::Key_R, Qt::AltModifier | Qt::ShiftModifier), std::vector<int>{});
}

TEST_F(WindowHotkeysTest, KeyRepeatCountsUnlessNoRepeatIsAsked) {
    const int repeating = hotkeys.registerHotkey(alt, 'A');
    const int once = hotkeys.registerHotkey(modNoRepeat + modAlt, 'B');
    // The first press plus one flagged repeat give two presses for the ordinary hotkey. The one
    // registered with modNoRepeat ignores the repeat.
    EXPECT_EQ(press(window.box, Qt::Key_A, Qt::AltModifier, true), (std::vector<int>{repeating, repeating}));
    EXPECT_EQ(press(window.box, Qt::Key_B, Qt::AltModifier, true), std::vector<int>{once});
}

TEST_F(WindowHotkeysTest, AnotherWindowInFrontKeepsItsKeys) {
    const int id = hotkeys.registerHotkey(alt, 'R');
    ASSERT_NE(id, 0);
    QWidget dialog;
    auto* other = new QLineEdit(&dialog);
    bringToFront(dialog);
    other->setFocus();
    // Hotkeys reach only the receiving window while it is active, so the dialog's box gets the
    // key.
    EXPECT_EQ(press(other, Qt::Key_R, Qt::AltModifier), std::vector<int>{});
    dialog.close();
    bringToFront(window);
    EXPECT_EQ(press(window.box, Qt::Key_R, Qt::AltModifier), std::vector<int>{id});
    // With no receiver set, a press on the active window produces nothing.
    hotkeys.deliverTo(nullptr);
    EXPECT_EQ(press(window.box, Qt::Key_R, Qt::AltModifier), std::vector<int>{}) << "no receiver";
}

} // namespace
