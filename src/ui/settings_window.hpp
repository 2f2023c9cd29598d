#pragma once
// The learner's personal settings. Each control stores its setting the moment it changes; the tone's
// frequency and duration are stored by "确定".
#include "core/services/message_box_service.hpp"
#include "core/services/program_services.hpp"
#include "core/settings/preferences_store.hpp"
#include "core/skins/skins.hpp"
#include "platform/widgets/described_window.hpp"

// The window's controls, their places and texts.
const WindowDescription& settingsWindowDescription();

class SettingsWindow final : public DescribedWindow {
    Q_OBJECT
public:
    SettingsWindow(PreferencesStore& preferences, Skins& skins, MessageBoxService& messages,
                   EventPumpService& events);

private:
    void initialise();
    void chooseSkin(int item);
    void chooseToneKind(bool synthesized);
    void confirm();
    void refuse(const char* message);

    PreferencesStore& preferences_;
    Skins& skins_;
    MessageBoxService& messages_;
};
