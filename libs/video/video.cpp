#include "video.h"

#include "replace_file.hpp"
#include "speakable_text.hpp"

#include <cstring>
#include <flite.h>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <wav.hpp>

extern "C" {
cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_kal16(const char* voxdir);
}

namespace {

struct Voices {
    cst_voice* female = nullptr; // xiaoyan
    cst_voice* male = nullptr;   // xiaoyu, and any name we do not know
    // vixq: a male voice of another speaker and kind (diphones). The Scottish cmu_us_awb was the
    // first choice, but a recogniser misheard 15-18 % of its words on lesson sentences, this one 9 %.
    cst_voice* other = nullptr;
    bool ready() const { return female != nullptr && male != nullptr && other != nullptr; }
};

const Voices& voices() {
    static const Voices registered = [] {
        flite_init();
        Voices v;
        v.female = register_cmu_us_slt(nullptr);
        v.male = register_cmu_us_rms(nullptr);
        v.other = register_cmu_us_kal16(nullptr);
        return v;
    }();
    return registered;
}

bool sameName(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(*a) != lower(*b))
            return false;
    }
    return *a == *b;
}

cst_voice* voiceNamed(const char* name) {
    const Voices& v = voices();
    if (sameName(name, "xiaoyan"))
        return v.female;
    if (sameName(name, "vixq"))
        return v.other;
    return v.male;
}

struct WaveDeleter {
    void operator()(cst_wave* w) const { delete_wave(w); }
};

} // namespace

extern "C" int SetInitialization(void) {
    return voices().ready() ? 1 : 0;
}

extern "C" int StartSynthesis(const char* text, const char* wavPath, const char* engine, const char* voice) {
    if (text == nullptr || wavPath == nullptr || engine == nullptr || voice == nullptr)
        return 0;
    // Cheap refusals first: a rendering takes tens of milliseconds.
    if (!voices().ready() || !video::folderCanHold(wavPath))
        return 0;
    const auto utf8 = video::gbkToUtf8(text);
    if (!utf8)
        return 0;
    const std::string speakable = video::speakableAscii(*utf8);
    if (!video::hasSomethingToSay(speakable))
        return 0;
    const std::unique_ptr<cst_wave, WaveDeleter> wave(
        flite_text_to_wave(speakable.c_str(), voiceNamed(voice)));
    if (!wave || wave->num_samples <= 0 || wave->num_channels <= 0 || wave->sample_rate <= 0)
        return 0;
    const std::string bytes = wav::encode(
        std::span(wave->samples, static_cast<std::size_t>(wave->num_samples) * wave->num_channels),
        wave->sample_rate, wave->num_channels);
    if (bytes.empty())
        return 0;
    return video::replaceFile(wavPath, bytes) ? 1 : 0;
}
