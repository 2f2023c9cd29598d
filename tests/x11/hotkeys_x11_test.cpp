// System-wide hotkeys on a real X server: ids, presses made through XTest as a keyboard would
// make them, the lock keys, refusals, another client's grabs and a keyboard map that changes.
#include "platform/hotkeys/system_hotkeys.hpp"
#include "x_client.hpp"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Modifier codes up to 7 combine these three bits. The flag masks used further down put their
// modifiers in other bits and also use 8 and 0x4000.
constexpr int ctrl = 1, shift = 2, alt = 4;
// Virtual-key codes, as the program takes them: a letter's is its upper-case character.
constexpr int vkA = 'A', vkK = 'K', vkQ = 'Q', vkW = 'W', vkF9 = 120, vkF12 = 123, vkNumpad5 = 101;

class Recorder : public QObject {
public:
    // A press with Shift added by a companion is written as the id's negative.
    std::vector<int> ids;

protected:
    // Consumes hotkey presses by returning true. Every other event goes on to QObject.
    bool event(QEvent* e) override {
        if (e->type() == HotkeyPressEvent::eventType()) {
            const HotkeyPress press = static_cast<HotkeyPressEvent*>(e)->press();
            ids.push_back(press.withShift ? -press.id : press.id);
            return true;
        }
        return QObject::event(e);
    }
};

class KeyWidget : public QWidget {
public:
    std::vector<int> keys;

protected:
    // Records the Qt key of each press that reaches the widget, so a test can see whether a hotkey
    // press leaked through.
    void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
};

// X errors that reach Qt's event handling, where none of the hotkeys' requests may land: Qt
// would log them, and an error handler of the program's could end it.
class XErrorWatcher : public QAbstractNativeEventFilter {
public:
    std::vector<std::string> errors;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // In XCB, a response type of 0 marks an error rather than an event. Only the error code
        // and the request's major opcode are recorded.
        if (eventType == "xcb_generic_event_t" && event->response_type == 0) {
            const auto* error = static_cast<const xcb_generic_error_t*>(message);
            errors.push_back("error " + std::to_string(error->error_code) + " of request " +
                             std::to_string(error->major_code));
        }
        // Returning false lets Qt go on handling the error as it would without the watcher.
        return false;
    }
};

class X11HotkeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // XCB is required because the tests reach Qt's X connection and the server's grabs
        // directly.
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        ASSERT_TRUE(x.ok());
        hotkeys.deliverTo(&recorder);
        sentinels.deliverTo(&sentinelRecorder);
        // The sentinel combination Ctrl+Shift+Alt+F12 is held by a separate object with its own
        // receiver, so its presses never mix with the hotkeys under test.
        ASSERT_NE(sentinels.registerHotkey(ctrl + shift + alt, vkF12), 0);
        QCoreApplication::instance()->installNativeEventFilter(&errors);
    }

    void TearDown() override {
        // Both locks are switched off so the next test starts with them off, whatever this one
        // left.
        EXPECT_TRUE(x.setLock(keysym::numLock, false));
        EXPECT_TRUE(x.setLock(keysym::capsLock, false));
        // A round trip on Qt's connection, then its events: any error of ours has arrived by then.
        xcb_connection_t* qt = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        // GetInputFocus needs a reply, so the server has handled every earlier request on this
        // connection by the time it answers. XCB replies are released with free.
        std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
        // Lets Qt dispatch what has arrived, so errors reach the filter before it is removed.
        QTest::qWait(50);
        QCoreApplication::instance()->removeNativeEventFilter(&errors);
        EXPECT_EQ(errors.errors, std::vector<std::string>{});
    }

    // The ids the presses deliver. A sentinel hotkey is pressed after them: once its press has
    // arrived, every press before it has too, so that "nothing" is an answer and not a time-out.
    std::vector<int> delivered(const std::function<void()>& presses) {
        recorder.ids.clear();
        sentinelRecorder.ids.clear();
        presses();
        // Sent after the presses on the same server, so its delivery is ordered after theirs.
        x.tap({keysym::controlL, keysym::shiftL, keysym::altL}, keysym::f12);
        // qWaitFor gives up after its default time-out. A missing sentinel fails the test instead
        // of passing as "no presses".
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sentinelRecorder.ids.empty(); }));
        return recorder.ids;
    }

    std::vector<int> tapped(std::initializer_list<std::uint32_t> modifiers, std::uint32_t key) {
        return delivered([&] { x.tap(modifiers, key); });
    }

    // Whether every lock variant of the combination is free for another client (and leaves it so).
    bool freeForOthers(std::uint16_t modifiers, std::uint8_t keycode) {
        const std::uint16_t numLock = x.modifierBit(keysym::numLock);
        bool all = true;
        // Four variants: no lock, CapsLock, whichever modifier bit NumLock has on this keyboard,
        // and both.
        for (const int locks : {0, int{XCB_MOD_MASK_LOCK}, int{numLock}, XCB_MOD_MASK_LOCK | numLock}) {
            const auto mask = static_cast<std::uint16_t>(modifiers | locks);
            // The probe client's grab succeeds only while nobody else holds that variant. It is
            // released at once so the probe itself holds nothing.
            if (x.grab(mask, keycode)) {
                x.ungrab(mask, keycode);
            } else {
                // Keeps going after a failure, so every variant is tried and released.
                all = false;
            }
        }
        return all;
    }

    // The members are destroyed in reverse order, so both SystemHotkeys objects go before the
    // recorders they deliver to, and the X client goes last.
    XClient x;
    XErrorWatcher errors;
    Recorder recorder;
    Recorder sentinelRecorder;
    SystemHotkeys hotkeys;
    SystemHotkeys sentinels;
};

TEST_F(X11HotkeysTest, TheTestKeyboardHasTheKeysTheTestsPress) {
    for (const std::uint32_t key :
         {keysym::controlL, keysym::shiftL, keysym::altL, keysym::superL, keysym::numLock, keysym::capsLock,
          keysym::f9, keysym::f12, std::uint32_t{'a'}, std::uint32_t{'k'}, std::uint32_t{'q'},
          std::uint32_t{'w'}, keysym::kp5}) {
        // A keysym missing from the keyboard gives keycode 0, and every later test pressing it
        // would fail without saying why.
        EXPECT_NE(x.keycode(key), 0) << std::hex << key;
    }
    // NumLock and Super must each sit on some modifier bit, or the lock variants and the MOD_WIN
    // case would have no bit to use.
    EXPECT_NE(x.modifierBit(keysym::numLock), 0);
    EXPECT_NE(x.modifierBit(keysym::superL), 0);
}

TEST_F(X11HotkeysTest, IdsComeFromOneCounterThatAdvancesOnRefusalsToo) {
    struct Call {
        int modifierCode;
        int keyCode;
        bool held;
    };
    const Call calls[] = {
        {ctrl, vkA, true},  // 33001
        {ctrl, vkA, false}, // held already
        {ctrl, 0, false},   // key code 0
        {16, vkK, false},   // a flag that does not exist
        {shift, vkK, true}, // 33005
        {-1, vkK, false},   // would be AnyModifier
        {0, 256, false},    // no such key
        {ctrl + alt, vkQ, true},
    };
    // Each object's counter starts at 33001. The sentinels' registration in SetUp uses a different
    // object and takes nothing from it.
    int expected = 33001;
    for (const Call& call : calls) {
        const int id = hotkeys.registerHotkey(call.modifierCode, call.keyCode);
        EXPECT_EQ(id, call.held ? expected : 0) << call.modifierCode << " " << call.keyCode;
        // Advances for refused calls too, so the third accepted call is expected to get 33008.
        ++expected;
    }
}

TEST_F(X11HotkeysTest, APressDeliversTheIdToTheReceiver) {
    const int id = hotkeys.registerHotkey(ctrl, vkA);
    ASSERT_EQ(id, 33001);
    EXPECT_EQ(tapped({keysym::controlL}, 'a'), std::vector<int>{id});
    // A second press still arrives: the grab stays held after delivering.
    EXPECT_EQ(tapped({keysym::controlL}, 'a'), std::vector<int>{id});
}

TEST_F(X11HotkeysTest, NumLockAndCapsLockDoNotMatter) {
    const int id = hotkeys.registerHotkey(ctrl + shift, vkK);
    ASSERT_NE(id, 0);
    struct Locks {
        bool numLock;
        bool capsLock;
    };
    for (const Locks locks :
         {Locks{false, false}, Locks{true, false}, Locks{false, true}, Locks{true, true}}) {
        ASSERT_TRUE(x.setLock(keysym::numLock, locks.numLock));
        ASSERT_TRUE(x.setLock(keysym::capsLock, locks.capsLock));
        // Each of the four lock states must deliver exactly once.
        EXPECT_EQ(tapped({keysym::controlL, keysym::shiftL}, 'k'), std::vector<int>{id})
            << "NumLock " << locks.numLock << ", CapsLock " << locks.capsLock;
        // Ctrl alone on the same key is another combination and delivers nothing.
        EXPECT_EQ(tapped({keysym::controlL}, 'k'), std::vector<int>{});
    }
}

TEST_F(X11HotkeysTest, ModifierCodeSevenNeedsAllThree) {
    const int id = hotkeys.registerHotkey(ctrl + shift + alt, vkK);
    ASSERT_NE(id, 0);
    // All four partial presses go through one delivered call, so a single sentinel covers them.
    EXPECT_EQ(delivered([&] {
                  x.tap({keysym::controlL, keysym::shiftL}, 'k');
                  x.tap({keysym::controlL, keysym::altL}, 'k');
                  x.tap({keysym::shiftL, keysym::altL}, 'k');
                  x.tap({}, 'k');
              }),
              std::vector<int>{});
    EXPECT_EQ(tapped({keysym::controlL, keysym::shiftL, keysym::altL}, 'k'), std::vector<int>{id});
}

TEST_F(X11HotkeysTest, ModifierCodeZeroMakesTheBareKeyAHotkey) {
    const int id = hotkeys.registerHotkey(0, vkQ);
    ASSERT_NE(id, 0);
    EXPECT_EQ(tapped({}, 'q'), std::vector<int>{id});
    // An added modifier makes a different combination, and the bare-key hotkey does not fire.
    EXPECT_EQ(tapped({keysym::controlL}, 'q'), std::vector<int>{});
}

TEST_F(X11HotkeysTest, FlagMasksMapOntoTheServersModifiers) {
    struct Case {
        int modifierCode;
        std::initializer_list<std::uint32_t> press;
    };
    const Case cases[] = {
        {8, {keysym::superL}},                                // MOD_WIN
        {8 + 1, {keysym::superL, keysym::altL}},              // MOD_WIN | MOD_ALT
        {0x4000 + 2 + 4, {keysym::controlL, keysym::shiftL}}, // MOD_NOREPEAT | MOD_CONTROL | MOD_SHIFT
        {0x4000 + 1, {keysym::altL}},                         // MOD_NOREPEAT | MOD_ALT
        {0x4000, {}},                                         // MOD_NOREPEAT alone: the bare key
    };
    for (const Case& c : cases) {
        const int id = hotkeys.registerHotkey(c.modifierCode, vkW);
        ASSERT_NE(id, 0) << c.modifierCode;
        EXPECT_EQ(tapped(c.press, 'w'), std::vector<int>{id}) << c.modifierCode;
        // Unregistered each time so the next case can register the same key.
        EXPECT_TRUE(hotkeys.unregisterHotkey(id));
    }
}

TEST_F(X11HotkeysTest, ACombinationHeldInThisProgramIsRefused) {
    const int first = hotkeys.registerHotkey(ctrl + shift, vkA);
    ASSERT_NE(first, 0);
    EXPECT_EQ(hotkeys.registerHotkey(ctrl + shift, vkA), 0);
    // The same keys written as a flag mask: MOD_NOREPEAT | MOD_CONTROL | MOD_SHIFT.
    EXPECT_EQ(hotkeys.registerHotkey(0x4000 + 2 + 4, vkA), 0);
    const int other = hotkeys.registerHotkey(ctrl, vkA);
    // Ctrl+A differs from Ctrl+Shift+A and is accepted. Each press below reaches only its own id.
    EXPECT_NE(other, 0);
    EXPECT_EQ(tapped({keysym::controlL, keysym::shiftL}, 'a'), std::vector<int>{first});
    EXPECT_EQ(tapped({keysym::controlL}, 'a'), std::vector<int>{other});
}

TEST_F(X11HotkeysTest, ACombinationAnotherClientHoldsIsRefusedAndNothingIsLeftBehind) {
    const std::uint8_t a = x.keycode('a');
    const std::uint16_t numLock = x.modifierBit(keysym::numLock);
    // Another program holding only one of the lock variants is a conflict too.
    for (const int theirs : {0, int{XCB_MOD_MASK_LOCK}, int{numLock}, XCB_MOD_MASK_LOCK | numLock}) {
        // The probe client holds the combination under one lock variant only.
        const auto mask = static_cast<std::uint16_t>(XCB_MOD_MASK_CONTROL | theirs);
        ASSERT_TRUE(x.grab(mask, a)) << theirs;
        EXPECT_EQ(hotkeys.registerHotkey(ctrl, vkA), 0) << theirs;
        x.ungrab(mask, a);
        // A refused registration must not have kept a grab on any of the other variants.
        EXPECT_TRUE(freeForOthers(XCB_MOD_MASK_CONTROL, a)) << theirs;
    }
    const int id = hotkeys.registerHotkey(ctrl, vkA);
    ASSERT_NE(id, 0);
    // Once registered, the combination is held against the probe client.
    EXPECT_FALSE(x.grab(XCB_MOD_MASK_CONTROL, a));
    EXPECT_EQ(tapped({keysym::controlL}, 'a'), std::vector<int>{id});
}

TEST_F(X11HotkeysTest, KeyCodesAndModifiersWithoutAMappingAreRefused) {
    // Key codes outside a byte, zero, and codes with no key on this keyboard are all refused.
    for (const int key : {0, -1, 1, 7, 10, 91, 200, 255, 256, INT_MAX, INT_MIN}) {
        EXPECT_EQ(hotkeys.registerHotkey(ctrl, key), 0) << key;
    }
    // Each code here carries a bit outside those the accepted cases use, or is negative.
    for (const int modifiers : {-1, 16, 0x100, 0x8000, 0x4010, INT_MIN, INT_MAX}) {
        EXPECT_EQ(hotkeys.registerHotkey(modifiers, vkA), 0) << modifiers;
    }
    // Nothing of the key is held, under any modifiers.
    ASSERT_TRUE(x.grab(XCB_MOD_MASK_ANY, x.keycode('a')));
    x.ungrab(XCB_MOD_MASK_ANY, x.keycode('a'));
}

TEST_F(X11HotkeysTest, AKeyNotOnTheKeyboardIsRefused) {
    // F24 exists as a virtual key; this keyboard has no key for it.
    if (x.keycode(keysym::f24) != 0) {
        const std::uint8_t keycode = x.keycode(keysym::f24);
        // Keeps the keycode's keysyms so they can be put back afterwards.
        const auto saved = x.keysyms(keycode);
        x.setKeysyms(keycode, {});
        QTest::qWait(100); // the program hears of the change
        EXPECT_EQ(hotkeys.registerHotkey(ctrl, 135), 0);
        // Restores the keyboard map for the tests that follow.
        x.setKeysyms(keycode, saved);
    } else {
        // This keyboard has no keycode for F24, so the virtual key 135 has nothing to map to.
        EXPECT_EQ(hotkeys.registerHotkey(ctrl, 135), 0);
    }
}

TEST_F(X11HotkeysTest, UnregisterFreesOnceAndThePressNoLongerArrives) {
    const int id = hotkeys.registerHotkey(ctrl, vkA);
    ASSERT_NE(id, 0);
    EXPECT_TRUE(hotkeys.unregisterHotkey(id));
    // Unregistering frees only once. Id 0 and ids never given out are rejected.
    EXPECT_FALSE(hotkeys.unregisterHotkey(id));
    EXPECT_FALSE(hotkeys.unregisterHotkey(0));
    EXPECT_FALSE(hotkeys.unregisterHotkey(12345));
    // The press no longer arrives, and no lock variant stays grabbed.
    EXPECT_EQ(tapped({keysym::controlL}, 'a'), std::vector<int>{});
    EXPECT_TRUE(freeForOthers(XCB_MOD_MASK_CONTROL, x.keycode('a')));
    // Free again for this program too, under the next id.
    EXPECT_EQ(hotkeys.registerHotkey(ctrl, vkA), id + 1);
}

TEST_F(X11HotkeysTest, AShiftCompanionDeliversTheSameIdWithShift) {
    const std::uint8_t k = x.keycode('k');
    const auto shifted = static_cast<std::uint16_t>(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT);
    const int id = hotkeys.registerHotkey(ctrl, vkK);
    ASSERT_NE(id, 0);
    ASSERT_TRUE(hotkeys.holdShifted(id, true));
    EXPECT_EQ(tapped({keysym::controlL}, 'k'), std::vector<int>{id});
    EXPECT_EQ(tapped({keysym::controlL, keysym::shiftL}, 'k'), std::vector<int>{-id});
    // Held like any combination: by this program and against others, outside the id counter.
    EXPECT_EQ(hotkeys.registerHotkey(ctrl + shift, vkK), 0);
    EXPECT_FALSE(freeForOthers(shifted, k));
    EXPECT_EQ(hotkeys.registerHotkey(ctrl, vkQ), id + 2);

    EXPECT_FALSE(hotkeys.holdShifted(id, false));
    // With the companion released, Ctrl+Shift+K delivers nothing, while Ctrl+K still works.
    EXPECT_EQ(tapped({keysym::controlL, keysym::shiftL}, 'k'), std::vector<int>{});
    EXPECT_TRUE(freeForOthers(shifted, k));
    EXPECT_EQ(tapped({keysym::controlL}, 'k'), std::vector<int>{id});

    ASSERT_TRUE(hotkeys.holdShifted(id, true));
    EXPECT_TRUE(hotkeys.unregisterHotkey(id));
    // Unregistering with the companion still held frees both combinations. The id then cannot take
    // a companion.
    EXPECT_TRUE(freeForOthers(shifted, k));
    EXPECT_TRUE(freeForOthers(XCB_MOD_MASK_CONTROL, k));
    EXPECT_FALSE(hotkeys.holdShifted(id, true));
}

TEST_F(X11HotkeysTest, NoShiftCompanionWhereItCannotBeHeld) {
    // The combination has Shift already.
    const int withShift = hotkeys.registerHotkey(ctrl + shift, vkA);
    ASSERT_NE(withShift, 0);
    // The hotkey's own combination already includes Shift.
    EXPECT_FALSE(hotkeys.holdShifted(withShift, true));
    // The shifted combination is this program's other hotkey: that one keeps it.
    const int plain = hotkeys.registerHotkey(ctrl, vkA);
    ASSERT_NE(plain, 0);
    EXPECT_FALSE(hotkeys.holdShifted(plain, true));
    // Ctrl+Shift+A still goes to the hotkey that holds it, not as a shifted Ctrl+A.
    EXPECT_EQ(tapped({keysym::controlL, keysym::shiftL}, 'a'), std::vector<int>{withShift});
    // Another client holds it: the plain combination still works.
    const std::uint8_t w = x.keycode('w');
    const auto shifted = static_cast<std::uint16_t>(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT);
    ASSERT_TRUE(x.grab(shifted, w));
    const int other = hotkeys.registerHotkey(ctrl, vkW);
    ASSERT_NE(other, 0);
    // The probe client's grab of Ctrl+Shift+W makes the companion fail, but the plain registration
    // still succeeded.
    EXPECT_FALSE(hotkeys.holdShifted(other, true));
    EXPECT_EQ(tapped({keysym::controlL}, 'w'), std::vector<int>{other});
    x.ungrab(shifted, w);
    // An id that holds nothing.
    EXPECT_FALSE(hotkeys.holdShifted(other + 1, true));
}

TEST_F(X11HotkeysTest, AnUnknownIdFreesNothing) {
    const int id = hotkeys.registerHotkey(ctrl, vkA);
    ASSERT_NE(id, 0);
    EXPECT_FALSE(hotkeys.unregisterHotkey(id + 1));
    EXPECT_EQ(tapped({keysym::controlL}, 'a'), std::vector<int>{id});
}

TEST_F(X11HotkeysTest, TheGrabsEndWithTheObject) {
    {
        // Scoped so the object is destroyed before the check below.
        SystemHotkeys other;
        ASSERT_NE(other.registerHotkey(alt, vkQ), 0);
        // Alt is taken as whichever modifier bit the keyboard gives Alt_L.
        EXPECT_FALSE(x.grab(x.modifierBit(keysym::altL), x.keycode('q')));
    }
    EXPECT_TRUE(freeForOthers(x.modifierBit(keysym::altL), x.keycode('q')));
}

TEST_F(X11HotkeysTest, ThePressDoesNotReachTheWindowInFront) {
    KeyWidget widget;
    widget.setFocusPolicy(Qt::StrongFocus);
    widget.resize(200, 100);
    widget.show();
    widget.activateWindow();
    // The widget must be the active window, so a press that leaked would go to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget.isActiveWindow(); }));
    const int id = hotkeys.registerHotkey(0, vkQ);
    ASSERT_NE(id, 0);
    EXPECT_EQ(tapped({}, 'q'), std::vector<int>{id});
    x.tap({}, 'k');
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::count(widget.keys.begin(), widget.keys.end(), Qt::Key_K) == 1; }));
    EXPECT_EQ(std::count(widget.keys.begin(), widget.keys.end(), Qt::Key_Q), 0);
}

TEST_F(X11HotkeysTest, KeyRepeatDeliversEveryPressUnlessNoRepeatIsAsked) {
    const std::uint8_t w = x.keycode('w');
    // 0x4000 is MOD_NOREPEAT, as the flag-mask cases above name it. Each round registers and then
    // frees W.
    for (const int modifierCode : {0, 0x4000}) {
        const int id = hotkeys.registerHotkey(modifierCode, vkW);
        ASSERT_NE(id, 0);
        // Held down past the server's repeat delay.
        const std::vector<int> ids = delivered([&] {
            x.press(w);
            // sync makes the server take the press before the wait starts, so the 1200 ms hold is
            // measured from the real press.
            x.sync();
            QTest::qWait(1200);
            x.release(w);
            x.sync();
        });
        ASSERT_FALSE(ids.empty());
        // Every delivery is this id. The sentinel's presses go to its own recorder.
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), static_cast<long>(ids.size()));
        if (modifierCode == 0) {
            // Without no-repeat, the auto-repeated presses arrive too: at least three in the hold.
            EXPECT_GT(ids.size(), 2u);
        } else {
            // With no-repeat, one press per physical hold.
            EXPECT_EQ(ids.size(), 1u);
        }
        // Released and pressed again: a new press.
        EXPECT_EQ(tapped({}, 'w'), std::vector<int>{id}) << modifierCode;
        EXPECT_TRUE(hotkeys.unregisterHotkey(id));
    }
}

TEST_F(X11HotkeysTest, AKeypadKeyIsAHotkeyWithNumLockOn) {
    const int id = hotkeys.registerHotkey(ctrl, vkNumpad5);
    ASSERT_NE(id, 0);
    ASSERT_TRUE(x.setLock(keysym::numLock, true));
    // With NumLock on, the keypad key sends the KP_5 keysym that vkNumpad5 stands for.
    EXPECT_EQ(tapped({keysym::controlL}, keysym::kp5), std::vector<int>{id});
}

TEST_F(X11HotkeysTest, AHotkeyFollowsItsKeyWhenTheKeyboardMapChanges) {
    const std::uint8_t before = x.keycode(keysym::f9);
    // A keycode the keyboard leaves without keysyms, to receive F9's.
    const std::uint8_t after = x.unusedKeycode();
    ASSERT_NE(after, 0);
    const auto saved = x.keysyms(before);
    const int id = hotkeys.registerHotkey(ctrl, vkF9);
    ASSERT_NE(id, 0);

    x.setKeysyms(after, {keysym::f9});
    // The old keycode now carries F24 instead of F9.
    x.setKeysyms(before, {keysym::f24});
    // The program moves its grab once it has heard of the change.
    std::vector<int> ids;
    // Repeats whole delivered rounds, each ended by the sentinel, until a press on the new keycode
    // arrives, since the program moves its grab only after it hears of the map change.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        ids = delivered([&] {
            x.press(x.keycode(keysym::controlL));
            x.press(after);
            x.release(after);
            x.release(x.keycode(keysym::controlL));
            x.sync();
        });
        return !ids.empty();
    }));
    EXPECT_EQ(ids, std::vector<int>{id});
    // The old keycode, now F24, no longer triggers the hotkey.
    EXPECT_EQ(delivered([&] {
                  x.press(x.keycode(keysym::controlL));
                  x.press(before);
                  x.release(before);
                  x.release(x.keycode(keysym::controlL));
                  x.sync();
              }),
              std::vector<int>{});
    // A virtual key whose keysym came onto the keyboard can now be registered.
    EXPECT_NE(hotkeys.registerHotkey(ctrl + shift, 135), 0);

    EXPECT_TRUE(hotkeys.unregisterHotkey(id));
    // Puts both keycodes back as they were before checking that neither is left grabbed.
    x.setKeysyms(after, {});
    x.setKeysyms(before, saved);
    EXPECT_TRUE(freeForOthers(XCB_MOD_MASK_CONTROL, after));
    EXPECT_TRUE(freeForOthers(XCB_MOD_MASK_CONTROL, before));
}

TEST_F(X11HotkeysTest, PressesWithoutAReceiverAreDropped) {
    const int id = hotkeys.registerHotkey(ctrl, vkA);
    ASSERT_NE(id, 0);
    // With no receiver the press is dropped, yet the combination stays held.
    hotkeys.deliverTo(nullptr);
    EXPECT_EQ(tapped({keysym::controlL}, 'a'), std::vector<int>{});
    auto gone = std::make_unique<Recorder>();
    hotkeys.deliverTo(gone.get());
    // The receiver is destroyed while still set. Presses must then go nowhere.
    gone.reset();
    EXPECT_EQ(tapped({keysym::controlL}, 'a'), std::vector<int>{});
    hotkeys.deliverTo(&recorder);
    // Setting a live receiver again resumes delivery under the same id.
    EXPECT_EQ(tapped({keysym::controlL}, 'a'), std::vector<int>{id});
}

} // namespace
