#pragma once
// Pure tones for the sound tests, and measuring what became of them: pitch, level, one channel.
#include "platform/sound/sound_formats.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <wav.hpp>

namespace tones {

// A sine at that pitch with short fades, as the tone a wrong answer may sound.
inline wav::Pcm sine(int frequencyHz, int durationMs, int rate) {
    const sound_formats::Bytes file = sound_formats::sineWav(frequencyHz, durationMs, rate);
    return *wav::parse(std::string(file.begin(), file.end()));
}

// One channel of a sound.
inline wav::Pcm channel(const wav::Pcm& sound, int which) {
    wav::Pcm one{sound.sampleRate, 1, {}};
    for (std::size_t i = static_cast<std::size_t>(which); i < sound.samples.size();
         i += static_cast<std::size_t>(sound.channels)) {
        one.samples.push_back(sound.samples[i]);
    }
    return one;
}

// The pitch of a pure tone by its zero crossings, over the middle of the sound, away from the fades.
inline double pitchHz(const wav::Pcm& mono) {
    const std::size_t from = mono.samples.size() / 10;
    const std::size_t to = mono.samples.size() - from;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        crossings += (mono.samples[i - 1] < 0) != (mono.samples[i] < 0);
    }
    return crossings / 2.0 / (static_cast<double>(to - from) / mono.sampleRate);
}

inline double rms(const wav::Pcm& sound) {
    double sum = 0;
    for (const std::int16_t s : sound.samples) {
        sum += double(s) * s;
    }
    return sound.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(sound.samples.size()));
}

} // namespace tones
