#pragma once
// Changing the two hotkeys while the program runs, and finding a key's code by pressing it.
#include "core/settings/settings_file.hpp"
#include "core/trainer/services.hpp"
#include "platform/described_window.hpp"

class Trainer;

class HotkeyWindow final : public DescribedWindow {
    Q_OBJECT
public:
    HotkeyWindow(Trainer& trainer, SettingsFile& settings, MessageBoxService& messages);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initialise();
    void toggleKeyCapture();
    void inform(const Text& message);

    Trainer& trainer_;
    SettingsFile& settings_;
    MessageBoxService& messages_;
    QWidget* captureButton_;
};
