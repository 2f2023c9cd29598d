/*
 * Maps a Qt key event to a Windows virtual-key code. Digits, letters and F keys come from
 * contiguous ranges, and keypad asterisk and plus come from their own table when the keypad
 * modifier is set. Punctuation comes from the US symbol table, shifted or not, then the named-key
 * table is tried, and the result is 0 when nothing matches.
 */
#include "platform/hotkeys/virtual_key.hpp"

#include <QKeyEvent>
#include <utility>

namespace {

// Keys whose code does not follow from a range or from their symbol.
constexpr std::pair<int, int> namedKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},      {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},      {Qt::Key_AltGr, 18},    {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},      {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},      {Qt::Key_Home, 36},     {Qt::Key_Left, 37},        {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},    {Qt::Key_Down, 40},     {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},   {Qt::Key_Meta, 91},     {Qt::Key_Super_L, 91},     {Qt::Key_Super_R, 92},
    {Qt::Key_Menu, 93},     {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
};

// On the keypad these differ from the main keyboard's keys of the same symbol.
constexpr std::pair<int, int> keypadKeys[] = {
    {Qt::Key_Asterisk, 106},
    {Qt::Key_Plus, 107},
};

// Linear search where the first match wins; 0 means absent, and no entry in either table has 0 as
// its code.
int lookUp(const auto& table, int key) {
    for (const auto& [qtKey, code] : table) {
        if (qtKey == key) {
            return code;
        }
    }
    return 0;
}

} // namespace

int virtualKeyCode(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Key_7 gives 48 + 7 = 55.
        return 48 + (key - Qt::Key_0);
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return 65 + (key - Qt::Key_A);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // Key_F3 gives 112 + 2 = 114.
        return 112 + (key - Qt::Key_F1);
    }
    // This check comes before the symbol table because keypad asterisk and plus share Qt keys with
    // main-keyboard symbols that have other codes.
    if (event.modifiers().testFlag(Qt::KeypadModifier)) {
        if (const int code = lookUp(keypadKeys, key); code != 0) {
            return code;
        }
    }
    for (const SymbolKey& symbol : usSymbolKeys) {
        // Matching either the plain or the shifted symbol gives one code per key.
        if (key == symbol.plain || key == symbol.shifted) {
            return symbol.virtualKey;
        }
    }
    return lookUp(namedKeys, key);
}
