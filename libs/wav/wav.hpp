#pragma once
// RIFF WAVE files of 16-bit PCM: the only kind we write, and the only kind we read samples from.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wav {

struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    // Frame after frame, each one sample per channel.
    std::vector<std::int16_t> samples;

    bool operator==(const Pcm&) const = default;
};

// The bytes of a WAV file of these samples: the 44-byte header, then the samples. Empty when no
// such file can hold them: no channel, no rate, a frame cut short, or more than 4 GiB.
std::string encode(std::span<const std::int16_t> samples, int sampleRate, int channels);

// Whether the bytes begin as a RIFF file of form WAVE; what its chunks hold is not looked at.
bool isRiffWave(std::string_view bytes);

// The sound of a WAV file of 16-bit PCM, up to its last whole frame. Nothing for anything else: no
// format before the data, another encoding, or a chunk that runs past the end of the bytes.
std::optional<Pcm> parse(std::string_view bytes);

} // namespace wav
