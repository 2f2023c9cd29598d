#pragma once
// The samples of a 16-bit PCM WAV file, as the speech library writes them.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace record {

struct Samples {
    int sampleRate = 0;
    int channels = 0;
    // Interleaved when there are two channels.
    std::vector<std::int16_t> values;
};

// Nothing when the bytes are not a RIFF WAVE file of 16-bit PCM with one or two channels.
std::optional<Samples> parseWav(std::string_view bytes);

} // namespace record
