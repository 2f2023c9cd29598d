#pragma once
// Reading back what the speech library wrote, with enough checking to tell a valid WAV from junk.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace video_test {

struct Wav {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;

    double seconds() const { return sampleRate > 0 ? double(samples.size()) / channels / sampleRate : 0.0; }
    double rms() const {
        double sum = 0;
        for (const auto s : samples)
            sum += double(s) * s;
        return samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
    }
};

inline std::uint32_t le32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
inline unsigned le16(const std::string& b, std::size_t at) {
    return unsigned(std::uint8_t(b[at])) | unsigned(std::uint8_t(b[at + 1])) << 8;
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A RIFF WAVE file of 16-bit PCM whose chunk sizes agree with the file's size.
inline std::optional<Wav> readWav(const std::filesystem::path& path) {
    const std::string b = readBytes(path);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    if (le32(b, 4) + 8 != b.size())
        return std::nullopt;
    Wav wav;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t size = le32(b, at + 4);
        if (at + 8 + size > b.size())
            return std::nullopt;
        if (id == "fmt " && size >= 16) {
            if (le16(b, at + 8) != 1)
                return std::nullopt;
            wav.channels = int(le16(b, at + 10));
            wav.sampleRate = int(le32(b, at + 12));
            wav.bitsPerSample = int(le16(b, at + 22));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || wav.bitsPerSample != 16 || size % 2 != 0)
                return std::nullopt;
            for (std::size_t i = 0; i < size; i += 2)
                wav.samples.push_back(std::int16_t(le16(b, at + 8 + i)));
            return wav;
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// The median pitch of the voiced stretches, by autocorrelation: enough to tell voices apart.
inline double medianPitchHz(const Wav& wav) {
    constexpr int frame = 640;
    std::vector<double> pitches;
    const int minLag = wav.sampleRate / 500;
    const int maxLag = wav.sampleRate / 60;
    for (std::size_t start = 0; start + frame + maxLag < wav.samples.size(); start += frame / 2) {
        const std::int16_t* s = wav.samples.data() + start;
        double energy = 0;
        for (int i = 0; i < frame; ++i)
            energy += double(s[i]) * s[i];
        if (energy / frame < 1e6)
            continue;
        double best = 0;
        int bestLag = 0;
        for (int lag = minLag; lag <= maxLag; ++lag) {
            double c = 0;
            for (int i = 0; i < frame; ++i)
                c += double(s[i]) * s[i + lag];
            if (c > best) {
                best = c;
                bestLag = lag;
            }
        }
        if (bestLag > 0)
            pitches.push_back(double(wav.sampleRate) / bestLag);
    }
    if (pitches.empty())
        return 0;
    std::nth_element(pitches.begin(), pitches.begin() + long(pitches.size() / 2), pitches.end());
    return pitches[pitches.size() / 2];
}

} // namespace video_test
