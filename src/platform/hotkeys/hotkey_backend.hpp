#pragma once
// What a desktop's back end does for SystemHotkeys: hold key grabs under ids and report presses.
// Exactly one back end file is built, chosen by the build for the target system.
#include "platform/hotkeys/hotkey_keys.hpp"

#include <cstdint>
#include <functional>
#include <memory>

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
std::unique_ptr<HotkeyBackend> makeHotkeyBackend(std::function<void(int id)> pressed);
