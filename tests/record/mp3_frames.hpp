#pragma once
// MPEG audio frame headers read back, enough to tell a real MP3 stream from junk and to know how
// long it plays.
#include <cstdint>
#include <optional>
#include <string_view>

namespace record_test {

struct Mp3Stream {
    int frames = 0;
    int sampleRate = 0;
    int samples = 0;
    double seconds() const { return sampleRate > 0 ? double(samples) / sampleRate : 0.0; }
};

// Layer III frames back to back from the first byte to the last, all at one sample rate; nothing
// when anything else is found, or the last frame is cut short.
inline std::optional<Mp3Stream> parseMp3(std::string_view bytes) {
    static constexpr int bitratesV1[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                           112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr int bitratesV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static constexpr int ratesV1[3] = {44100, 48000, 32000};
    Mp3Stream stream;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 4) {
            return std::nullopt;
        }
        const auto b = [&](std::size_t i) { return std::uint8_t(bytes[at + i]); };
        if (b(0) != 0xFF || (b(1) & 0xE0) != 0xE0) {
            return std::nullopt;
        }
        const int version = (b(1) >> 3) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
        const int layer = (b(1) >> 1) & 3;   // 1: layer III
        const int bitrateIndex = b(2) >> 4;
        const int rateIndex = (b(2) >> 2) & 3;
        const int padding = (b(2) >> 1) & 1;
        if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
            return std::nullopt;
        }
        const bool v1 = version == 3;
        const int rate = ratesV1[rateIndex] / (v1 ? 1 : version == 2 ? 2 : 4);
        const int kbps = (v1 ? bitratesV1 : bitratesV2)[bitrateIndex];
        const int samplesPerFrame = v1 ? 1152 : 576;
        const std::size_t length = std::size_t(samplesPerFrame / 8 * kbps * 1000 / rate + padding);
        if (stream.sampleRate != 0 && stream.sampleRate != rate) {
            return std::nullopt;
        }
        if (length > bytes.size() - at) {
            return std::nullopt;
        }
        stream.sampleRate = rate;
        stream.samples += samplesPerFrame;
        ++stream.frames;
        at += length;
    }
    if (stream.frames == 0) {
        return std::nullopt;
    }
    return stream;
}

} // namespace record_test
