#pragma once
// The speech settings: which engine and voice render sentences. Every choice is stored at once;
// the trainer uses it from the next start or the next opening of this window.
#include "core/services/message_box_service.hpp"
#include "core/settings/preferences_store.hpp"
#include "platform/widgets/described_window.hpp"

// The window's controls, their places and texts.
const WindowDescription& speechWindowDescription();

class SpeechWindow final : public DescribedWindow {
    Q_OBJECT
public:
    SpeechWindow(PreferencesStore& preferences, MessageBoxService& messages);

private:
    void fillVoices(int engineItem);
    void engineChosen(int engineItem);
    void voiceChosen(int voiceItem);
    void confirm();

    PreferencesStore& preferences_;
    MessageBoxService& messages_;
};
