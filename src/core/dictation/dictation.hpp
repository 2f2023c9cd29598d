#pragma once
// Dictation: whether the questions are dictated rather than read, stored with the learner's
// settings, and so how each question is presented.
#include "core/dictation/presentation.hpp"

class Dictation {
public:
    explicit Dictation(PreferencesStore& preferences);

    bool on() const;
    // Stores the change; it holds from the next presentation on.
    void switchOn(bool on);
    // The one place that decides how questions are presented.
    const Presentation& presentation() const;
    // Once, at the slow pace of the settings.
    SentencePlay slowReplay() const;

private:
    PreferencesStore& preferences_;
    ReadPresentation read_;
    DictatedPresentation dictated_;
};
