#pragma once
// Dictation: each question is read aloud as it appears and its prompt kept back until the answer
// is in (or the answer shown), so the learner writes what they hear. It owns whether the prompt of
// the question on screen is kept back; the plays follow the learner's dictation settings.
#include "core/services/services.hpp"
#include "core/settings/preferences_store.hpp"

#include <optional>

class Dictation {
public:
    explicit Dictation(PreferencesStore& preferences);

    bool on() const;
    // Stores the change; the question on screen is then dictated or its prompt given back.
    void switchOn(bool on);

    // What the prompt box shows as a question appears: its prompt, or "（听写）" in its place.
    Text promptShown(const Text& prompt);
    // The prompt kept back, once: the answer is in or shown, or the sentence cannot be heard.
    std::optional<Text> givePromptBack();

    // As the question appears: the settings' plays and pauses.
    SentencePlay firstPlay() const;
    // 朗 读 while dictating: once more.
    static SentencePlay replay() { return {}; }
    // Once, at the slow pace of the settings.
    SentencePlay slowReplay() const;

private:
    PreferencesStore& preferences_;
    std::optional<Text> keptBack_;
};
