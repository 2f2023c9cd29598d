#pragma once
// A way of studying: where the questions come from and in which order. The question screen shows
// whatever question the source on screen gives; a new way of studying is a new source.
#include "core/study/question.hpp"

#include <optional>

class QuestionSource {
public:
    virtual ~QuestionSource() = default;

    // What the chapter heading line says while this source is on screen.
    virtual Text heading() const = 0;
    // Nothing while there is nothing to name: the topic line keeps what it showed.
    virtual std::optional<Topic> topic() const = 0;
    // The status of the question on screen when the source comes back to the screen.
    virtual Text status() const = 0;
    virtual Question question() const = 0;

    virtual Step next() = 0;
    virtual Step previous() = 0;
    // Called once the right answer to the question on screen is kept.
    virtual AfterRightAnswer afterRightAnswer() = 0;
};
