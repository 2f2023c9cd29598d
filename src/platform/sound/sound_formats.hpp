#pragma once
// Recognising an MP3 before the decoder sees it, and the tone we generate as a WAV in memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sound_formats {

using Bytes = std::vector<std::uint8_t>;

// An MPEG audio layer III frame header: what it says of the frame.
struct FrameHeader {
    int version; // 3 = MPEG 1, 2 = MPEG 2, 0 = MPEG 2.5
    int sampleRate;
    std::size_t length;
    int samples() const { return version == 3 ? 1152 : 576; }
};
// The layer III frame header at `pos`; none for anything else, free format included.
std::optional<FrameHeader> layer3FrameAt(std::span<const std::uint8_t> data, std::size_t pos);

// MPEG audio layer III: after any ID3v2 tags and at most a few kilobytes of anything else,
// three frames whose headers agree and follow each other at the lengths they state, or two
// that end exactly at the end of the data.
bool isMp3(std::span<const std::uint8_t> data);

// A mono 16-bit PCM WAV of a sine wave with a short fade at both ends, so that it does not
// click. Silent when the frequency cannot be represented at this sample rate.
Bytes sineWav(int frequencyHz, int durationMs, int sampleRate);

} // namespace sound_formats
