/*
 * Turns a recording into one sentence buffer. prepared clamps the plan, decodes with a length cap
 * scaled by the pace, rejects a plan that would run past maxLengthMs, then stretches and converts
 * in whichever order handles fewer samples, and finally repeats the play with silences between.
 * Stretching runs SoundTouch on float samples and is trimmed or padded to frames / pace; failures
 * give an empty play or nullopt, not an exception.
 */
#include "platform/sound/sentence_audio.hpp"

#include "platform/sound/sound_decoding.hpp"

#include <SoundTouch.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace sentence_audio {

namespace {

// Whole frames; zero for a sound with no channels.
std::size_t framesOf(const wav::Pcm& sound) {
    return sound.channels > 0 ? sound.samples.size() / static_cast<std::size_t>(sound.channels) : 0;
}

// Scales back to 16 bits, clamping out-of-range values: 1.0 gives 32768, clamped to 32767.
std::int16_t toSample(float value) {
    return static_cast<std::int16_t>(std::lround(std::clamp(value * 32768.0f, -32768.0f, 32767.0f)));
}

// SoundTouch throws on a format it cannot take.
std::vector<std::int16_t> stretched(const wav::Pcm& sound, double pace) {
    const std::size_t frames = framesOf(sound);
    const auto channels = static_cast<std::size_t>(sound.channels);
    soundtouch::SoundTouch stretch;
    stretch.setChannels(static_cast<unsigned>(channels));
    stretch.setSampleRate(static_cast<unsigned>(sound.sampleRate));
    stretch.setTempo(pace);
    // The library's own choice for speech: shorter sequences than its defaults, which suit music
    // and make a voice echo.
    stretch.setSetting(SETTING_SEQUENCE_MS, 40);
    stretch.setSetting(SETTING_SEEKWINDOW_MS, 15);
    stretch.setSetting(SETTING_OVERLAP_MS, 8);

    // Divided by 32768, so -32768 maps to -1.0; a trailing partial frame is left out.
    std::vector<float> buffer(frames * channels);
    std::transform(sound.samples.begin(), sound.samples.begin() + static_cast<std::ptrdiff_t>(buffer.size()),
                   buffer.begin(), [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    stretch.putSamples(buffer.data(), static_cast<unsigned>(frames));
    // Pushes the samples still held inside the stretcher through to its output.
    stretch.flush();

    // Cut or padded to the exact length, so that the plays of a sentence keep their rhythm.
    const auto wanted = static_cast<std::size_t>(std::llround(static_cast<double>(frames) / pace));
    // Zeros, so a shortfall from the stretcher ends in silence.
    buffer.assign(wanted * channels, 0.0f);
    for (std::size_t got = 0; got < wanted;) {
        const unsigned received =
            stretch.receiveSamples(buffer.data() + got * channels, static_cast<unsigned>(wanted - got));
        if (received == 0) {
            break;
        }
        got += received;
    }
    std::vector<std::int16_t> samples(buffer.size());
    std::transform(buffer.begin(), buffer.end(), samples.begin(), toSample);
    return samples;
}

} // namespace

SentencePlay withinLimits(const SentencePlay& plan) {
    // NaN compares false everywhere and would slip through clamp.
    const double pace = std::isnan(plan.pace) ? 1.0 : std::clamp(plan.pace, minPace, maxPace);
    // For example times 0 becomes 1, a pause of -5 becomes 0 and a pace of 3.0 becomes 2.0.
    return {std::clamp(plan.times, 1, maxTimes), std::clamp(plan.pauseMs, 0, maxPauseMs), pace};
}

long long lengthMs(const wav::Pcm& sound) {
    if (sound.sampleRate <= 0) {
        return 0;
    }
    // Rounded half up: 120 frames at 44100 Hz are 2.72 ms, giving 3.
    return (static_cast<long long>(framesOf(sound)) * 1000 + sound.sampleRate / 2) / sound.sampleRate;
}

long long plannedMs(long long soundMs, const SentencePlay& asked) {
    const SentencePlay plan = withinLimits(asked);
    // For example 2000 ms played 3 times at pace 0.5 with 500 ms pauses lasts 3 × 4000 + 2 × 500 =
    // 13000 ms.
    return plan.times * std::llround(static_cast<double>(soundMs) / plan.pace) +
           (plan.times - 1) * static_cast<long long>(plan.pauseMs);
}

wav::Pcm atPace(const wav::Pcm& sound, double pace) {
    // Nothing to stretch; the format is kept with no samples.
    if (framesOf(sound) == 0 || sound.sampleRate <= 0) {
        return {sound.sampleRate, sound.channels, {}};
    }
    // An exact 1.0 returns the sound unstretched.
    if (pace == 1.0) {
        return sound;
    }
    if (sound.channels > SOUNDTOUCH_MAX_CHANNELS) {
        return {sound.sampleRate, sound.channels, {}};
    }
    try {
        return {sound.sampleRate, sound.channels, stretched(sound, pace)};
    } catch (const std::exception&) {
        return {sound.sampleRate, sound.channels, {}};
    }
}

wav::Pcm repeated(const wav::Pcm& play, int times, int pauseMs) {
    const SentencePlay plan = withinLimits({times, pauseMs, 1.0});
    const std::size_t frames = framesOf(play);
    // A negative channel count is taken as zero.
    const auto channels = static_cast<std::size_t>(std::max(play.channels, 0));
    const std::size_t pause =
        static_cast<std::size_t>(std::int64_t{std::max(play.sampleRate, 0)} * plan.pauseMs / 1000) * channels;
    wav::Pcm sentence{play.sampleRate, play.channels, {}};
    sentence.samples.reserve(static_cast<std::size_t>(plan.times) * (frames * channels + pause));
    for (int i = 0; i < plan.times; ++i) {
        if (i > 0) {
            sentence.samples.resize(sentence.samples.size() + pause, 0);
        }
        // Whole frames only: a frame cut short would swap the channels of all that follows.
        sentence.samples.insert(sentence.samples.end(), play.samples.begin(),
                                play.samples.begin() + static_cast<std::ptrdiff_t>(frames * channels));
    }
    return sentence;
}

std::optional<wav::Pcm> prepared(std::span<const std::uint8_t> file, const SentencePlay& asked, int channels,
                                 int sampleRate) {
    const SentencePlay plan = withinLimits(asked);
    const std::optional<wav::Pcm> sound =
        sound_decoding::decoded(file, std::llround(static_cast<double>(maxLengthMs) * plan.pace));
    if (!sound || plannedMs(lengthMs(*sound), plan) > maxLengthMs) {
        return std::nullopt;
    }
    // Slowed in whichever format has fewer samples: a voice recorded at 16 kHz in mono has a
    // fifth of the device's.
    std::optional<wav::Pcm> play;
    // Samples per second compared: 16 kHz mono is 16000 against 96000 for a 48 kHz stereo device,
    // so it is stretched before conversion.
    if (std::int64_t{sound->sampleRate} * sound->channels <= std::int64_t{sampleRate} * channels) {
        play = sound_decoding::converted(atPace(*sound, plan.pace), channels, sampleRate);
    } else if (const std::optional<wav::Pcm> device =
                   sound_decoding::converted(*sound, channels, sampleRate)) {
        play = atPace(*device, plan.pace);
    }
    // Conversion failed.
    if (!play) {
        return std::nullopt;
    }
    wav::Pcm sentence = repeated(*play, plan.times, plan.pauseMs);
    // An empty play, as after a failed stretch, makes no sentence.
    if (sentence.samples.empty()) {
        return std::nullopt;
    }
    return sentence;
}

} // namespace sentence_audio
