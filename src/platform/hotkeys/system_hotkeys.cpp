/*
 * Gives each registered combination an id from a counter, hands the combination to a back end
 * chosen by reach, and posts presses to the receiver as events. The back end reports presses by
 * back-end id, where a negative id is the Shift companion that holdShifted grabs, and pressed
 * turns it back into the positive id with a shifted flag. held_ keeps each granted id's
 * combination so that unregisterHotkey and holdShifted can find it.
 */
#include "platform/hotkeys/system_hotkeys.hpp"

#include <QCoreApplication>
#include <QWidget>
#include <climits>
#include <cstdlib>

HotkeyPressEvent::HotkeyPressEvent(HotkeyPress press) : QEvent(eventType()), press_(press) {}

QEvent::Type HotkeyPressEvent::eventType() {
    // The function-local static registers the type on first use, so every HotkeyPressEvent shares
    // one type number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

namespace {

std::unique_ptr<HotkeyBackend> backendFor(HotkeyReach reach, std::function<void(int)> pressed,
                                          std::function<bool(QObject*)> inFront) {
    switch (reach) {
    case HotkeyReach::desktop:
        return makeDesktopHotkeys(std::move(pressed));
    case HotkeyReach::window:
        return makeWindowHotkeys(std::move(pressed), std::move(inFront));
    case HotkeyReach::none:
        break;
    }
    return nullptr;
}

} // namespace

// The back end calls back through these lambdas, for presses and to ask whether a target lies in
// the receiver's window.
SystemHotkeys::SystemHotkeys(HotkeyReach reach)
    : backend_(backendFor(
          reach, [this](int backendId) { pressed(backendId); },
          [this](QObject* target) { return inReceiversWindow(target); })) {}

SystemHotkeys::~SystemHotkeys() = default;

void SystemHotkeys::deliverTo(QObject* receiver) {
    receiver_ = receiver;
}

int SystemHotkeys::registerHotkey(int modifierCode, int keyCode) {
    if (nextId_ == INT_MAX) {
        return 0; // the counter is spent; never wrap to ids that may still be held
    }
    // The id is used up even when the combination is refused, so a refusal leaves a gap: if 33001
    // is refused, the next success gets 33002.
    const int id = nextId_++;
    const auto modifiers = hotkey_keys::modifiersFor(modifierCode);
    const auto keysym = hotkey_keys::keysymFor(keyCode);
    // 0 is the failure value, which never collides with an id because ids start at 33001 and only
    // grow.
    if (!modifiers || !keysym || !backend_) {
        return 0;
    }
    const HotkeyCombination combination{*modifiers, *keysym};
    if (!backend_->grab(id, combination)) {
        return 0;
    }
    held_[id] = combination;
    return id;
}

bool SystemHotkeys::unregisterHotkey(int id) {
    // A result of 0 from erase means the id was never granted or is already gone.
    if (id <= 0 || !backend_ || held_.erase(id) == 0) {
        return false;
    }
    // The companion may not be held, so its result is ignored and only the id's own release
    // decides the answer.
    backend_->release(-id);
    return backend_->release(id);
}

bool SystemHotkeys::holdShifted(int id, bool hold) {
    const auto found = held_.find(id);
    // A combination that already has Shift has no separate shifted companion.
    if (found == held_.end() || found->second.modifiers.shift) {
        return false;
    }
    // The previous companion is dropped first, so holding twice does not grab twice; with hold
    // false this still returns false after releasing.
    backend_->release(-id);
    if (!hold) {
        return false;
    }
    HotkeyCombination shifted = found->second;
    shifted.modifiers.shift = true;
    return backend_->grab(-id, shifted);
}

bool SystemHotkeys::inReceiversWindow(QObject* target) const {
    const auto* receiver = qobject_cast<const QWidget*>(receiver_.data());
    const auto* widget = qobject_cast<const QWidget*>(target);
    // The target must sit in the receiver's top-level window, and that window must be the active
    // one.
    return receiver != nullptr && widget != nullptr && widget->window() == receiver->window() &&
           receiver->window()->isActiveWindow();
}

void SystemHotkeys::pressed(int backendId) {
    // A null or deleted receiver drops the press; a back-end id of -33001 arrives as id 33001 with
    // shifted true.
    if (receiver_) {
        // Posted, not sent: the press arrives inside Qt's handling of the native event, where a
        // modal window opened by the receiver would nest an event loop.
        QCoreApplication::postEvent(receiver_, new HotkeyPressEvent({std::abs(backendId), backendId < 0}));
    }
}
