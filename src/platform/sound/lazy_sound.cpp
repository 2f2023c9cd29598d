/*
 * Forwards each sound request to a back end made by the sound module's factory on first use.
 * tried_ makes the lookup happen once: a missing module or export is not retried nor its message
 * printed again, and from then on every call does nothing and playSentence answers false.
 */
#include "platform/sound/lazy_sound.hpp"

#include "platform/sound/sound_module.hpp"

LazySoundService::LazySoundService(QString moduleFile) : module_(std::move(moduleFile)) {}

SoundService* LazySoundService::backEnd() {
    if (!tried_) {
        tried_ = true;
        if (const auto create =
                module_.resolve<CreateSoundService>(createSoundServiceSymbol, "Sounds are off")) {
            backEnd_.reset(create());
        }
    }
    return backEnd_.get();
}

void LazySoundService::tone(int frequencyHz, int durationMs) {
    if (SoundService* sound = backEnd()) {
        sound->tone(frequencyHz, durationMs);
    }
}

void LazySoundService::playMp3(const std::filesystem::path& path) {
    if (SoundService* sound = backEnd()) {
        sound->playMp3(path);
    }
}

void LazySoundService::playWav(const std::filesystem::path& path) {
    if (SoundService* sound = backEnd()) {
        sound->playWav(path);
    }
}

bool LazySoundService::playSentence(const std::filesystem::path& path, const SentencePlay& plan) {
    SoundService* sound = backEnd();
    // False also when there is no back end.
    return sound != nullptr && sound->playSentence(path, plan);
}

void LazySoundService::stopAll() {
    // Nothing can be playing before the first sound.
    if (backEnd_) {
        backEnd_->stopAll();
    }
}
