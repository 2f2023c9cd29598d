#pragma once
// The learner's own answers kept as right for a sentence ("我的答案也对"): each acceptance and each
// withdrawal is an event of its own, so that it travels to the learner's other computers; the
// submission accepted is regraded right and its card recomputed, and withdrawn it is wrong again.
#include "core/text/text.hpp"
#include "core/text/utf8_text.hpp"

#include <vector>

struct AcceptedAnswer {
    // The card's key.
    Utf8Text sentence;
    // As the learner typed it.
    Utf8Text answer;
    // When it was accepted, ISO 8601 UTC.
    Text at;
    Utf8Text prompt;
    // The sentence as the chapter writes it.
    Utf8Text expected;

    bool operator==(const AcceptedAnswer&) const = default;
};

class AcceptedAnswers {
public:
    virtual ~AcceptedAnswers() = default;
    // The answers right for the sentence besides its own, as typed.
    virtual std::vector<Utf8Text> acceptedFor(const Utf8Text& sentence) = 0;
    // Every answer accepted and not withdrawn, latest first.
    virtual std::vector<AcceptedAnswer> all() = 0;
    // From `at` on, `answer` is right for the sentence, and its latest wrong submission typed so is
    // regraded right at the first try. All of it or nothing; false when it could not be kept.
    virtual bool accept(const Utf8Text& sentence, const Utf8Text& answer, const Text& at) = 0;
    // The answer is no longer right, and the submissions regraded for it are wrong again.
    virtual bool withdraw(const Utf8Text& sentence, const Utf8Text& answer, const Text& at) = 0;
};
