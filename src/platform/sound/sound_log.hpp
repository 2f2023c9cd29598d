#pragma once
// A record of what the sound back end played, one line per request, for finding out why a learner
// hears nothing: "mp3 <path> playing" or "mp3 <path> silent" (missing, not an MP3, no device); a
// sentence's line gives its plan and the length it plays: "sentence <path> x2 pause 800 ms pace 0.75
// 7466 ms playing".
#include "platform/sound/sound_sdl.hpp"

#include <filesystem>

class LoggedSoundService final : public SoundService {
public:
    // Lines are appended to `log`; a log that cannot be written is left out silently.
    explicit LoggedSoundService(std::filesystem::path log);

    void tone(int frequencyHz, int durationMs) override;
    void playMp3(const std::filesystem::path& path) override;
    void playWav(const std::filesystem::path& path) override;
    bool playSentence(const std::filesystem::path& path, const SentencePlay& plan) override;
    void stopAll() override;

private:
    void write(const std::string& line) const;

    std::filesystem::path log_;
    SdlSoundService sound_;
};
