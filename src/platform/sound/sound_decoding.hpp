#pragma once
// A recording's sound as 16-bit PCM, first in its own rate and channels, where it is cheapest to
// work on, then in the device's.
#include <cstdint>
#include <optional>
#include <span>
#include <wav.hpp>

namespace sound_decoding {

// The sound of the MP3 or WAV the bytes hold, whatever the file is called; none when they hold
// neither, nothing that decodes, or more than maxMs of sound. Quiet: decoders say nothing on stderr.
std::optional<wav::Pcm> decoded(std::span<const std::uint8_t> file, long long maxMs);

// The sound resampled and its channels mixed or spread to `channels` at `sampleRate`; none when
// either format is one SDL cannot convert.
std::optional<wav::Pcm> converted(const wav::Pcm& sound, int channels, int sampleRate);

} // namespace sound_decoding
