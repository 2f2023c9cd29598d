#pragma once
// MP3 encoding with LAME, in process.
#include <string>
#include <wav.hpp>

namespace record {

// Whether LAME takes sound of its rate and channels: one or two channels at 8 to 48 kHz.
bool encodableAsMp3(const wav::Pcm& speech);

// The bytes of an MP3 file of the speech (constant bit rate, no tags), or empty when LAME
// refuses it.
std::string encodeMp3(const wav::Pcm& speech);

} // namespace record
