#include "platform/hotkeys/system_hotkeys.hpp"

#include "platform/hotkeys/hotkey_backend.hpp"

#include <QCoreApplication>
#include <climits>

HotkeyPressEvent::HotkeyPressEvent(int id) : QEvent(eventType()), id_(id) {}

QEvent::Type HotkeyPressEvent::eventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

SystemHotkeys::SystemHotkeys() : backend_(makeHotkeyBackend([this](int id) { pressed(id); })) {}

SystemHotkeys::~SystemHotkeys() = default;

void SystemHotkeys::deliverTo(QObject* receiver) {
    receiver_ = receiver;
}

int SystemHotkeys::registerHotkey(int modifierCode, int keyCode) {
    if (nextId_ == INT_MAX) {
        return 0; // the counter is spent; never wrap to ids that may still be held
    }
    const int id = nextId_++;
    const auto modifiers = hotkey_keys::modifiersFor(modifierCode);
    const auto keysym = hotkey_keys::keysymFor(keyCode);
    if (!modifiers || !keysym) {
        return 0;
    }
    return backend_->grab(id, HotkeyCombination{*modifiers, *keysym}) ? id : 0;
}

bool SystemHotkeys::unregisterHotkey(int id) {
    return id != 0 && backend_->release(id);
}

void SystemHotkeys::pressed(int id) {
    if (receiver_) {
        // Posted, not sent: the press arrives inside Qt's handling of the native event, where a
        // modal window opened by the receiver would nest an event loop.
        QCoreApplication::postEvent(receiver_, new HotkeyPressEvent(id));
    }
}
