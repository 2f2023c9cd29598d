#pragma once
// The learner's personal settings. Each control stores its setting the moment it changes; the tone's
// frequency and duration are stored by "确定".
#include "core/settings/settings_file.hpp"
#include "core/trainer/services.hpp"
#include "platform/described_window.hpp"

class Trainer;

class SettingsWindow final : public DescribedWindow {
    Q_OBJECT
public:
    SettingsWindow(Trainer& trainer, SettingsFile& settings, MessageBoxService& messages,
                   EventPumpService& events);

private:
    void initialise();
    void chooseSkin(int item);
    void chooseToneKind(bool synthesized);
    void confirm();
    void refuse(const char* message);

    Trainer& trainer_;
    SettingsFile& settings_;
    MessageBoxService& messages_;
};
