/*
 * Keeps both system-wide hotkeys in slots_, indexed by the Hotkey value, each with its codes and
 * the id HotkeyService gave it. The read-aloud hotkey's Shift companion is released around every
 * re-registration and held again afterwards. A pressed id is matched back to its slot to pick the
 * action.
 */
#include "core/hotkeys/hotkeys.hpp"

Hotkeys::Hotkeys(HotkeyService& service) : service_(service) {}

std::optional<Hotkey> Hotkeys::registerStored(const std::array<HotkeyTexts, 2>& stored) {
    std::optional<Hotkey> refused;
    // Both are registered before the companion is held, so the submit combination is already taken
    // when the companion is asked for.
    for (const Hotkey hotkey : {Hotkey::readAloud, Hotkey::submit}) {
        const HotkeyTexts& texts = stored[static_cast<std::size_t>(hotkey)];
        Slot& slot = slots_[static_cast<std::size_t>(hotkey)];
        slot.modifierCode = text::toInteger(texts.modifiers);
        slot.keyCode = text::toInteger(texts.key);
        slot.id = service_.registerHotkey(slot.modifierCode, slot.keyCode);
        // Ids of 0 or below count as refused; only the first refused hotkey is reported.
        if (slot.id <= 0 && !refused) {
            refused = hotkey;
        }
    }
    holdCompanion(true);
    return refused;
}

bool Hotkeys::change(Hotkey hotkey, const Text& modifiers, const Text& key) {
    Slot& slot = slots_[static_cast<std::size_t>(hotkey)];
    const bool heldBefore = slot.id != 0;
    // The companion is released first so that it does not hold the combination being registered.
    holdCompanion(false);
    service_.unregisterHotkey(slot.id);
    const int modifierCode = text::toInteger(text::removeSpaces(modifiers));
    const int keyCode = text::toInteger(text::removeSpaces(key));
    slot.id = service_.registerHotkey(modifierCode, keyCode);
    if (slot.id == 0) {
        // A mistyped or taken combination must not leave the learner without the one that worked.
        if (heldBefore) {
            // The slot still holds the old codes, since they are replaced only on success.
            slot.id = service_.registerHotkey(slot.modifierCode, slot.keyCode);
        }
        holdCompanion(true);
        return false;
    }
    slot.modifierCode = modifierCode;
    slot.keyCode = keyCode;
    holdCompanion(true);
    return true;
}

void Hotkeys::holdCompanion(bool hold) {
    const int id = slots_[static_cast<std::size_t>(Hotkey::readAloud)].id;
    if (id != 0) {
        service_.holdShifted(id, hold);
    }
}

std::optional<Hotkey> Hotkeys::actionOf(int id) const {
    // 0 is the id of every unheld slot, so it must match nothing.
    if (id == 0) {
        return std::nullopt;
    }
    for (const Hotkey hotkey : {Hotkey::readAloud, Hotkey::submit}) {
        if (slots_[static_cast<std::size_t>(hotkey)].id == id) {
            return hotkey;
        }
    }
    return std::nullopt;
}

std::optional<HotkeyAction> Hotkeys::actionOf(HotkeyPress press) const {
    const std::optional<Hotkey> hotkey = actionOf(press.id);
    if (!hotkey) {
        return std::nullopt;
    }
    if (*hotkey == Hotkey::submit) {
        return HotkeyAction::submit;
    }
    return press.withShift ? HotkeyAction::slowReplay : HotkeyAction::readAloud;
}
