#pragma once
// The speech settings: which engine and voice render sentences. Every choice is stored at once;
// the trainer uses it from the next start or the next opening of this window.
#include "core/settings/settings_file.hpp"
#include "core/trainer/services.hpp"
#include "platform/described_window.hpp"

class Trainer;

class SpeechWindow final : public DescribedWindow {
    Q_OBJECT
public:
    SpeechWindow(Trainer& trainer, SettingsFile& settings, MessageBoxService& messages);

private:
    void fillVoices(int engineItem);
    void engineChosen(int engineItem);
    void voiceChosen(int voiceItem);
    void confirm();

    SettingsFile& settings_;
    MessageBoxService& messages_;
};
