#pragma once
#include <filesystem>

// A sentence read aloud for dictation: played `times` times with `pauseMs` of silence between the
// plays, at `pace` times its own speed with its pitch kept.
struct SentencePlay {
    int times = 1;
    int pauseMs = 0;
    double pace = 1.0;
    bool operator==(const SentencePlay&) const = default;
};

class SoundService {
public:
    virtual ~SoundService() = default;
    // Returns when the tone has ended.
    virtual void tone(int frequencyHz, int durationMs) = 0;
    // Ends the MP3 in progress, plays this one once in the background.
    virtual void playMp3(const std::filesystem::path& path) = 0;
    // Plays once in the background, overlapping whatever plays.
    virtual void playWav(const std::filesystem::path& path) = 0;
    // Ends every sound in progress, then plays the MP3 or WAV as `plan` says, in the background.
    // False when nobody will hear it: not a sound file, or no sound device.
    virtual bool playSentence(const std::filesystem::path& path, const SentencePlay& plan) = 0;
    virtual void stopAll() = 0;
};
