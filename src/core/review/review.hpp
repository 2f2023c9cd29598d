#pragma once
// A review: the sentences to go through again, in order, and the one on screen. It shows, checks
// and reads aloud from what the record kept of each, so it works even when the chapter has changed
// or gone.
#include "core/record/card_queue.hpp"

#include <optional>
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
    // The due cards read at a time, as the learner comes to them.
    static constexpr int pageSize = 50;

    // Every card due at `until`, earliest first, read from `queue` a page at a time; nothing when
    // none is due. `queue` must outlive the review.
    static std::optional<Review> ofDueCards(CardQueue& queue, const Text& until);
    // The cards of these sentences, in their order, those never met left out; nothing when none is
    // left.
    static std::optional<Review> ofMistakes(CardQueue& queue, const std::vector<Utf8Text>& sentences);

    Kind kind() const { return kind_; }
    int count() const { return count_; }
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
    Review(Kind kind, int count, CardQueue* queue, Text until);
    void add(const std::vector<Card>& cards);
    // Reads the page after the questions read so far. A page that comes short (another trainer
    // reviewed those cards meanwhile) ends the review there.
    void readPage();

    Kind kind_;
    std::vector<ReviewQuestion> questions_;
    int count_;
    int position_ = 1;
    // Where further pages come from; none for a review read whole.
    CardQueue* queue_;
    Text until_;
    std::optional<QueuePlace> lastRead_;
};
