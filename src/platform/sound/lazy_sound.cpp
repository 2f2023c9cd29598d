#include "platform/sound/lazy_sound.hpp"

#include "platform/sound/sound_module.hpp"

#include <QLibrary>
#include <cstdio>

LazySoundService::LazySoundService(QString moduleFile) : moduleFile_(std::move(moduleFile)) {}

// The service goes before the module whose code it is.
LazySoundService::~LazySoundService() {
    backEnd_.reset();
}

SoundService* LazySoundService::backEnd() {
    if (!tried_) {
        tried_ = true;
        module_ = std::make_unique<QLibrary>(moduleFile_);
        const auto create = reinterpret_cast<CreateSoundService>(module_->resolve(createSoundServiceSymbol));
        if (create != nullptr) {
            backEnd_.reset(create());
        } else {
            std::fprintf(stderr, "Sounds are off: %s\n", qPrintable(module_->errorString()));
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

void LazySoundService::stopAll() {
    // Nothing can be playing before the first sound.
    if (backEnd_) {
        backEnd_->stopAll();
    }
}
