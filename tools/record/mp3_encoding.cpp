#include "mp3_encoding.hpp"

#include <algorithm>
#include <cstdarg>
#include <lame/lame.h>
#include <memory>

namespace record {

namespace {

struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

// LAME would print its notes on the terminal, across the progress bar.
void quiet(const char*, va_list) {}

// Clear speech at a few kilobytes a second; every decoder plays constant-rate MPEG audio.
constexpr int kilobitsPerSecond = 48;
// 0 best and slowest, 9 worst: 7 halves the encoding time of 5 (4 ms for 3 s of speech) with
// no difference to hear in a synthetic voice at this rate.
constexpr int algorithmQuality = 7;

} // namespace

bool encodableAsMp3(const wav::Pcm& speech) {
    return speech.channels >= 1 && speech.channels <= 2 && speech.sampleRate >= 8000 &&
           speech.sampleRate <= 48000;
}

std::string encodeMp3(const wav::Pcm& speech) {
    if (!encodableAsMp3(speech) || speech.samples.empty()) {
        return {};
    }
    const int channels = speech.channels;
    const std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) {
        return {};
    }
    lame_set_errorf(lame.get(), quiet);
    lame_set_debugf(lame.get(), quiet);
    lame_set_msgf(lame.get(), quiet);
    lame_set_num_channels(lame.get(), channels);
    lame_set_in_samplerate(lame.get(), speech.sampleRate);
    lame_set_out_samplerate(lame.get(), speech.sampleRate);
    lame_set_mode(lame.get(), channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame.get(), kilobitsPerSecond);
    lame_set_quality(lame.get(), algorithmQuality);
    // The tag frame would have to be patched in afterwards; a constant rate needs none.
    lame_set_bWriteVbrTag(lame.get(), 0);
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) {
        return {};
    }
    const std::size_t frames = speech.samples.size() / static_cast<std::size_t>(channels);
    // LAME's own bound for its output buffer, plus room for the flush.
    std::string out(frames + frames / 4 + 7200 + 7200, '\0');
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    const int room = static_cast<int>(out.size());
    // One call per chunk keeps the counts within int.
    constexpr std::size_t chunk = 1 << 20;
    int written = 0;
    for (std::size_t start = 0; start < frames; start += chunk) {
        const int n = static_cast<int>(std::min(chunk, frames - start));
        short* pcm = const_cast<short*>(speech.samples.data() + start * static_cast<std::size_t>(channels));
        const int got =
            channels == 1
                ? lame_encode_buffer(lame.get(), pcm, nullptr, n, buffer + written, room - written)
                : lame_encode_buffer_interleaved(lame.get(), pcm, n, buffer + written, room - written);
        if (got < 0) {
            return {};
        }
        written += got;
    }
    const int flushed = lame_encode_flush(lame.get(), buffer + written, room - written);
    if (flushed < 0) {
        return {};
    }
    written += flushed;
    out.resize(static_cast<std::size_t>(written));
    return out;
}

} // namespace record
