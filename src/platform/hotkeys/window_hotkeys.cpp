// Hotkeys as shortcuts of one window, where the desktop lets no program grab keys: an application
// event filter takes the key presses of held combinations sent into that window while it is active.
#include "platform/hotkeys/hotkey_backend.hpp"
#include "platform/hotkeys/virtual_key.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace hotkey_keys;

// The X keysyms hotkey_keys gives, as the keys Qt reports.
constexpr std::pair<std::uint32_t, int> specialKeys[] = {
    {xkBackSpace, Qt::Key_Backspace},
    {xkTab, Qt::Key_Tab},
    {xkReturn, Qt::Key_Return},
    {xkPause, Qt::Key_Pause},
    {xkEscape, Qt::Key_Escape},
    {xkHome, Qt::Key_Home},
    {xkLeft, Qt::Key_Left},
    {xkUp, Qt::Key_Up},
    {xkRight, Qt::Key_Right},
    {xkDown, Qt::Key_Down},
    {xkPrior, Qt::Key_PageUp},
    {xkNext, Qt::Key_PageDown},
    {xkEnd, Qt::Key_End},
    {xkInsert, Qt::Key_Insert},
    {xkDelete, Qt::Key_Delete},
    {xkKpMultiply, Qt::Key_Asterisk},
    {xkKpAdd, Qt::Key_Plus},
    {xkKpSeparator, Qt::Key_Comma},
    {xkKpSubtract, Qt::Key_Minus},
    {xkKpDecimal, Qt::Key_Period},
    {xkKpDivide, Qt::Key_Slash},
};

// Maps a keysym to the key code Qt reports for that key, or nothing when there is none, in which
// case grab refuses the combination. For example, 'q' (0x71) becomes 0x51, which is Qt::Key_Q.
std::optional<int> qtKeyOf(std::uint32_t keysym) {
    if (keysym >= 'a' && keysym <= 'z') {
        return static_cast<int>(keysym - 'a' + 'A');
    }
    // Qt's codes for printable ASCII are the characters themselves, so '/' stays 0x2f.
    if (keysym >= 0x20 && keysym <= 0x7e) {
        return static_cast<int>(keysym);
    }
    // Both the keysyms and Qt's codes run consecutively from F1, for functionKeys keys.
    if (keysym >= xkF1 && keysym < xkF1 + functionKeys) {
        return Qt::Key_F1 + static_cast<int>(keysym - xkF1);
    }
    // Keypad digits become the main row's digits. Qt reports a keypad 3 as Key_3 and marks it only
    // with KeypadModifier, which eventFilter masks away, so both keys match one shortcut.
    if (keysym >= xkKp0 && keysym <= xkKp0 + 9) {
        return Qt::Key_0 + static_cast<int>(keysym - xkKp0);
    }
    for (const auto& [sym, key] : specialKeys) {
        if (sym == keysym) {
            return key;
        }
    }
    return std::nullopt;
}

// The key as its unshifted character: with Shift, Qt reports the character the layout gives, and a
// combination names the key.
int unshifted(int key) {
    // Only the shifted characters of usSymbolKeys are mapped back, so with a US layout a Shift+1
    // reported as '!' (0x21) yields '1'. Letters and unlisted keys pass through unchanged.
    for (const SymbolKey& symbol : usSymbolKeys) {
        if (key == static_cast<unsigned char>(symbol.shifted)) {
            return static_cast<unsigned char>(symbol.plain);
        }
    }
    return key;
}

// One grabbed combination, keyed by the Qt code that qtKeyOf gives.
struct Shortcut {
    int id = 0;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    bool noRepeat = false;
};

// Serves as the application's event filter as well as the backend, so grabbing and matching share
// shortcuts_.
class WindowHotkeys final : public QObject, public HotkeyBackend {
public:
    // `inFront` decides, per event target, whether the key was sent into the hotkeys' window.
    WindowHotkeys(std::function<void(int)> pressed, std::function<bool(QObject*)> inFront)
        : pressed_(std::move(pressed)), inFront_(std::move(inFront)) {}

    ~WindowHotkeys() override {
        if (QCoreApplication* app = QCoreApplication::instance()) {
            app->removeEventFilter(this);
        }
    }

    // Refuses a key with no Qt code, a missing application, and a key and modifier set already
    // grabbed under any id.
    bool grab(int id, const HotkeyCombination& combination) override {
        const std::optional<int> key = qtKeyOf(combination.keysym);
        QCoreApplication* app = QCoreApplication::instance();
        if (!key || app == nullptr) {
            return false;
        }
        Qt::KeyboardModifiers modifiers;
        modifiers.setFlag(Qt::ControlModifier, combination.modifiers.control);
        modifiers.setFlag(Qt::ShiftModifier, combination.modifiers.shift);
        modifiers.setFlag(Qt::AltModifier, combination.modifiers.alt);
        // The combination's win flag becomes Qt's Meta modifier.
        modifiers.setFlag(Qt::MetaModifier, combination.modifiers.win);
        if (find(*key, modifiers) != shortcuts_.end()) {
            return false;
        }
        // The filter is installed once, with the first shortcut.
        if (shortcuts_.empty()) {
            app->installEventFilter(this);
        }
        shortcuts_.push_back({id, *key, modifiers, combination.modifiers.noRepeat});
        return true;
    }

    // Removes only the first shortcut with `id`, and returns false when none has it.
    bool release(int id) override {
        const auto it = std::find_if(shortcuts_.begin(), shortcuts_.end(),
                                     [id](const Shortcut& s) { return s.id == id; });
        if (it == shortcuts_.end()) {
            return false;
        }
        shortcuts_.erase(it);
        return true;
    }

protected:
    // Both event types are handled. Qt sends ShortcutOverride ahead of the KeyPress, and accepting
    // it keeps the window's own shortcuts and the focused widget from taking the key, so the
    // KeyPress that follows reaches this filter.
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
            return false;
        }
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Keypad and other modifiers are dropped before matching, which must be exact. For
        // example, Ctrl+Shift+1 arrives as '!' with Ctrl|Shift, and unshifted turns that into '1'.
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
        const auto held = find(unshifted(key->key()), modifiers);
        if (held == shortcuts_.end() || !inFront_(target)) {
            return false;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            // Ours before the window's own shortcuts and before the box in focus types it.
            event->accept();
            return true;
        }
        // Auto-repeated presses of a noRepeat shortcut are still consumed but not reported.
        if (!(key->isAutoRepeat() && held->noRepeat)) {
            pressed_(held->id);
        }
        return true;
    }

private:
    // The shortcut's modifiers must equal `modifiers` exactly, so Ctrl+A does not match
    // Ctrl+Shift+A.
    std::vector<Shortcut>::iterator find(int key, Qt::KeyboardModifiers modifiers) {
        return std::find_if(shortcuts_.begin(), shortcuts_.end(),
                            [&](const Shortcut& s) { return s.key == key && s.modifiers == modifiers; });
    }

    std::function<void(int)> pressed_;
    std::function<bool(QObject*)> inFront_;
    std::vector<Shortcut> shortcuts_;
};

} // namespace

std::unique_ptr<HotkeyBackend> makeWindowHotkeys(std::function<void(int id)> pressed,
                                                 std::function<bool(QObject* target)> inFront) {
    return std::make_unique<WindowHotkeys>(std::move(pressed), std::move(inFront));
}
