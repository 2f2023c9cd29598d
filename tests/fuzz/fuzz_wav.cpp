// The WAV reader on any bytes: nothing read beyond them, and the sound it finds is whole frames
// that write and read back as themselves.
#include "require.hpp"
#include "wav.hpp"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<wav::Pcm> sound = wav::parse(bytes);
    if (!sound) {
        return 0;
    }
    require(wav::isRiffWave(bytes));
    require(sound->channels >= 1 && sound->sampleRate >= 1);
    require(sound->samples.size() % static_cast<std::size_t>(sound->channels) == 0);
    require(2 * sound->samples.size() <= size);
    // Empty only where a frame or a second of this sound needs more bytes than the header can count.
    const std::string written = wav::encode(sound->samples, sound->sampleRate, sound->channels);
    require(written.empty()
                ? sound->channels > 32767 || 2ull * sound->channels * sound->sampleRate > 0xFFFFFFFF
                : wav::parse(written) == sound);
    return 0;
}
