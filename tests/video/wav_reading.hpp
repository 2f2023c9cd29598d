#pragma once
// Reading back what the speech library wrote, and measuring the speech in it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>
#include <wav.hpp>

namespace video_test {

inline double seconds(const wav::Pcm& speech) {
    return speech.sampleRate > 0 ? double(speech.samples.size()) / speech.channels / speech.sampleRate : 0.0;
}

inline double rms(const wav::Pcm& speech) {
    double sum = 0;
    for (const auto s : speech.samples)
        sum += double(s) * s;
    return speech.samples.empty() ? 0.0 : std::sqrt(sum / double(speech.samples.size()));
}

// The file the library wrote, when it is whole: exactly the header and the samples it declares.
inline std::optional<wav::Pcm> readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto read = wav::parse(bytes);
    if (!read || wav::encode(read->samples, read->sampleRate, read->channels) != bytes)
        return std::nullopt;
    return read;
}

// The median pitch of the voiced stretches, by autocorrelation: enough to tell voices apart.
inline double medianPitchHz(const wav::Pcm& speech) {
    constexpr int frame = 640;
    std::vector<double> pitches;
    const int minLag = speech.sampleRate / 500;
    const int maxLag = speech.sampleRate / 60;
    for (std::size_t start = 0; start + frame + maxLag < speech.samples.size(); start += frame / 2) {
        const std::int16_t* s = speech.samples.data() + start;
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
            pitches.push_back(double(speech.sampleRate) / bestLag);
    }
    if (pitches.empty())
        return 0;
    std::nth_element(pitches.begin(), pitches.begin() + long(pitches.size() / 2), pitches.end());
    return pitches[pitches.size() / 2];
}

} // namespace video_test
