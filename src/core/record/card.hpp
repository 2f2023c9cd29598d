#pragma once
// A sentence met, with its review schedule.
#include "core/text/text.hpp"
#include "core/text/utf8_text.hpp"

// Times ISO 8601 UTC.
struct Card {
    Utf8Text sentence;
    Utf8Text answer;
    Utf8Text prompt;
    int chapter = 0;
    int question = 0;
    Text due;
    double stability = 0;
    double difficulty = 0;
    int state = 0;
    int reps = 0;
    int lapses = 0;
    Text lastReview;
    // What the scheduler needs besides: the learning step the card is at, and the days between its
    // last two reviews and from the last one to `due`.
    int learningStep = 0;
    int elapsedDays = 0;
    int scheduledDays = 0;

    bool operator==(const Card&) const = default;
};
