#pragma once
// A held combination pressed: the id it was registered under, and whether it came with Shift
// added through its companion.
struct HotkeyPress {
    int id = 0;
    bool withShift = false;
};

// System-wide hotkeys: a combination pressed anywhere on the desktop reaches the main window as
// the id it was registered under, and not the program in front.
class HotkeyService {
public:
    virtual ~HotkeyService() = default;
    // modifierCode: the sum of 1 CTRL, 2 SHIFT, 4 ALT for 0 to 7, any other number a mask of the
    // platform's flags (1 ALT, 2 CTRL, 4 SHIFT, 8 WIN); keyCode: a Windows virtual-key code.
    // Every call takes the next id of one counter for the program, starting at 33001, and gives it
    // when the combination is now held; 0 when it is refused (taken by this or another program,
    // not mappable, or no system-wide hotkeys on this platform).
    virtual int registerHotkey(int modifierCode, int keyCode) = 0;
    // Frees the combination held under `id`, and its Shift companion; false when none is.
    virtual bool unregisterHotkey(int id) = 0;
    // Holds (or frees) the combination held under `id` with Shift added, outside the counter; its
    // presses arrive as `id` with Shift. False when it is not held after a hold: `id` holds
    // nothing, the combination has Shift already, or the shifted one is taken.
    virtual bool holdShifted(int id, bool hold) = 0;
};
