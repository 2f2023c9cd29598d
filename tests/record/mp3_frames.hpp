#pragma once
// MPEG audio frame headers read back, enough to tell a real MP3 stream from junk and to know how
// long it plays.
#include "platform/sound/sound_formats.hpp"

#include <cstdint>
#include <optional>
#include <span>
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
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    Mp3Stream stream;
    std::size_t at = 0;
    while (at < data.size()) {
        const std::optional<sound_formats::FrameHeader> frame = sound_formats::layer3FrameAt(data, at);
        if (!frame || (stream.sampleRate != 0 && stream.sampleRate != frame->sampleRate) ||
            frame->length > data.size() - at) {
            return std::nullopt;
        }
        stream.sampleRate = frame->sampleRate;
        stream.samples += frame->samples();
        ++stream.frames;
        at += frame->length;
    }
    if (stream.frames == 0) {
        return std::nullopt;
    }
    return stream;
}

} // namespace record_test
