#pragma once
// What a back end does for SystemHotkeys: hold combinations under ids and report presses. One
// desktop-wide back end is built, chosen by the build for the target system; the window's own
// shortcuts are built everywhere.
#include "platform/hotkeys/hotkey_keys.hpp"

#include <cstdint>
#include <functional>
#include <memory>

class QObject;

struct HotkeyCombination {
    hotkey_keys::Modifiers modifiers;
    std::uint32_t keysym = 0;
};

class HotkeyBackend {
public:
    virtual ~HotkeyBackend() = default;
    // True when the combination is now held under `id`; false leaves nothing held.
    virtual bool grab(int id, const HotkeyCombination& combination) = 0;
    // Frees what `id` holds; false when it holds nothing.
    virtual bool release(int id) = 0;
};

// `pressed` is called on the user-interface thread with the id of a held combination pressed.
std::unique_ptr<HotkeyBackend> makeDesktopHotkeys(std::function<void(int id)> pressed);

// Presses of held combinations in a window `inFront` accepts (given the object a key press is
// sent to) while it is the active window; other windows keep their keys.
std::unique_ptr<HotkeyBackend> makeWindowHotkeys(std::function<void(int id)> pressed,
                                                 std::function<bool(QObject* target)> inFront);
