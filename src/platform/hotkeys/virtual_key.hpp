#pragma once
// Keys as the hotkey settings name them: Windows virtual-key codes, whatever the platform.
class QKeyEvent;

// The keys of a US keyboard that carry a symbol, or a digit and a symbol: the key's code, its
// character unshifted and shifted. Registering and capturing a key both go by the key, whatever
// character it gives.
struct SymbolKey {
    int virtualKey;
    char plain;
    char shifted;
};
inline constexpr SymbolKey usSymbolKeys[] = {
    {186, ';', ':'}, {187, '=', '+'}, {188, ',', '<'},  {189, '-', '_'}, {190, '.', '>'},  {191, '/', '?'},
    {192, '`', '~'}, {219, '[', '{'}, {220, '\\', '|'}, {221, ']', '}'}, {222, '\'', '"'}, {'1', '1', '!'},
    {'2', '2', '@'}, {'3', '3', '#'}, {'4', '4', '$'},  {'5', '5', '%'}, {'6', '6', '^'},  {'7', '7', '&'},
    {'8', '8', '*'}, {'9', '9', '('}, {'0', '0', ')'},
};

// The virtual-key code of the pressed key; the keypad's digits and its "-", "." and "/" give the
// codes of the main keyboard's keys. 0 for a key that has no code.
int virtualKeyCode(const QKeyEvent& event);
