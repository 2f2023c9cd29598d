/*
 * Writes and reads little-endian RIFF WAVE files of 16-bit PCM. encode builds the fixed 44-byte
 * layout: a RIFF header, one "fmt " chunk and one "data" chunk. parse walks the chunks of any such
 * file, taking the format from "fmt " and the samples from the first "data" chunk after it.
 */
#include "wav.hpp"

#include <climits>
#include <limits>

namespace wav {

namespace {

constexpr std::size_t headerBytes = 44;
constexpr std::size_t chunkHeaderBytes = 8;
constexpr std::size_t formatBytes = 16;
constexpr std::uint16_t pcmFormat = 1;
constexpr std::uint16_t bitsPerSample = 16;
constexpr std::size_t bytesPerSample = bitsPerSample / 8;

// Little-endian, low byte first, as RIFF requires.
void put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t le16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t le32(std::string_view bytes, std::size_t at) {
    return le16(bytes, at) | std::uint32_t{le16(bytes, at + 2)} << 16;
}

// The rate and channels of a "fmt " chunk's body, when it describes 16-bit PCM.
std::optional<Pcm> formatOf(std::string_view body) {
    // Offsets in the fmt body: 0 is the format tag, 2 the channels, 4 the sample rate and 14 the
    // bits per sample; the byte rate and block align between them are not checked.
    if (body.size() < formatBytes || le16(body, 0) != pcmFormat || le16(body, 14) != bitsPerSample) {
        return std::nullopt;
    }
    const std::uint16_t channels = le16(body, 2);
    const std::uint32_t sampleRate = le32(body, 4);
    // The rate must also fit the int of Pcm.
    if (channels == 0 || sampleRate == 0 || sampleRate > INT_MAX) {
        return std::nullopt;
    }
    return Pcm{static_cast<int>(sampleRate), channels, {}};
}

// The whole frames of a "data" chunk's body.
std::vector<std::int16_t> samplesOf(std::string_view body, int channels) {
    const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(channels);
    // Only whole frames are kept: with 2 channels a 10-byte body holds 2 frames of 4 bytes, which
    // gives 4 samples and drops the last 2 bytes.
    std::vector<std::int16_t> samples(body.size() / frameBytes * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(le16(body, bytesPerSample * i));
    }
    return samples;
}

} // namespace

std::string encode(std::span<const std::int16_t> samples, int sampleRate, int channels) {
    constexpr std::uint64_t most = std::numeric_limits<std::uint32_t>::max();
    if (channels < 1 || sampleRate < 1 || samples.size() % static_cast<std::size_t>(channels) != 0) {
        return {};
    }
    const std::uint64_t blockAlign = bytesPerSample * static_cast<std::uint64_t>(channels);
    // Mono at 16000 Hz gives a block align of 2 and a byte rate of 32000.
    const std::uint64_t byteRate = blockAlign * static_cast<std::uint64_t>(sampleRate);
    // The whole file's size must fit in the header's 32 bits.
    if (blockAlign > std::numeric_limits<std::uint16_t>::max() || byteRate > most ||
        samples.size() > (most - headerBytes) / bytesPerSample) {
        return {};
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * bytesPerSample);
    std::string out;
    out.reserve(headerBytes + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte chunk header, so it is 36 plus the data bytes.
    put32(out, static_cast<std::uint32_t>(headerBytes - chunkHeaderBytes + dataBytes));
    out += "WAVE";
    out += "fmt ";
    put32(out, static_cast<std::uint32_t>(formatBytes));
    put16(out, pcmFormat);
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(byteRate));
    put16(out, static_cast<std::uint16_t>(blockAlign));
    put16(out, bitsPerSample);
    out += "data";
    put32(out, dataBytes);
    for (const std::int16_t sample : samples) {
        put16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

bool isRiffWave(std::string_view bytes) {
    return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

std::optional<Pcm> parse(std::string_view bytes) {
    if (!isRiffWave(bytes)) {
        return std::nullopt;
    }
    std::optional<Pcm> sound;
    // Chunks start after the 12 bytes of "RIFF", the size and "WAVE"; the loop stops when too few
    // bytes remain for another chunk header.
    for (std::size_t at = 12; at + chunkHeaderBytes <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = le32(bytes, at + 4);
        const std::string_view rest = bytes.substr(at + chunkHeaderBytes);
        if (size > rest.size()) {
            return std::nullopt;
        }
        const std::string_view body = rest.substr(0, size);
        if (id == "fmt ") {
            // A later fmt chunk replaces an earlier one.
            sound = formatOf(body);
            if (!sound) {
                return std::nullopt;
            }
        } else if (id == "data") {
            // A data chunk before any fmt chunk leaves sound empty, so nothing is returned; chunks
            // after the first data chunk are never read.
            if (sound) {
                sound->samples = samplesOf(body, sound->channels);
            }
            return sound;
        }
        // A chunk of odd size is followed by a pad byte.
        at += chunkHeaderBytes + size + (size & 1);
    }
    // Bytes with no data chunk at all also give nothing.
    return std::nullopt;
}

} // namespace wav
