#pragma once
// What one computer tells the others through the synced folder: its submissions and its learner's
// choices, each with an id of its own, so that a file read twice, or a copy of it, adds nothing.
#include "core/record/attempt.hpp"
#include "core/text/text.hpp"
#include "core/text/utf8_text.hpp"

#include <vector>

// A submission as the record keeps it, with its card's texts so that a computer that never met the
// sentence can show it in reviews.
struct SharedAttempt {
    Text id;
    Attempt attempt;
    Utf8Text answer;
    Utf8Text prompt;

    bool operator==(const SharedAttempt&) const = default;
};

// 已掌握, or its undo.
struct MasteryChoice {
    Text id;
    Utf8Text sentence;
    Text at;
    bool mastered = true;

    bool operator==(const MasteryChoice&) const = default;
};

// 我的答案也对, or its withdrawal: `answer` as typed is right for the sentence, or no longer. `attempt`
// names the submission an acceptance regraded ("" when none).
struct AnswerAcceptance {
    Text id;
    Utf8Text sentence;
    Utf8Text answer;
    Text attempt;
    Text at;
    bool accepted = true;

    bool operator==(const AnswerAcceptance&) const = default;
};

// 加入生词本 or its removal.
struct NewWordEvent {
    Text id;
    Utf8Text word;
    Utf8Text sentence;
    Text at;
    bool added = true;

    bool operator==(const NewWordEvent&) const = default;
};

// One file's events, from one computer.
struct EventBatch {
    Text device;
    Utf8Text deviceName;
    // When the file was written, by its computer's clock: the latest file names the computer.
    Text written;
    std::vector<SharedAttempt> attempts;
    std::vector<MasteryChoice> choices;
    std::vector<AnswerAcceptance> acceptances;
    std::vector<NewWordEvent> newWords;

    bool empty() const {
        return attempts.empty() && choices.empty() && acceptances.empty() && newWords.empty();
    }
    bool operator==(const EventBatch&) const = default;
};
