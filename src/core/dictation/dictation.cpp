/*
 * Chooses read or dictated presentation from the stored dictation setting, building play plans
 * from the settings in effect at each call.
 */
#include "core/dictation/dictation.hpp"

#include "core/text/codec.hpp"

std::optional<Text> DictatedPresentation::standIn() const {
    return codec::gbk("（听写）");
}

std::optional<Text> DictatedPresentation::wordGridRefusal() const {
    // The words would give the sentence away.
    return codec::gbk("听写时不显示单词点阵");
}

std::optional<SentencePlay> DictatedPresentation::playOnShow() const {
    const DictationPlay& play = preferences_.inEffect().dictationPlay;
    // Seconds become milliseconds (a 2 second pause gives 2000), played at pace 1.0.
    return SentencePlay{play.plays, play.pauseSeconds * 1000, 1.0};
}

Dictation::Dictation(PreferencesStore& preferences) : preferences_(preferences), dictated_(preferences) {}

bool Dictation::on() const {
    return preferences_.inEffect().dictation;
}

void Dictation::switchOn(bool on) {
    preferences_.store(Setting::dictation, on);
}

const Presentation& Dictation::presentation() const {
    // The cast gives both branches one type, so the conditional yields a reference to the shared
    // base.
    return on() ? static_cast<const Presentation&>(dictated_) : read_;
}

SentencePlay Dictation::slowReplay() const {
    return {1, 0, preferences_.inEffect().dictationPlay.slowPace};
}
