#pragma once
// Changing the two hotkeys while the program runs, and finding a key's code by pressing it.
#include "core/hotkeys/hotkeys.hpp"
#include "core/services/message_box_service.hpp"
#include "core/settings/preferences_store.hpp"
#include "platform/widgets/described_window.hpp"

// The window's controls, their places and texts.
const WindowDescription& hotkeyWindowDescription();

class HotkeyWindow final : public DescribedWindow {
    Q_OBJECT
public:
    HotkeyWindow(Hotkeys& hotkeys, PreferencesStore& preferences, MessageBoxService& messages);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initialise();
    void toggleKeyCapture();
    // "注册热键": the combination in the boxes, kept for the next start when asked.
    void changeHotkey(Hotkey hotkey, const Text& modifiers, const Text& key);
    void inform(const Text& message);

    Hotkeys& hotkeys_;
    PreferencesStore& preferences_;
    MessageBoxService& messages_;
    QWidget* captureButton_;
};
