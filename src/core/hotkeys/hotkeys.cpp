#include "core/text/codec.hpp"
#include "core/trainer/trainer.hpp"

namespace {

struct HotkeySettings {
    const char* section;
    Text AppState::*modifiers;
    Text AppState::*key;
    std::int32_t AppState::*id;
    HeldCombination AppState::*held;
};

const HotkeySettings& settingsOf(Hotkey hotkey) {
    static const HotkeySettings readAloud{"reading", &AppState::readHotkeyModifiers, &AppState::readHotkeyKey,
                                          &AppState::readHotkeyId, &AppState::readHotkeyHeld};
    static const HotkeySettings submit{"submit", &AppState::submitHotkeyModifiers, &AppState::submitHotkeyKey,
                                       &AppState::submitHotkeyId, &AppState::submitHotkeyHeld};
    return hotkey == Hotkey::readAloud ? readAloud : submit;
}

} // namespace

void Trainer::loadHotkeyKeys() {
    for (const Hotkey hotkey : {Hotkey::readAloud, Hotkey::submit}) {
        const HotkeySettings& keys = settingsOf(hotkey);
        for (const auto& [name, field] :
             {std::pair{"function", keys.modifiers}, std::pair{"main", keys.key}}) {
            state_.*field = settings_.readSetting(keys.section, name, MISSING());
            if (state_.*field == MISSING()) {
                showMessage(MessageKind::information, codec::gbk("获取热键信息失败！"));
                return;
            }
        }
    }
}

void Trainer::registerStartupHotkeys() {
    loadHotkeyKeys();
    for (const Hotkey hotkey : {Hotkey::readAloud, Hotkey::submit}) {
        const HotkeySettings& keys = settingsOf(hotkey);
        const HeldCombination combination{text::toInteger(state_.*keys.modifiers),
                                          text::toInteger(state_.*keys.key)};
        state_.*keys.id = services_.hotkeys.registerHotkey(combination.modifierCode, combination.keyCode);
        state_.*keys.held = combination;
    }
    const Text refused = codec::gbk("热键注册失败！可能是因为此热键已被其它程序注册！");
    if (state_.readHotkeyId <= 0) {
        showMessage(MessageKind::information, refused, codec::gbk("朗读语音"));
    } else if (state_.submitHotkeyId <= 0) {
        showMessage(MessageKind::information, refused, codec::gbk("提交答案"));
    }
}

void Trainer::dispatchHotkey(int id) {
    if (id == 0 || !view_.isForegroundWindow()) {
        return;
    }
    if (id == state_.readHotkeyId) {
        readAloud();
    } else if (id == state_.submitHotkeyId) {
        submitAnswer();
    }
}

void Trainer::changeHotkey(Hotkey hotkey, const Text& modifierBox, const Text& keyBox, bool remember) {
    const HotkeySettings& keys = settingsOf(hotkey);
    std::int32_t& id = state_.*keys.id;
    HeldCombination& held = state_.*keys.held;
    const bool heldBefore = id != 0;
    services_.hotkeys.unregisterHotkey(id);
    const Text modifiers = text::removeSpaces(modifierBox);
    const Text key = text::removeSpaces(keyBox);
    const HeldCombination wanted{text::toInteger(modifiers), text::toInteger(key)};
    id = services_.hotkeys.registerHotkey(wanted.modifierCode, wanted.keyCode);
    if (id == 0) {
        // A mistyped or taken combination must not leave the learner without the one that worked.
        if (heldBefore) {
            id = services_.hotkeys.registerHotkey(held.modifierCode, held.keyCode);
        }
        showMessage(MessageKind::information,
                    codec::gbk("热键注册失败！请却定虚拟键值没有错误，且该热键没有被其它程序所注册！"));
        return;
    }
    held = wanted;
    if (remember) {
        settings_.writeSetting(keys.section, "function", modifiers);
        settings_.writeSetting(keys.section, "main", key);
    }
    showMessage(MessageKind::information, codec::gbk("热键注册成功！立即生效！"));
}

void Trainer::setKeyCapture(bool on) {
    state_.keyCaptureOn = on ? 1 : 0;
}
