#include "platform/sound/sound_decoding.hpp"

#include "platform/sound/sound_formats.hpp"

#include <SDL.h>
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mpg123.h>
#include <string_view>
#include <vector>

namespace sound_decoding {

namespace {

struct Mpg123Delete {
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};

long long lengthMs(const wav::Pcm& sound) {
    if (sound.channels <= 0 || sound.sampleRate <= 0) {
        return 0;
    }
    return static_cast<long long>(sound.samples.size() / static_cast<std::size_t>(sound.channels)) * 1000 /
           sound.sampleRate;
}

// All of `sound` converted at once into 16-bit samples; SDL's audio streams would hold back the
// resampler's last few milliseconds.
std::optional<wav::Pcm> convertedWhole(const void* sound, std::size_t bytes, SDL_AudioFormat format,
                                       int channels, int sampleRate, int toChannels, int toSampleRate) {
    constexpr int maxChannels = 255;
    if (channels <= 0 || channels > maxChannels || toChannels <= 0 || toChannels > maxChannels) {
        return std::nullopt;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), sampleRate, AUDIO_S16SYS,
                          static_cast<Uint8>(toChannels), toSampleRate) < 0) {
        return std::nullopt;
    }
    if (bytes == 0) {
        return wav::Pcm{toSampleRate, toChannels, {}};
    }
    const auto growth = static_cast<std::size_t>(std::max(cvt.len_mult, 1));
    if (bytes > static_cast<std::size_t>(INT_MAX) / growth) {
        return std::nullopt;
    }
    std::vector<Uint8> buffer(bytes * growth);
    std::memcpy(buffer.data(), sound, bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        return std::nullopt;
    }
    const std::size_t converted = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
    // Whole frames only.
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(toChannels);
    wav::Pcm out{toSampleRate, toChannels,
                 std::vector<std::int16_t>(converted / frameBytes * static_cast<std::size_t>(toChannels))};
    if (!out.samples.empty()) {
        std::memcpy(out.samples.data(), buffer.data(), out.samples.size() * sizeof(std::int16_t));
    }
    return out;
}

// Whether every chunk of a RIFF file lies within it.
bool chunksFit(std::string_view riff) {
    constexpr std::size_t riffHeader = 12;
    constexpr std::size_t chunkHeader = 8;
    std::size_t at = riffHeader;
    while (at + chunkHeader <= riff.size()) {
        std::uint32_t size = 0;
        for (int i = 3; i >= 0; --i) {
            size = size << 8 | static_cast<std::uint8_t>(riff[at + 4 + static_cast<std::size_t>(i)]);
        }
        if (size > riff.size() - at - chunkHeader) {
            return false;
        }
        // A chunk of odd size is followed by a pad byte.
        at += chunkHeader + size + (size & 1);
    }
    return true;
}

std::optional<wav::Pcm> decodedWav(std::span<const std::uint8_t> file) {
    const std::string_view riff(reinterpret_cast<const char*>(file.data()), file.size());
    // 16-bit PCM, what the synthesis writes and most recordings are, by our own reader.
    if (std::optional<wav::Pcm> pcm = wav::parse(riff)) {
        return pcm;
    }
    // SDL reads the other encodings, but first allocates whatever size a chunk claims.
    if (!chunksFit(riff)) {
        return std::nullopt;
    }
    SDL_AudioSpec spec{};
    Uint8* sound = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &spec, &sound,
                       &bytes) == nullptr) {
        return std::nullopt;
    }
    // In whatever encoding the file has, but still at its own rate and channels.
    std::optional<wav::Pcm> pcm =
        convertedWhole(sound, bytes, spec.format, spec.channels, spec.freq, spec.channels, spec.freq);
    SDL_FreeWAV(sound);
    return pcm;
}

std::optional<wav::Pcm> decodedMp3(std::span<const std::uint8_t> file, long long maxMs) {
    // Needed by versions before 1.27, harmless after.
    [[maybe_unused]] static const int initialised = mpg123_init();
    const std::unique_ptr<mpg123_handle, Mpg123Delete> mp3(mpg123_new(nullptr, nullptr));
    if (!mp3) {
        return std::nullopt;
    }
    mpg123_param(mp3.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // 16-bit samples at the stream's own rate, mono or stereo as it is.
    mpg123_format_none(mp3.get());
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) {
        mpg123_format(mp3.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open_feed(mp3.get()) != MPG123_OK ||
        mpg123_feed(mp3.get(), file.data(), file.size()) != MPG123_OK) {
        return std::nullopt;
    }
    wav::Pcm pcm;
    std::vector<std::int16_t> buffer(16384);
    for (;;) {
        std::size_t bytes = 0;
        const int status =
            mpg123_read(mp3.get(), buffer.data(), buffer.size() * sizeof(std::int16_t), &bytes);
        if (status == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(mp3.get(), &rate, &channels, &encoding);
            // A stream that changes its rate midway is a joined one; its first part is the sentence.
            if (!pcm.samples.empty() && (rate != pcm.sampleRate || channels != pcm.channels)) {
                break;
            }
            pcm.sampleRate = static_cast<int>(rate);
            pcm.channels = channels;
        }
        pcm.samples.insert(pcm.samples.end(), buffer.begin(),
                           buffer.begin() + static_cast<std::ptrdiff_t>(bytes / sizeof(std::int16_t)));
        // Small frames decode to fifty times their size; a file of them need not fill the memory.
        if (pcm.channels > 0 && lengthMs(pcm) > maxMs) {
            return std::nullopt;
        }
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
            break; // the end of the data, or damage beyond which nothing decodes
        }
    }
    if (pcm.channels <= 0 || pcm.sampleRate <= 0 || pcm.samples.empty()) {
        return std::nullopt;
    }
    pcm.samples.resize(pcm.samples.size() / static_cast<std::size_t>(pcm.channels) *
                       static_cast<std::size_t>(pcm.channels));
    return pcm;
}

} // namespace

std::optional<wav::Pcm> decoded(std::span<const std::uint8_t> file, long long maxMs) {
    std::optional<wav::Pcm> sound;
    if (wav::isRiffWave(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()))) {
        sound = decodedWav(file);
    } else if (sound_formats::isMp3(file)) { // the decoder would find frames in almost anything
        sound = decodedMp3(file, maxMs);
    }
    if (!sound || lengthMs(*sound) > maxMs) {
        return std::nullopt;
    }
    return sound;
}

std::optional<wav::Pcm> converted(const wav::Pcm& sound, int channels, int sampleRate) {
    if (sound.channels == channels && sound.sampleRate == sampleRate) {
        return sound;
    }
    return convertedWhole(sound.samples.data(), sound.samples.size() * sizeof(std::int16_t), AUDIO_S16SYS,
                          sound.channels, sound.sampleRate, channels, sampleRate);
}

} // namespace sound_decoding
