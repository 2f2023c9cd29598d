// Hotkey combinations turned into keysyms and modifier masks, without a server; and the program
// on a platform without X11, where every registration is refused.
#include "platform/hotkeys/hotkey_keys.hpp"
#include "platform/hotkeys/system_hotkeys.hpp"

#include <QGuiApplication>
#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

using namespace hotkey_keys;

// keysymFor maps Windows virtual-key codes to X11 keysyms. The test builds the complete expected
// table and then sweeps -300 to 300, so every code missing from the table must give nullopt rather
// than some guessed keysym.
TEST(HotkeyKeys, VirtualKeysHaveTheirKeysyms) {
    std::map<int, std::uint32_t> expected{
        {8, 0xff08},   {9, 0xff09},   {13, 0xff0d},  {19, 0xff13},  {27, 0xff1b},  {32, 0x20},
        {33, 0xff55},  {34, 0xff56},  {35, 0xff57},  {36, 0xff50},  {37, 0xff51},  {38, 0xff52},
        {39, 0xff53},  {40, 0xff54},  {45, 0xff63},  {46, 0xffff},  {106, 0xffaa}, {107, 0xffab},
        {108, 0xffac}, {109, 0xffad}, {110, 0xffae}, {111, 0xffaf}, {186, ';'},    {187, '='},
        {188, ','},    {189, '-'},    {190, '.'},    {191, '/'},    {192, '`'},    {219, '['},
        {220, '\\'},   {221, ']'},    {222, '\''},
    };
    // Row digits 48 to 57 become the ASCII digits, while 96 to 105 become consecutive keypad
    // keysyms: 96 + 3 gives 0xffb0 + 3 = 0xffb3.
    for (int digit = 0; digit <= 9; ++digit) {
        expected[48 + digit] = static_cast<std::uint32_t>('0' + digit);
        expected[96 + digit] = 0xffb0u + static_cast<std::uint32_t>(digit); // keypad
    }
    // Virtual-key letters use the capital codes, but the expected keysym is the lowercase letter:
    // 65 gives 'a' and 90 gives 'z'.
    for (int letter = 0; letter < 26; ++letter) {
        expected[65 + letter] = static_cast<std::uint32_t>('a' + letter);
    }
    // The 24 function keys are contiguous on both sides: 112 + 23 = 135 gives 0xffbe + 23 =
    // 0xffd5.
    for (int f = 0; f < 24; ++f) {
        expected[112 + f] = 0xffbeu + static_cast<std::uint32_t>(f);
    }
    // These two checks guard the expected table itself, so an error in the loops is caught before
    // it can hide an error in keysymFor.
    EXPECT_EQ(expected[112], 0xffbeu); // F1
    EXPECT_EQ(expected[135], 0xffd5u); // F24
    for (int vk = -300; vk <= 300; ++vk) {
        const auto it = expected.find(vk);
        if (it == expected.end()) {
            EXPECT_EQ(keysymFor(vk), std::nullopt) << vk;
        } else {
            EXPECT_EQ(keysymFor(vk), std::optional<std::uint32_t>(it->second)) << vk;
        }
    }
    // 0x10000 + 65 has the same low 16 bits as 'A', so this case shows that keysymFor refuses the
    // code rather than truncating it.
    for (const int vk : {INT_MIN, INT_MAX, 0x10000 + 65}) {
        EXPECT_EQ(keysymFor(vk), std::nullopt) << vk;
    }
}

// modifiersFor reads codes 0 to 7 as control 1, shift 2, alt 4, but from 8 on it switches to the
// Windows flags. As a result the same low bit means control in 1 and alt in 9.
TEST(HotkeyKeys, ModifierCodes) {
    struct Case {
        int code;
        std::optional<Modifiers> modifiers;
    };
    const Case cases[] = {
        {0, Modifiers{}},
        {1, Modifiers{.control = true}},
        {2, Modifiers{.shift = true}},
        {3, Modifiers{.control = true, .shift = true}},
        {4, Modifiers{.alt = true}},
        {5, Modifiers{.control = true, .alt = true}},
        {6, Modifiers{.shift = true, .alt = true}},
        {7, Modifiers{.control = true, .shift = true, .alt = true}},
        // From 8 on, Windows flags: MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4, MOD_WIN 8, MOD_NOREPEAT 0x4000.
        {8, Modifiers{.win = true}},
        {9, Modifiers{.alt = true, .win = true}},
        {10, Modifiers{.control = true, .win = true}},
        {12, Modifiers{.shift = true, .win = true}},
        {15, Modifiers{.control = true, .shift = true, .alt = true, .win = true}},
        {0x4000, Modifiers{.noRepeat = true}},
        {0x4001, Modifiers{.alt = true, .noRepeat = true}},
        {0x4002, Modifiers{.control = true, .noRepeat = true}},
        {0x4004, Modifiers{.shift = true, .noRepeat = true}},
        {0x400f, Modifiers{.control = true, .shift = true, .alt = true, .win = true, .noRepeat = true}},
        {16, std::nullopt},
        {0x100, std::nullopt},
        {0x8000, std::nullopt},
        {0x4010, std::nullopt},
        {-1, std::nullopt}, // AnyModifier, were it passed on
        {-8, std::nullopt},
        {INT_MIN, std::nullopt},
        {INT_MAX, std::nullopt},
    };
    // Any bit outside 0x400f, and any negative code, makes the whole code invalid instead of being
    // ignored.
    for (const Case& c : cases) {
        EXPECT_EQ(modifiersFor(c.code), c.modifiers) << c.code;
    }
}

// xModifierMask turns the modifiers into an X modifier mask. The layout says which Mod bit carries
// Alt, Super and NumLock on the running server.
TEST(HotkeyKeys, ModifierMasksOnTheServersLayout) {
    // In this layout NumLock sits on 0x10, the Mod2 bit.
    const ModifierLayout usual{.alt = mod1Mask, .super = mod4Mask, .numLock = 0x10};
    // With super 0 the server has no Super modifier, so a Win hotkey cannot be expressed and gives
    // nullopt, while other modifiers still work.
    const ModifierLayout noSuper{.alt = mod1Mask, .super = 0, .numLock = 0x10};
    const ModifierLayout altOnNumLock{.alt = 0x10, .super = mod4Mask, .numLock = 0x10};
    struct Case {
        Modifiers modifiers;
        ModifierLayout layout;
        std::optional<std::uint16_t> mask;
    };
    const Case cases[] = {
        {Modifiers{}, usual, 0},
        {Modifiers{.control = true}, usual, controlMask},
        {Modifiers{.shift = true}, usual, shiftMask},
        {Modifiers{.alt = true}, usual, mod1Mask},
        {Modifiers{.win = true}, usual, mod4Mask},
        {Modifiers{.control = true, .shift = true, .alt = true, .win = true}, usual,
         controlMask | shiftMask | mod1Mask | mod4Mask},
        {Modifiers{.noRepeat = true}, usual, 0},
        {Modifiers{.win = true}, noSuper, std::nullopt},
        {Modifiers{.control = true}, noSuper, controlMask},
        // Presses are matched with NumLock masked off: a hotkey needing its bit could never match.
        {Modifiers{.alt = true}, altOnNumLock, std::nullopt},
    };
    // noRepeat adds no bit to the mask: the usual layout gives 0 for it.
    for (const Case& c : cases) {
        EXPECT_EQ(xModifierMask(c.modifiers, c.layout), c.mask);
    }
}

// lockVariants returns the mask combined with every subset of CapsLock and NumLock, in the order
// plain, with lock, with NumLock, with both. This lets a key be grabbed whatever lock state is on.
TEST(HotkeyKeys, LockVariants) {
    const ModifierLayout withNumLock{.alt = mod1Mask, .super = mod4Mask, .numLock = 0x10};
    EXPECT_EQ(lockVariants(controlMask, withNumLock),
              (std::vector<std::uint16_t>{controlMask, controlMask | lockMask, controlMask | 0x10,
                                          controlMask | lockMask | 0x10}));
    EXPECT_EQ(lockVariants(0, withNumLock), (std::vector<std::uint16_t>{0, lockMask, 0x10, lockMask | 0x10}));
    // A server without NumLock: CapsLock alone.
    EXPECT_EQ(lockVariants(shiftMask, ModifierLayout{}),
              (std::vector<std::uint16_t>{shiftMask, shiftMask | lockMask}));
}

// A small keyboard: keycode 8 and up, two keysyms each.
KeyboardMap smallKeyboard() {
    // keysyms is flat, with keysymsPerKeycode entries for each keycode from firstKeycode. The
    // keysym of keycode k in column c sits at (k - 8) * 2 + c, so keycode 12, column 1 is index 9,
    // which holds 0xffb1.
    return KeyboardMap{.firstKeycode = 8,
                       .keysymsPerKeycode = 2,
                       .keysyms = {
                           0xffe3, 0,      // 8 Control_L
                           'a',    'A',    // 9
                           'B',    0,      // 10: a letter listed by its capital only
                           '1',    '!',    // 11
                           0xff9c, 0xffb1, // 12: KP_End, KP_1
                           ';',    ':',    // 13
                           ',',    ';',    // 14: ';' shifted, on a later key
                           0xff7f, 0,      // 15 Num_Lock
                           0xffe9, 0xffe7, // 16 Alt_L Meta_L
                           0xffeb, 0,      // 17 Super_L
                           0xffe7, 0,      // 18 Meta_L alone
                       }};
}

// keycodeFor searches every column and returns the first matching keycode. ';' on keys 13 and 14
// gives 13, and 'b' matches key 10, which lists only 'B'. The zero in empty slots never matches a
// keysym of 0.
TEST(HotkeyKeys, KeycodesFromTheKeyboardMap) {
    const KeyboardMap keyboard = smallKeyboard();
    struct Case {
        std::uint32_t keysym;
        std::optional<std::uint8_t> keycode;
    };
    const Case cases[] = {
        {'a', 9},  {'b', 10},   {'1', 11},           {0xffb1, 12},      {';', 13},
        {',', 14}, {0xffe3, 8}, {'c', std::nullopt}, {0, std::nullopt}, {0xffbe, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyboard.keycodeFor(c.keysym), c.keycode) << std::hex << c.keysym;
    }
    // Keycodes below 8 do not exist; keycode 0 would be AnyKey.
    const KeyboardMap bogus{
        .firstKeycode = 0, .keysymsPerKeycode = 1, .keysyms = {'x', 'y', 0, 0, 0, 0, 0, 0, 'y'}};
    // In this map 'x' sits on keycode 0 and the first 'y' on keycode 1, so both are skipped. The
    // 'y' at index 8 is keycode 8, the first valid keycode.
    EXPECT_EQ(bogus.keycodeFor('x'), std::nullopt);
    EXPECT_EQ(bogus.keycodeFor('y'), std::optional<std::uint8_t>(8));
    EXPECT_EQ(KeyboardMap{}.keycodeFor('a'), std::nullopt);
    // produces is false for a keycode below firstKeycode and for one past the last row: this map
    // covers keycodes 8 to 18.
    EXPECT_FALSE(keyboard.produces(7, 0xffe3));
    EXPECT_FALSE(keyboard.produces(100, 'a'));
}

// modifierLayout reads the X modifier map, which gives keycodesPerModifier slots for each of the
// eight modifiers in order. It then asks the keyboard map which Mod carries Alt, Super and
// NumLock.
TEST(HotkeyKeys, ModifierLayoutFromTheModifierMap) {
    const KeyboardMap keyboard = smallKeyboard();
    // Two keycodes per modifier: Shift, Lock, Control, Mod1 … Mod5.
    const std::vector<std::uint8_t> usual{0, 0, 0, 0, 8, 0, 16, 0, 15, 0, 0, 0, 17, 0, 0, 0};
    // Keycode 16 (Alt_L) is in slot 6, the first slot of Mod1 (mask 0x08). Keycode 15 in slot 8
    // makes Mod2 NumLock (0x10), and keycode 17 in slot 12 makes Mod4 Super (0x40).
    EXPECT_EQ(modifierLayout(keyboard, 2, usual),
              (ModifierLayout{.alt = mod1Mask, .super = mod4Mask, .numLock = 0x10}));
    // Meta stands in for a missing Alt; NumLock on Mod5 and Super nowhere.
    const std::vector<std::uint8_t> odd{0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 18, 0, 0, 0, 15, 0};
    // Keycode 18 (Meta_L) in slot 10 puts Alt on Mod3 (0x20), and keycode 15 in slot 14 puts
    // NumLock on Mod5 (0x80).
    EXPECT_EQ(modifierLayout(keyboard, 2, odd), (ModifierLayout{.alt = 0x20, .super = 0, .numLock = 0x80}));
    // Alt on Shift, Lock or Control does not count; a short map is read as far as it goes.
    const std::vector<std::uint8_t> wrong{16, 0, 16, 0};
    EXPECT_EQ(modifierLayout(keyboard, 2, wrong), ModifierLayout{});
    // With zero keycodes per modifier and an empty map, every field stays zero.
    EXPECT_EQ(modifierLayout(keyboard, 0, {}), ModifierLayout{});
}

// Off X11, registerHotkey returns 0 on every call, repeated calls included. unregisterHotkey
// returns false for any id, and deliverTo accepts nullptr without ending the refusals.
TEST(SystemHotkeysWithoutX11, EveryRegistrationIsRefused) {
    // ASSERT stops the test at once on xcb, where registrations could succeed and every check
    // below would be wrong.
    ASSERT_NE(QGuiApplication::platformName(), QLatin1String("xcb"));
    SystemHotkeys hotkeys;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hotkeys.registerHotkey(1, 'A'), 0);
    }
    EXPECT_FALSE(hotkeys.unregisterHotkey(33001));
    EXPECT_FALSE(hotkeys.unregisterHotkey(0));
    hotkeys.deliverTo(nullptr);
    EXPECT_EQ(hotkeys.registerHotkey(7, 123), 0);
}

// The event type must sit at or above QEvent::User so that it cannot collide with Qt's built-in
// event types.
TEST(SystemHotkeysWithoutX11, TheEventCarriesItsIdAndShift) {
    const HotkeyPressEvent event({33002, true});
    EXPECT_EQ(event.press().id, 33002);
    EXPECT_TRUE(event.press().withShift);
    EXPECT_EQ(event.type(), HotkeyPressEvent::eventType());
    EXPECT_GE(static_cast<int>(HotkeyPressEvent::eventType()), static_cast<int>(QEvent::User));
}

} // namespace
