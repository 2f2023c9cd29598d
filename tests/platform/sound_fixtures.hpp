#pragma once
// Sound files made up for the sound tests: silent WAVs and MP3s of a known length, and bytes that
// are no sound at all.
#include "platform/sound/sound_formats.hpp"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>
#include <wav.hpp>

namespace sound_fixtures {

using sound_formats::Bytes;

// Mono 16-bit PCM, silent.
inline Bytes silentWav(int durationMs, int rate = 22050) {
    const std::string wav = wav::encode(std::vector<std::int16_t>(rate * durationMs / 1000), rate, 1);
    return Bytes(wav.begin(), wav.end());
}

// MPEG layer III frames whose side information and main data are all zero decode as silence.
// The default header is MPEG 1, 128 kbit/s, 44.1 kHz, mono: 417 bytes a frame, 26 ms each.
inline Bytes silentMp3(int frames, std::array<std::uint8_t, 4> header = {0xFF, 0xFB, 0x90, 0xC0},
                       std::size_t frameBytes = 417) {
    Bytes mp3;
    for (int i = 0; i < frames; ++i) {
        mp3.insert(mp3.end(), header.begin(), header.end());
        mp3.resize(mp3.size() + frameBytes - header.size(), 0);
    }
    return mp3;
}

inline Bytes id3v2Tag(std::size_t bodyBytes) {
    Bytes tag{'I', 'D', '3', 4, 0, 0};
    for (int shift = 21; shift >= 0; shift -= 7) {
        tag.push_back(static_cast<std::uint8_t>((bodyBytes >> shift) & 0x7F));
    }
    tag.resize(tag.size() + bodyBytes, 0);
    return tag;
}

inline Bytes randomBytes(std::size_t count, unsigned seed = 7) {
    std::mt19937 generator(seed);
    Bytes bytes(count);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(generator());
    }
    return bytes;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes asBytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

inline std::string asString(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

} // namespace sound_fixtures
