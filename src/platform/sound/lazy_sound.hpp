#pragma once
// A sound service that opens the sound module the first time a sound is asked for. Without the
// module every sound is silent, as without a sound card.
#include "core/services/sound_service.hpp"
#include "platform/services/module_file.hpp"

#include <memory>

class LazySoundService final : public SoundService {
public:
    // `moduleFile`: the module's path without its platform suffix.
    explicit LazySoundService(QString moduleFile);

    void tone(int frequencyHz, int durationMs) override;
    void playMp3(const std::filesystem::path& path) override;
    void playWav(const std::filesystem::path& path) override;
    bool playSentence(const std::filesystem::path& path, const SentencePlay& plan) override;
    void stopAll() override;

private:
    SoundService* backEnd();

    // The service goes before the module whose code it is.
    ModuleFile module_;
    bool tried_ = false;
    std::unique_ptr<SoundService> backEnd_;
};
