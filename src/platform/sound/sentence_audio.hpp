#pragma once
// A dictation sentence made ready to play: one play of its sound at the pace asked, with the
// pitch kept, then the plays one after another with silence between, as one stretch of PCM that
// plays and stops as a whole.
#include "core/services/sound_service.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <wav.hpp>

namespace sentence_audio {

inline constexpr int maxTimes = 10;
inline constexpr int maxPauseMs = 60'000;
// Beyond these the stretched speech smears or chirps.
inline constexpr double minPace = 0.5;
inline constexpr double maxPace = 2.0;
// Far beyond any sentence; anything longer is not made, nor held in memory.
inline constexpr long long maxLengthMs = 10 * 60'000;

// The plan within the limits above: at least one play, no negative pause, a pace that sounds clean.
SentencePlay withinLimits(const SentencePlay& plan);

// To the nearest millisecond.
long long lengthMs(const wav::Pcm& sound);
// How long the plan (within the limits) makes a sound of `soundMs`.
long long plannedMs(long long soundMs, const SentencePlay& plan);

// The sound at `pace` times its speed, its pitch kept: samples / pace long, to the frame. No
// samples when the stretcher cannot take its format (more than 16 channels, beyond 192 kHz).
wav::Pcm atPace(const wav::Pcm& sound, double pace);

// `times` plays (within the limits) with pauseMs of silence between them.
wav::Pcm repeated(const wav::Pcm& play, int times, int pauseMs);

// The sentence the plan (within the limits) makes of a recording's MP3 or WAV file, in the
// device's channels and rate; none when the file holds no sound that decodes or the sentence
// would last longer than maxLengthMs.
std::optional<wav::Pcm> prepared(std::span<const std::uint8_t> file, const SentencePlay& plan, int channels,
                                 int sampleRate);

} // namespace sentence_audio
