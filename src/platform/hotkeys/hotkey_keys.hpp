#pragma once
// Hotkey combinations as the settings store them (a modifier code and a Windows virtual-key code)
// turned into what an X server grabs: a keysym found on the keyboard and a modifier mask. Pure
// functions over the server's tables, so that they can be tested without a server.
#include <cstdint>
#include <optional>
#include <vector>

namespace hotkey_keys {

// The Windows RegisterHotKey flags.
inline constexpr int modAlt = 0x1;
inline constexpr int modControl = 0x2;
inline constexpr int modShift = 0x4;
inline constexpr int modWin = 0x8;
inline constexpr int modNoRepeat = 0x4000;

struct Modifiers {
    bool control = false;
    bool shift = false;
    bool alt = false;
    bool win = false;
    // Holding the combination down delivers one press, not one per key repeat.
    bool noRepeat = false;

    bool operator==(const Modifiers&) const = default;
};

// X keysyms (X11/keysymdef.h) of the keys keysymFor gives besides characters.
inline constexpr std::uint32_t xkBackSpace = 0xff08, xkTab = 0xff09, xkReturn = 0xff0d, xkPause = 0xff13,
                               xkEscape = 0xff1b, xkHome = 0xff50, xkLeft = 0xff51, xkUp = 0xff52,
                               xkRight = 0xff53, xkDown = 0xff54, xkPrior = 0xff55, xkNext = 0xff56,
                               xkEnd = 0xff57, xkInsert = 0xff63, xkDelete = 0xffff, xkKp0 = 0xffb0,
                               xkKpMultiply = 0xffaa, xkKpAdd = 0xffab, xkKpSeparator = 0xffac,
                               xkKpSubtract = 0xffad, xkKpDecimal = 0xffae, xkKpDivide = 0xffaf,
                               xkF1 = 0xffbe;
// The F keys keysymFor knows, F1 to F24.
inline constexpr int functionKeys = 24;

// 0 to 7: the sum of 1 CTRL, 2 SHIFT, 4 ALT; any other number: a mask of the flags above. A bit
// outside them, a negative number included, is refused: it would grab keys nobody asked for.
std::optional<Modifiers> modifiersFor(int modifierCode);

// The keysym of a Windows virtual-key code, the US layout's for the punctuation keys; none for
// a code without one, 0 included.
std::optional<std::uint32_t> keysymFor(int virtualKey);

// The core X modifier bits.
inline constexpr std::uint16_t shiftMask = 0x01;
inline constexpr std::uint16_t lockMask = 0x02;
inline constexpr std::uint16_t controlMask = 0x04;
inline constexpr std::uint16_t mod1Mask = 0x08;
inline constexpr std::uint16_t mod4Mask = 0x40;

// Which modifier bits hold Alt, Super and NumLock on this server; 0 for one it does not have.
struct ModifierLayout {
    std::uint16_t alt = 0;
    std::uint16_t super = 0;
    std::uint16_t numLock = 0;

    bool operator==(const ModifierLayout&) const = default;
};

// The server's keyboard map: keysymsPerKeycode keysyms for each keycode from firstKeycode on.
struct KeyboardMap {
    int firstKeycode = 0;
    int keysymsPerKeycode = 0;
    std::vector<std::uint32_t> keysyms;

    // The keycode that produces `keysym`, unshifted positions first. A letter is also found by its
    // capital, which stands for both cases when a key lists only one. None when no key has it.
    std::optional<std::uint8_t> keycodeFor(std::uint32_t keysym) const;
    bool produces(int keycode, std::uint32_t keysym) const;
};

// From the server's modifier map (keycodesPerModifier keycodes for each of the eight modifiers).
ModifierLayout modifierLayout(const KeyboardMap& keyboard, int keycodesPerModifier,
                              const std::vector<std::uint8_t>& modifierMap);

// The X modifier mask of a combination; none when the server has no bit for a modifier it needs,
// or when that bit is NumLock's, which presses are matched without.
std::optional<std::uint16_t> xModifierMask(const Modifiers& modifiers, const ModifierLayout& layout);

// The masks to grab beside the combination itself, so that CapsLock and NumLock do not matter.
std::vector<std::uint16_t> lockVariants(std::uint16_t mask, const ModifierLayout& layout);

} // namespace hotkey_keys
