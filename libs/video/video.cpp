#include "video.h"

#include "replace_file.hpp"
#include "speakable_text.hpp"

#include <algorithm>
#include <cmath>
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
}

namespace {

// How a voice departs from its speaker's own way of speaking; zeros keep the speaker's.
struct Delivery {
    float pitchMeanHz = 0;
    float pitchRangeHz = 0;
    float durationStretch = 0;
};

struct Voice {
    cst_voice* speaker = nullptr;
    Delivery delivery;
};

struct Voices {
    Voice female; // xiaoyan
    Voice male;   // xiaoyu, and any name we do not know
    // vixq, the personal engine's female voice. Debian has no second female speaker, so it is the
    // same one, higher and slower. Registering a speaker again returns the same object, so the
    // difference goes on each utterance, never on the shared voice.
    Voice personal;
    bool ready() const {
        return female.speaker != nullptr && male.speaker != nullptr && personal.speaker != nullptr;
    }
};

const Voices& voices() {
    static const Voices registered = [] {
        flite_init();
        Voices v;
        v.female.speaker = register_cmu_us_slt(nullptr);
        v.male.speaker = register_cmu_us_rms(nullptr);
        v.personal.speaker = v.female.speaker;
        // 20 % above the speaker's own 172 Hz (range 27 Hz) and 8 % slower: told apart at once and
        // easy to follow. Slower still, a recogniser began to mishear more of its words.
        v.personal.delivery = {.pitchMeanHz = 206, .pitchRangeHz = 31, .durationStretch = 1.08f};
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

const Voice& voiceNamed(const char* name) {
    const Voices& v = voices();
    if (sameName(name, "xiaoyan"))
        return v.female;
    if (sameName(name, "vixq"))
        return v.personal;
    return v.male;
}

struct UtteranceDeleter {
    void operator()(cst_utterance* u) const { delete_utterance(u); }
};
using Utterance = std::unique_ptr<cst_utterance, UtteranceDeleter>;

// The utterance owns its wave.
Utterance synthesise(const std::string& text, const Voice& voice, double pace) {
    Utterance u(new_utterance());
    utt_set_input_text(u.get(), text.c_str());
    utt_init(u.get(), voice.speaker);
    const Delivery& d = voice.delivery;
    if (d.pitchMeanHz > 0)
        feat_set_float(u->features, "int_f0_target_mean", d.pitchMeanHz);
    if (d.pitchRangeHz > 0)
        feat_set_float(u->features, "int_f0_target_stddev", d.pitchRangeHz);
    // The speaker's own stretch comes from the voice, which the utterance sees through its features.
    const float stretch =
        d.durationStretch > 0 ? d.durationStretch : get_param_float(u->features, "duration_stretch", 1.0f);
    if (d.durationStretch > 0 || pace != 1.0)
        feat_set_float(u->features, "duration_stretch", static_cast<float>(stretch / pace));
    // Flite ends the process when asked for a wave an utterance does not have.
    if (utt_synth(u.get()) == nullptr || !feat_present(u->features, "wave"))
        return nullptr;
    return u;
}

int synthesiseToFile(const char* text, const char* wavPath, const char* engine, const char* voice,
                     double pace) {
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
    const Utterance utterance = synthesise(speakable, voiceNamed(voice), pace);
    const cst_wave* wave = utterance ? utt_wave(utterance.get()) : nullptr;
    if (wave == nullptr || wave->num_samples <= 0 || wave->num_channels <= 0 || wave->sample_rate <= 0)
        return 0;
    const std::string bytes = wav::encode(
        std::span(wave->samples, static_cast<std::size_t>(wave->num_samples) * wave->num_channels),
        wave->sample_rate, wave->num_channels);
    if (bytes.empty())
        return 0;
    return video::replaceFile(wavPath, bytes) ? 1 : 0;
}

} // namespace

extern "C" int SetInitialization(void) {
    return voices().ready() ? 1 : 0;
}

extern "C" int StartSynthesis(const char* text, const char* wavPath, const char* engine, const char* voice) {
    return synthesiseToFile(text, wavPath, engine, voice, 1.0);
}

extern "C" int StartSynthesisAtPace(const char* text, const char* wavPath, const char* engine,
                                    const char* voice, double pace) {
    // Slower than half speed the words fall apart; this is for following along, not for speeding up.
    return synthesiseToFile(text, wavPath, engine, voice,
                            std::isnan(pace) ? 1.0 : std::clamp(pace, 0.5, 1.0));
}
