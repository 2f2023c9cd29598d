#pragma once
// A review: the sentences to go through again, in order, and the one on screen. It shows, checks
// and reads aloud from what the record kept of each, so it works even when the chapter has changed
// or gone.
#include "core/record/learning_record.hpp"

#include <vector>

// One sentence to review, texts as the trainer shows them (GBK).
struct ReviewQuestion {
    Text answer;
    Text prompt;
    // Where the sentence was met.
    Text chapterNo;
    int question = 0;
};

class Review {
public:
    enum class Kind { due, mistakes };

    // `cards` not empty, in the order to review them.
    Review(Kind kind, const std::vector<Card>& cards);

    Kind kind() const { return kind_; }
    int count() const { return static_cast<int>(questions_.size()); }
    // From 1.
    int position() const { return position_; }
    bool atLast() const { return position_ == count(); }
    const ReviewQuestion& current() const { return questions_[static_cast<std::size_t>(position_ - 1)]; }
    // False, staying put, past either end.
    bool next();
    bool previous();

    // "复习 第 i/N 题"
    Text status() const;
    // What the chapter heading says while the review lasts.
    Text heading() const;
    // Where the sentence on screen was met.
    Text origin() const;

private:
    Kind kind_;
    std::vector<ReviewQuestion> questions_;
    int position_ = 1;
};
