#pragma once
// A sound service that opens the sound module the first time a sound is asked for. Without the
// module every sound is silent, as without a sound card.
#include "core/services/services.hpp"

#include <QString>
#include <memory>

class QLibrary;

class LazySoundService final : public SoundService {
public:
    // `moduleFile`: the module's path without its platform suffix.
    explicit LazySoundService(QString moduleFile);
    ~LazySoundService() override;

    void tone(int frequencyHz, int durationMs) override;
    void playMp3(const std::filesystem::path& path) override;
    void playWav(const std::filesystem::path& path) override;
    void stopAll() override;

private:
    SoundService* backEnd();

    QString moduleFile_;
    bool tried_ = false;
    std::unique_ptr<QLibrary> module_;
    std::unique_ptr<SoundService> backEnd_;
};
