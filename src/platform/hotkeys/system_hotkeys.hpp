#pragma once
// The program's system-wide hotkeys on the desktop it runs on. A press of a held combination
// reaches the receiver as a HotkeyPressEvent, on the user-interface thread, after the native
// event that carried it has been handled: the receiver may open modal windows.
#include "core/services/hotkey_service.hpp"
#include "platform/hotkeys/hotkey_backend.hpp"
#include "platform/hotkeys/hotkey_reach.hpp"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>

class HotkeyPressEvent final : public QEvent {
public:
    explicit HotkeyPressEvent(HotkeyPress press);
    // The event type, registered with Qt once.
    static QEvent::Type eventType();
    HotkeyPress press() const { return press_; }

private:
    HotkeyPress press_;
};

// One for the program: the counter of ids is the object's.
class SystemHotkeys final : public HotkeyService {
public:
    explicit SystemHotkeys(HotkeyReach reach = hotkeyReachHere());
    ~SystemHotkeys() override;
    SystemHotkeys(const SystemHotkeys&) = delete;
    SystemHotkeys& operator=(const SystemHotkeys&) = delete;

    // Where presses go from now on; none (or a deleted receiver) drops them. Reaching only a
    // window, the hotkeys are shortcuts of the receiver's window.
    void deliverTo(QObject* receiver);

    int registerHotkey(int modifierCode, int keyCode) override;
    bool unregisterHotkey(int id) override;
    bool holdShifted(int id, bool hold) override;

private:
    void pressed(int backendId);
    bool inReceiversWindow(QObject* target) const;

    int nextId_ = 33001;
    // What each id holds; the back end holds a Shift companion under the id's negative.
    std::map<int, HotkeyCombination> held_;
    QPointer<QObject> receiver_;
    std::unique_ptr<HotkeyBackend> backend_;
};
