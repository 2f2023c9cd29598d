/*
 * Turns stored hotkeys, given as modifier codes and virtual-key numbers, into X keysyms, keycodes
 * and modifier masks. modifiersFor and keysymFor read the stored values, and KeyboardMap looks
 * keysyms up in the server's keyboard mapping. modifierLayout finds which of Mod1 to Mod5 carry
 * Alt, Super and Num Lock. xModifierMask builds a grab mask from these, and lockVariants lists
 * that mask with Caps Lock and Num Lock added, so that a grab can hold each.
 */
#include "platform/hotkeys/hotkey_keys.hpp"

#include "platform/hotkeys/virtual_key.hpp"

#include <algorithm>
#include <utility>

namespace hotkey_keys {

namespace {

constexpr std::uint32_t xkNumLock = 0xff7f, xkAltL = 0xffe9, xkAltR = 0xffea, xkMetaL = 0xffe7,
                        xkMetaR = 0xffe8, xkSuperL = 0xffeb, xkSuperR = 0xffec;

// Single keys; the runs (digits, letters, F keys, keypad digits) are computed in keysymFor.
constexpr std::pair<int, std::uint32_t> singleKeys[] = {
    {8, xkBackSpace},   {9, xkTab},          {13, xkReturn}, {19, xkPause},        {27, xkEscape},
    {32, ' '},          {33, xkPrior},       {34, xkNext},   {35, xkEnd},          {36, xkHome},
    {37, xkLeft},       {38, xkUp},          {39, xkRight},  {40, xkDown},         {45, xkInsert},
    {46, xkDelete},     {106, xkKpMultiply}, {107, xkKpAdd}, {108, xkKpSeparator}, {109, xkKpSubtract},
    {110, xkKpDecimal}, {111, xkKpDivide},
};

// In two's complement, mask & -mask keeps only the lowest set bit: 0b10100 gives 0b00100, and 0
// stays 0.
std::uint16_t lowestBit(std::uint16_t mask) {
    return mask & static_cast<std::uint16_t>(-mask);
}

} // namespace

std::optional<Modifiers> modifiersFor(int modifierCode) {
    // Codes 0 to 7 are a compact form with 1 for Control, 2 for Shift and 4 for Alt, so 5 means
    // Control and Alt.
    if (modifierCode >= 0 && modifierCode <= 7) {
        return Modifiers{.control = (modifierCode & 1) != 0,
                         .shift = (modifierCode & 2) != 0,
                         .alt = (modifierCode & 4) != 0};
    }
    constexpr int known = modAlt | modControl | modShift | modWin | modNoRepeat;
    // Larger codes are read as mod* flags; a negative code or any unknown bit refuses the whole
    // code.
    if (modifierCode < 0 || (modifierCode & ~known) != 0) {
        return std::nullopt;
    }
    return Modifiers{.control = (modifierCode & modControl) != 0,
                     .shift = (modifierCode & modShift) != 0,
                     .alt = (modifierCode & modAlt) != 0,
                     .win = (modifierCode & modWin) != 0,
                     .noRepeat = (modifierCode & modNoRepeat) != 0};
}

std::optional<std::uint32_t> keysymFor(int virtualKey) {
    // The keysyms for '0' to '9' equal their ASCII codes, so digits keep their value.
    if (virtualKey >= '0' && virtualKey <= '9') {
        return static_cast<std::uint32_t>(virtualKey);
    }
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        // X names a letter key by its small letter.
        return static_cast<std::uint32_t>(virtualKey - 'A' + 'a');
    }
    // 112 is the first function key, so 114 gives xkF1 + 2.
    if (virtualKey >= 112 && virtualKey < 112 + functionKeys) {
        return xkF1 + static_cast<std::uint32_t>(virtualKey - 112);
    }
    // 96 to 105 are the keypad digits, mapped onto consecutive keysyms from xkKp0.
    if (virtualKey >= 96 && virtualKey <= 105) {
        return xkKp0 + static_cast<std::uint32_t>(virtualKey - 96);
    }
    for (const auto& [code, keysym] : singleKeys) {
        if (code == virtualKey) {
            return keysym;
        }
    }
    // The punctuation keys: X names each by the character it gives unshifted.
    for (const SymbolKey& symbol : usSymbolKeys) {
        if (symbol.virtualKey == virtualKey) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(symbol.plain));
        }
    }
    return std::nullopt;
}

bool KeyboardMap::produces(int keycode, std::uint32_t keysym) const {
    // keysyms holds keysymsPerKeycode entries for each keycode from firstKeycode on; a keycode
    // outside that table, or a row width of zero or less, produces nothing.
    const int index = keycode - firstKeycode;
    if (keysymsPerKeycode <= 0 || index < 0 ||
        static_cast<std::size_t>(index + 1) * static_cast<std::size_t>(keysymsPerKeycode) > keysyms.size()) {
        return false;
    }
    const auto first = keysyms.begin() + static_cast<std::ptrdiff_t>(index) * keysymsPerKeycode;
    return std::find(first, first + keysymsPerKeycode, keysym) != first + keysymsPerKeycode;
}

std::optional<std::uint8_t> KeyboardMap::keycodeFor(std::uint32_t keysym) const {
    if (keysym == 0 || keysymsPerKeycode <= 0) {
        return std::nullopt;
    }
    // The number of keycodes the table covers; a short last row is ignored.
    const std::size_t keycodes = keysyms.size() / static_cast<std::size_t>(keysymsPerKeycode);
    auto find = [&](std::uint32_t wanted) -> std::optional<std::uint8_t> {
        // Column by column: a key whose plain press gives the keysym beats one that needs Shift.
        for (int column = 0; column < keysymsPerKeycode; ++column) {
            for (std::size_t i = 0; i < keycodes; ++i) {
                const std::size_t keycode = static_cast<std::size_t>(firstKeycode) + i;
                // Keycode 0 is AnyKey to a grab, and no keycode lies above 255.
                if (keycode >= 8 && keycode <= 255 &&
                    keysyms[i * static_cast<std::size_t>(keysymsPerKeycode) +
                            static_cast<std::size_t>(column)] == wanted) {
                    return static_cast<std::uint8_t>(keycode);
                }
            }
        }
        return std::nullopt;
    };
    if (auto keycode = find(keysym)) {
        return keycode;
    }
    // A letter not found in its small form is tried again as its capital, for maps that list only
    // the capital.
    if (keysym >= 'a' && keysym <= 'z') {
        return find(keysym - 'a' + 'A');
    }
    return std::nullopt;
}

ModifierLayout modifierLayout(const KeyboardMap& keyboard, int keycodesPerModifier,
                              const std::vector<std::uint8_t>& modifierMap) {
    ModifierLayout layout;
    std::uint16_t meta = 0;
    // Shift, Lock and Control have fixed meanings; the named modifiers live on Mod1 to Mod5.
    for (int modifier = 3; modifier < 8; ++modifier) {
        const auto bit = static_cast<std::uint16_t>(1u << modifier);
        for (int i = 0; i < keycodesPerModifier; ++i) {
            const std::size_t at = static_cast<std::size_t>(modifier * keycodesPerModifier + i);
            if (at >= modifierMap.size() || modifierMap[at] == 0) {
                continue;
            }
            const int keycode = modifierMap[at];
            if (keyboard.produces(keycode, xkAltL) || keyboard.produces(keycode, xkAltR)) {
                layout.alt |= bit;
            }
            if (keyboard.produces(keycode, xkMetaL) || keyboard.produces(keycode, xkMetaR)) {
                meta |= bit;
            }
            if (keyboard.produces(keycode, xkSuperL) || keyboard.produces(keycode, xkSuperR)) {
                layout.super |= bit;
            }
            if (keyboard.produces(keycode, xkNumLock)) {
                layout.numLock |= bit;
            }
        }
    }
    // A server with Meta but no Alt key calls its Alt key Meta.
    layout.alt = lowestBit(layout.alt != 0 ? layout.alt : meta);
    layout.super = lowestBit(layout.super);
    layout.numLock = lowestBit(layout.numLock);
    return layout;
}

std::optional<std::uint16_t> xModifierMask(const Modifiers& modifiers, const ModifierLayout& layout) {
    std::uint16_t mask = 0;
    if (modifiers.control) {
        mask |= controlMask;
    }
    if (modifiers.shift) {
        mask |= shiftMask;
    }
    if (modifiers.alt) {
        // A combination that needs a modifier the server lacks gets no mask.
        if (layout.alt == 0) {
            return std::nullopt;
        }
        mask |= layout.alt;
    }
    if (modifiers.win) {
        if (layout.super == 0) {
            return std::nullopt;
        }
        mask |= layout.super;
    }
    // A mask that already holds Num Lock's bit is refused, because lockVariants adds that bit as a
    // lock.
    if ((mask & layout.numLock) != 0) {
        return std::nullopt;
    }
    return mask;
}

std::vector<std::uint16_t> lockVariants(std::uint16_t mask, const ModifierLayout& layout) {
    std::vector<std::uint16_t> variants;
    // These are the four lock states, with duplicates dropped: when numLock is 0, only mask and
    // mask with Lock remain.
    for (const std::uint16_t locks : {std::uint16_t{0}, lockMask, layout.numLock,
                                      static_cast<std::uint16_t>(lockMask | layout.numLock)}) {
        const auto variant = static_cast<std::uint16_t>(mask | locks);
        if (std::find(variants.begin(), variants.end(), variant) == variants.end()) {
            variants.push_back(variant);
        }
    }
    return variants;
}

} // namespace hotkey_keys
