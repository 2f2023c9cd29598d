#pragma once
// MP3 encoding with LAME, in process.
#include "wav_samples.hpp"

#include <string>

namespace record {

// The bytes of an MP3 file of those samples (constant bit rate, no tags), or empty when LAME
// refuses them.
std::string encodeMp3(const Samples& samples);

} // namespace record
