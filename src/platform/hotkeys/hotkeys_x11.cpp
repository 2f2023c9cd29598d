// System-wide hotkeys on X11: passive key grabs on the root windows through Qt's own xcb
// connection, and a native event filter that turns the grabbed presses into ids. Every request
// that can fail is checked, so that an error comes back to us and never reaches Qt's handler.
#include "platform/hotkeys/hotkey_backend.hpp"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace {

using namespace hotkey_keys;

template <class T> struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <class T> using XcbReply = std::unique_ptr<T, FreeDeleter<T>>;

// A press counts as a repeat of the one before within this time with no release between: a
// release we never saw (another client grabbed the keyboard meanwhile) must not silence a
// no-repeat hotkey for good.
constexpr xcb_timestamp_t repeatWindowMs = 2000;

struct Held {
    int id = 0;
    std::uint32_t keysym = 0;
    Modifiers modifiers;
    // 0 while the keyboard has no key for it since the map changed: still registered, silent.
    std::uint8_t keycode = 0;
    std::uint16_t mask = 0;
    std::vector<std::uint16_t> grabbed; // the masks grabbed on each root, lock variants included
    bool down = false;
    xcb_timestamp_t pressedAt = 0;
    bool released = false;
    xcb_timestamp_t releasedAt = 0;
};

class X11Hotkeys final : public HotkeyBackend, public QAbstractNativeEventFilter {
public:
    explicit X11Hotkeys(std::function<void(int)> pressed) : pressed_(std::move(pressed)) {}

    ~X11Hotkeys() override {
        if (connection_ != nullptr && qtConnection() == connection_) {
            for (const Held& held : held_) {
                ungrab(held);
            }
            xcb_flush(connection_);
        }
    }

    bool grab(int id, const HotkeyCombination& combination) override {
        if (!attach() || !refreshMaps()) {
            return false;
        }
        Held held;
        held.id = id;
        held.keysym = combination.keysym;
        held.modifiers = combination.modifiers;
        const auto keycode = keyboard_.keycodeFor(held.keysym);
        const auto mask = xModifierMask(held.modifiers, layout_);
        if (!keycode || !mask || isHeld(*keycode, *mask) || !grabVariants(held, *keycode, *mask)) {
            return false;
        }
        held_.push_back(std::move(held));
        return true;
    }

    bool release(int id) override {
        attach();
        const auto it = std::find_if(held_.begin(), held_.end(), [id](const Held& h) { return h.id == id; });
        if (it == held_.end()) {
            return false;
        }
        ungrab(*it);
        xcb_flush(connection_);
        held_.erase(it);
        return true;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (connection_ == nullptr || eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAPPING_NOTIFY) {
            if (reinterpret_cast<const xcb_mapping_notify_event_t*>(event)->request != XCB_MAPPING_POINTER) {
                keyboardChanged();
            }
            return false; // Qt follows the keyboard too
        }
        if (xkbEvent_ != 0 && type == xkbEvent_) {
            // A client that uses XKB, as Qt does, may get only XKB's own notifications of a new map.
            const std::uint8_t xkbType = reinterpret_cast<const std::uint8_t*>(event)[1];
            if (xkbType == xkbNewKeyboardNotify || xkbType == xkbMapNotify) {
                keyboardChanged();
            }
            return false;
        }
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
            return false;
        }
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        if (std::find(roots_.begin(), roots_.end(), key->event) == roots_.end()) {
            return false;
        }
        if (type == XCB_KEY_RELEASE) {
            bool ours = false;
            for (Held& held : held_) {
                if (held.keycode != 0 && held.keycode == key->detail) {
                    held.down = false;
                    held.released = true;
                    held.releasedAt = key->time;
                    ours = true;
                }
            }
            return ours;
        }
        const auto state = static_cast<std::uint16_t>(key->state & 0xff & ~(lockMask | layout_.numLock));
        for (Held& held : held_) {
            if (held.keycode == 0 || held.keycode != key->detail || held.mask != state) {
                continue;
            }
            // Key repeat comes as presses without releases, or, without detectable repeat, as a
            // release and a press with one time stamp.
            const bool repeat = (held.down && key->time - held.pressedAt <= repeatWindowMs) ||
                                (held.released && held.releasedAt == key->time);
            held.down = true;
            held.pressedAt = key->time;
            if (!(repeat && held.modifiers.noRepeat)) {
                pressed_(held.id);
            }
            return true;
        }
        return false;
    }

private:
    static constexpr std::uint8_t xkbNewKeyboardNotify = 0;
    static constexpr std::uint8_t xkbMapNotify = 1;

    // Qt's connection, or none when the program does not run on X11.
    static xcb_connection_t* qtConnection() {
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (app == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
            return nullptr;
        }
        auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
        return x11 != nullptr ? x11->connection() : nullptr;
    }

    // Follows Qt's connection; a new one (a new application object) means the grabs made on the
    // old one went with it. False when there is no usable connection.
    bool attach() {
        xcb_connection_t* connection = qtConnection();
        if (connection != connection_) {
            held_.clear();
            roots_.clear();
            mapsFresh_ = false;
            xkbAsked_ = false;
            xkbEvent_ = 0;
            connection_ = connection;
            if (connection_ != nullptr) {
                for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_)); it.rem > 0;
                     xcb_screen_next(&it)) {
                    roots_.push_back(it.data->root);
                }
                QCoreApplication::instance()->installNativeEventFilter(this);
            }
        }
        return connection_ != nullptr && xcb_connection_has_error(connection_) == 0 && !roots_.empty();
    }

    // The keyboard and modifier maps, asked for together: one round trip, and none while fresh.
    bool refreshMaps() {
        if (mapsFresh_) {
            return true;
        }
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const auto keyboardCookie =
            xcb_get_keyboard_mapping(connection_, setup->min_keycode,
                                     static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1));
        const auto modifierCookie = xcb_get_modifier_mapping(connection_);
        xcb_query_extension_cookie_t xkbCookie{};
        const bool askXkb = !xkbAsked_;
        if (askXkb) {
            static constexpr char xkbName[] = "XKEYBOARD";
            xkbCookie = xcb_query_extension(connection_, sizeof xkbName - 1, xkbName);
        }

        xcb_generic_error_t* error = nullptr;
        XcbReply<xcb_get_keyboard_mapping_reply_t> keyboard(
            xcb_get_keyboard_mapping_reply(connection_, keyboardCookie, &error));
        std::free(error);
        error = nullptr;
        XcbReply<xcb_get_modifier_mapping_reply_t> modifiers(
            xcb_get_modifier_mapping_reply(connection_, modifierCookie, &error));
        std::free(error);
        error = nullptr;
        if (askXkb) {
            XcbReply<xcb_query_extension_reply_t> xkb(
                xcb_query_extension_reply(connection_, xkbCookie, &error));
            std::free(error);
            xkbAsked_ = true;
            xkbEvent_ = xkb && xkb->present ? xkb->first_event : 0;
        }
        if (!keyboard || !modifiers) {
            return false;
        }

        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(keyboard.get());
        const int keysymCount = xcb_get_keyboard_mapping_keysyms_length(keyboard.get());
        keyboard_ = KeyboardMap{setup->min_keycode, keyboard->keysyms_per_keycode,
                                std::vector<std::uint32_t>(keysyms, keysyms + std::max(keysymCount, 0))};
        const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(modifiers.get());
        const int keycodeCount = xcb_get_modifier_mapping_keycodes_length(modifiers.get());
        layout_ = modifierLayout(keyboard_, modifiers->keycodes_per_modifier,
                                 std::vector<std::uint8_t>(keycodes, keycodes + std::max(keycodeCount, 0)));
        mapsFresh_ = true;
        return true;
    }

    bool isHeld(std::uint8_t keycode, std::uint16_t mask) const {
        return std::any_of(held_.begin(), held_.end(),
                           [&](const Held& h) { return h.keycode == keycode && h.mask == mask; });
    }

    // The combination with each lock variant on every root, all or nothing: a variant another
    // client holds (BadAccess) refuses the whole and frees the variants already taken.
    bool grabVariants(Held& held, std::uint8_t keycode, std::uint16_t mask) {
        const std::vector<std::uint16_t> variants = lockVariants(mask, layout_);
        std::vector<xcb_void_cookie_t> cookies;
        for (const xcb_window_t root : roots_) {
            for (const std::uint16_t variant : variants) {
                cookies.push_back(xcb_grab_key_checked(connection_, 0, root, variant, keycode,
                                                       XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            }
        }
        // The first check syncs once past all of them; the rest are answered already.
        std::vector<bool> taken;
        for (const xcb_void_cookie_t cookie : cookies) {
            xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
            taken.push_back(error == nullptr);
            std::free(error);
        }
        if (std::find(taken.begin(), taken.end(), false) != taken.end()) {
            std::size_t i = 0;
            for (const xcb_window_t root : roots_) {
                for (const std::uint16_t variant : variants) {
                    if (taken[i++]) {
                        ungrabOne(root, keycode, variant);
                    }
                }
            }
            xcb_flush(connection_);
            return false;
        }
        held.keycode = keycode;
        held.mask = mask;
        held.grabbed = variants;
        return true;
    }

    void ungrabOne(xcb_window_t root, std::uint8_t keycode, std::uint16_t mask) {
        // Checked and discarded: an error of it is dropped instead of landing in Qt's queue.
        xcb_discard_reply(connection_, xcb_ungrab_key_checked(connection_, keycode, root, mask).sequence);
    }

    void ungrab(const Held& held) {
        if (held.keycode == 0 || connection_ == nullptr) {
            return;
        }
        for (const xcb_window_t root : roots_) {
            for (const std::uint16_t mask : held.grabbed) {
                ungrabOne(root, held.keycode, mask);
            }
        }
    }

    // The map changes under the grabs: once the events in hand are handled, move each hotkey to
    // the key that now produces its keysym.
    void keyboardChanged() {
        mapsFresh_ = false;
        if (held_.empty() || regrabQueued_) {
            return;
        }
        regrabQueued_ = true;
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                regrabQueued_ = false;
                regrab();
            },
            Qt::QueuedConnection);
    }

    void regrab() {
        if (!attach() || !refreshMaps()) {
            return;
        }
        for (Held& held : held_) {
            const auto keycode = keyboard_.keycodeFor(held.keysym);
            const auto mask = xModifierMask(held.modifiers, layout_);
            if (keycode && mask && *keycode == held.keycode && *mask == held.mask &&
                lockVariants(*mask, layout_) == held.grabbed) {
                continue;
            }
            ungrab(held);
            held.keycode = 0;
            held.mask = 0;
            held.grabbed.clear();
            held.down = false;
            held.released = false;
            if (keycode && mask && !isHeld(*keycode, *mask)) {
                grabVariants(held, *keycode, *mask); // refused: silent until the map changes again
            }
        }
        xcb_flush(connection_);
    }

    std::function<void(int)> pressed_;
    xcb_connection_t* connection_ = nullptr;
    std::vector<xcb_window_t> roots_;
    bool mapsFresh_ = false;
    KeyboardMap keyboard_;
    ModifierLayout layout_;
    bool xkbAsked_ = false;
    std::uint8_t xkbEvent_ = 0;
    std::vector<Held> held_;
    bool regrabQueued_ = false;
    // Queued work dies with it.
    QObject context_;
};

} // namespace

std::unique_ptr<HotkeyBackend> makeDesktopHotkeys(std::function<void(int id)> pressed) {
    return std::make_unique<X11Hotkeys>(std::move(pressed));
}
