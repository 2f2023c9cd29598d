#pragma once
// The two system-wide hotkeys: the combination each one holds, the id it holds it under, which
// action a pressed id stands for, and whether key codes are being captured to choose a new one.
// The read-aloud combination also holds its Shift companion (a slow replay) when it can; the
// submit combination goes first, so a companion never takes it.
#include "core/services/hotkey_service.hpp"
#include "core/settings/preferences.hpp"

#include <array>
#include <optional>

// What a press of a held combination asks for.
enum class HotkeyAction { readAloud, slowReplay, submit };

class Hotkeys {
public:
    explicit Hotkeys(HotkeyService& service);

    // Registers both combinations as stored; the first hotkey refused, if any.
    std::optional<Hotkey> registerStored(const std::array<HotkeyTexts, 2>& stored);
    // Frees the combination held and registers the one given (spaces removed). A refused
    // combination gives the hotkey its previous one back; false then.
    bool change(Hotkey hotkey, const Text& modifiers, const Text& key);
    // The hotkey registered under `id`; none for 0 and for ids no longer held.
    std::optional<Hotkey> actionOf(int id) const;
    // What a press asks for: the read-aloud hotkey with Shift replays slowly.
    std::optional<HotkeyAction> actionOf(HotkeyPress press) const;

    // The hotkey window shows the code of each key pressed on its capture button while this is on;
    // it stays on when the window closes, for the next one.
    bool capturingKeys() const { return capturingKeys_; }
    void setCapturingKeys(bool on) { capturingKeys_ = on; }

private:
    void holdCompanion(bool hold);

    struct Slot {
        int modifierCode = 0;
        int keyCode = 0;
        // 0 while the hotkey is not held.
        int id = 0;
    };

    HotkeyService& service_;
    std::array<Slot, 2> slots_{};
    bool capturingKeys_ = false;
};
