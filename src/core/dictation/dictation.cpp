#include "core/dictation/dictation.hpp"

#include "core/text/codec.hpp"

Dictation::Dictation(PreferencesStore& preferences) : preferences_(preferences) {}

bool Dictation::on() const {
    return preferences_.inEffect().dictation;
}

void Dictation::switchOn(bool on) {
    preferences_.storeDictation(on);
}

Text Dictation::promptShown(const Text& prompt) {
    if (!on()) {
        keptBack_.reset();
        return prompt;
    }
    keptBack_ = prompt;
    return codec::gbk("（听写）");
}

std::optional<Text> Dictation::givePromptBack() {
    return std::exchange(keptBack_, std::nullopt);
}

SentencePlay Dictation::firstPlay() const {
    const DictationPlay& play = preferences_.inEffect().dictationPlay;
    return {play.plays, play.pauseSeconds * 1000, 1.0};
}

SentencePlay Dictation::slowReplay() const {
    return {1, 0, preferences_.inEffect().dictationPlay.slowPace};
}
