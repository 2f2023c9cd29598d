// A dictation sentence made of any bytes taken for a recording: decoded, slowed, brought to the
// device's format and repeated without reading beyond them, and of the length the plan gives.
#include "platform/sound/sentence_audio.hpp"
#include "require.hpp"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The plan from the first byte, the file from the rest.
    if (size == 0) {
        return 0;
    }
    const SentencePlay plan{1 + data[0] % 3, (data[0] >> 2) % 4 * 100, data[0] & 0x80 ? 0.75 : 1.0};
    const std::span<const std::uint8_t> file(data + 1, size - 1);
    const std::optional<wav::Pcm> sentence = sentence_audio::prepared(file, plan, 2, 44100);
    if (!sentence) {
        return 0;
    }
    require(sentence->channels == 2 && sentence->sampleRate == 44100);
    require(!sentence->samples.empty() && sentence->samples.size() % 2 == 0);
    require(sentence_audio::lengthMs(*sentence) <= sentence_audio::maxLengthMs);
    return 0;
}
