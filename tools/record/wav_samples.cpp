/*
 * Turns the bytes of a WAV file into Samples: it checks the RIFF and WAVE tags, walks the chunks
 * from offset 12, takes the format from a "fmt " chunk and returns the little-endian 16-bit values
 * of the first "data" chunk. A data chunk before any format, a chunk running past the end, a
 * missing data chunk, or anything but 16-bit PCM (format 1), mono or stereo, at 8000 to 48000 Hz
 * gives nothing.
 */
#include "wav_samples.hpp"

namespace record {

namespace {

std::uint32_t le32(std::string_view b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

unsigned le16(std::string_view b, std::size_t at) {
    return unsigned(std::uint8_t(b[at])) | unsigned(std::uint8_t(b[at + 1])) << 8;
}

} // namespace

std::optional<Samples> parseWav(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    Samples samples;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = le32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Comparing against the bytes left after the header, rather than adding size to body,
        // cannot overflow.
        if (size > bytes.size() - body) {
            return std::nullopt;
        }
        // A "fmt " chunk shorter than 16 bytes is skipped, so a later data chunk is refused.
        if (id == "fmt " && size >= 16) {
            const unsigned format = le16(bytes, body);
            samples.channels = static_cast<int>(le16(bytes, body + 2));
            samples.sampleRate = static_cast<int>(le32(bytes, body + 4));
            const unsigned bits = le16(bytes, body + 14);
            if (format != 1 || bits != 16 || samples.channels < 1 || samples.channels > 2 ||
                samples.sampleRate < 8000 || samples.sampleRate > 48000) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                return std::nullopt;
            }
            const std::size_t frameBytes = 2 * static_cast<std::size_t>(samples.channels);
            // Whole frames only: stereo with size 10 gives 10 / 4 = 2 frames, so count is 4 and
            // the last two bytes are dropped.
            const std::size_t count = size / frameBytes * static_cast<std::size_t>(samples.channels);
            samples.values.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                samples.values[i] = static_cast<std::int16_t>(le16(bytes, body + 2 * i));
            }
            return samples;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace record
