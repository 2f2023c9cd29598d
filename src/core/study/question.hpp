#pragma once
// What a way of studying hands the question screen, and what it answers the learner's steps with.
#include "core/text/text.hpp"

#include <vector>

// The question on screen, texts as the trainer shows them (GBK).
struct Question {
    Text answer;
    Text prompt;
    // Where the sentence was met: its recording is found by these.
    Text chapterNo;
    int number = 0;
    // Met again in a review rather than in its chapter.
    bool reviewing = false;
    // False when nothing can be shown at this place: the texts are empty, nothing is recorded.
    bool present = false;
    // Other answers accepted besides `answer`.
    std::vector<Text> alternatives;
};

// What the topic line says of a way of studying: `text`, then the sentence it quotes, if any, which
// dictation must not give away before it is heard.
struct Topic {
    Text text;
    Text quote;
};

// A step to the next or the previous question: taken, with the status of the question stepped to,
// or refused, with the status saying why.
struct Step {
    bool moved = false;
    Text status;
};

// What a right answer leads to.
struct AfterRightAnswer {
    enum class Next {
        // The learner is asked whether to go on to the next question.
        askToGoOn,
        // The message is said and the question stays.
        stay,
        // The message is said and this way of studying ends.
        leave,
    };
    Next next = Next::askToGoOn;
    Text message;
};
