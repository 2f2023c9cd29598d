/*
 * Walks a review one question at a time. A due review learns its total from countDue and reads
 * cards a page at a time after lastRead_, lowering count_ when a page comes short. A mistakes
 * review reads all its cards at once and keeps no queue. Card texts are converted from UTF-8 to
 * GBK as they are added.
 */
#include "core/review/review.hpp"

#include "core/text/codec.hpp"

#include <algorithm>

Review::Review(Kind kind, int count, CardQueue* queue, Text until)
    : kind_(kind), count_(count), queue_(queue), until_(std::move(until)) {}

std::optional<Review> Review::ofDueCards(CardQueue& queue, const Text& until) {
    Review review(Kind::due, queue.countDue(until), &queue, until);
    // The first page is read here, so a review whose cards vanished between the count and the read
    // yields nothing.
    review.readPage();
    if (review.questions_.empty()) {
        return std::nullopt;
    }
    return review;
}

std::optional<Review> Review::ofMistakes(CardQueue& queue, const std::vector<Utf8Text>& sentences) {
    const std::vector<Card> cards = queue.cards(sentences);
    if (cards.empty()) {
        return std::nullopt;
    }
    Review review(Kind::mistakes, static_cast<int>(cards.size()), nullptr, {});
    review.add(cards);
    return review;
}

void Review::add(const std::vector<Card>& cards) {
    for (const Card& card : cards) {
        questions_.push_back({codec::fromUtf8(card.answer), codec::fromUtf8(card.prompt),
                              text::numberToText(card.chapter), card.question});
    }
    if (!cards.empty()) {
        // The last card's due time and sentence mark where the next page starts.
        lastRead_ = QueuePlace{cards.back().due, cards.back().sentence};
    }
}

void Review::readPage() {
    // Example: with count 120 and 100 read, wanted is min(50, 20) = 20.
    const int wanted = std::min(pageSize, count_ - static_cast<int>(questions_.size()));
    const std::vector<Card> page =
        wanted > 0 ? queue_->dueCards(until_, lastRead_, wanted) : std::vector<Card>();
    add(page);
    // A short page caps count_ at what was read, which ends the review there.
    if (static_cast<int>(page.size()) < wanted) {
        count_ = static_cast<int>(questions_.size());
    }
}

bool Review::next() {
    if (position_ >= count()) {
        return false;
    }
    // At the end of what was read, reading another page may lower count(), hence the second check.
    if (position_ == static_cast<int>(questions_.size())) {
        readPage();
        if (position_ >= count()) {
            return false;
        }
    }
    ++position_;
    return true;
}

bool Review::previous() {
    if (position_ <= 1) {
        return false;
    }
    --position_;
    return true;
}

Text Review::status() const {
    return codec::gbk("复习 第 ") + text::numberToText(position_) + "/" + text::numberToText(count()) +
           codec::gbk(" 题");
}

Text Review::heading() const {
    return codec::gbk(kind_ == Kind::due ? "今日复习，共 " : "错题复习，共 ") + text::numberToText(count()) +
           codec::gbk(" 句");
}

Text Review::origin() const {
    return codec::gbk("本句来自第 ") + current().chapterNo + codec::gbk(" 章第 ") +
           text::numberToText(current().question) + codec::gbk(" 题");
}
