#pragma once
// The new-words book: words the learner keeps to learn, each with the sentence it was met in. Each
// addition and removal is an event of its own, so that it travels to the learner's other computers;
// a word is in the book while its latest event (by time, then id) is an addition.
#include "core/text/text.hpp"
#include "core/text/utf8_text.hpp"

#include <vector>

struct NewWord {
    Utf8Text word;
    // The sentence it was met in, as the chapter writes it.
    Utf8Text sentence;
    // When it was added, ISO 8601 UTC.
    Text at;

    bool operator==(const NewWord&) const = default;
};

class NewWords {
public:
    virtual ~NewWords() = default;
    // Latest added first.
    virtual std::vector<NewWord> words() = 0;
    // Adds the word (again, with this sentence, if it is there); false when it could not be kept.
    virtual bool add(const NewWord& word) = 0;
    // Takes the word out at `at`; false when it could not be kept.
    virtual bool remove(const Utf8Text& word, const Text& at) = 0;
};
