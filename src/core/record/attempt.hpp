#pragma once
// One submission as the record keeps it.
#include "core/text/text.hpp"
#include "core/text/utf8_text.hpp"

struct Attempt {
    // ISO 8601, UTC.
    Text at;
    int chapter = 0;
    int question = 0;
    // The sentence as the check compares it: the card it belongs to.
    Utf8Text sentence;
    Utf8Text typed;
    bool correct = false;
    // "typed", "grid", "review", "dictation", or "retype" for the sentence typed once more after a
    // wrong answer to correct it.
    Text mode;
    // From the question appearing to the submission.
    double seconds = 0;
    // The first submission of a visit to the question, which graded the card.
    bool graded = false;
    // The grade it gave (a Rating's number); 0 when it graded nothing or was kept before grades were.
    int rating = 0;

    bool operator==(const Attempt&) const = default;
};
