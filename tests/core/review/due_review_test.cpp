// A review of the cards due reads them a page at a time, as the learner comes to them, and still
// counts every one of them and steps through them all, to the last and back.
#include "core/review/review.hpp"
#include "core/text/codec.hpp"
#include "support/memory_record.hpp"

#include <gtest/gtest.h>

namespace {

const Text until = "2026-12-12T08:00:00.000Z";

// Card `question` of chapter 1; a third of them due at the same moment, which the pages part by
// sentence.
Card dueCard(int question, const Text& due) {
    Card card;
    card.sentence = Utf8Text("sentence" + std::to_string(question) + ".");
    card.answer = Utf8Text("Sentence " + std::to_string(question) + ".");
    card.prompt = Utf8Text("句子。");
    card.chapter = 1;
    card.question = question;
    card.due = due;
    return card;
}

class DueReviewTest : public ::testing::Test {
protected:
    // `count` cards due by `until`, and one due after it.
    void putDue(int count) {
        for (int question = 1; question <= count; ++question) {
            const Text due = question % 3 == 0 ? "2026-12-12T07:00:00.000Z"
                                               : "2026-12-1" + std::to_string(question % 2) + "T0" +
                                                     std::to_string(question % 7) + ":00:00.000Z";
            ASSERT_TRUE(record.put(dueCard(question, due)));
        }
        ASSERT_TRUE(record.put(dueCard(count + 1, "2026-12-12T08:00:00.001Z")));
    }
    // The questions in the queue's order, read at once.
    std::vector<int> dueInOrder() {
        std::vector<int> questions;
        for (const Card& card : record.cardQueue().dueCards(until, std::nullopt, 100000)) {
            questions.push_back(card.question);
        }
        return questions;
    }
    MemoryRecord record;
};

TEST_F(DueReviewTest, StepsThroughEveryDueCardAcrossItsPagesAndBack) {
    const int due = 2 * Review::pageSize + 3;
    putDue(due);
    std::optional<Review> review = Review::ofDueCards(record.cardQueue(), until);
    ASSERT_TRUE(review);
    EXPECT_EQ(review->kind(), Review::Kind::due);
    EXPECT_EQ(review->count(), due);
    EXPECT_EQ(review->status(), codec::gbk("复习 第 1/" + std::to_string(due) + " 题"));
    EXPECT_EQ(review->heading(), codec::gbk("今日复习，共 " + std::to_string(due) + " 句"));

    std::vector<int> forth{review->current().question};
    while (review->next()) {
        forth.push_back(review->current().question);
    }
    EXPECT_EQ(forth, dueInOrder()) << "each once, in order";
    EXPECT_TRUE(review->atLast());
    EXPECT_EQ(review->status(),
              codec::gbk("复习 第 " + std::to_string(due) + "/" + std::to_string(due) + " 题"));
    EXPECT_EQ(review->current().answer, "Sentence " + std::to_string(forth.back()) + ".");

    std::vector<int> back{review->current().question};
    while (review->previous()) {
        back.push_back(review->current().question);
    }
    EXPECT_EQ(std::vector<int>(back.rbegin(), back.rend()), forth);
    EXPECT_EQ(review->position(), 1);
}

TEST_F(DueReviewTest, CardsReviewedElsewhereMeanwhileEndTheReviewWhereTheyWere) {
    putDue(Review::pageSize + 5);
    std::optional<Review> review = Review::ofDueCards(record.cardQueue(), until);
    ASSERT_TRUE(review);
    EXPECT_EQ(review->count(), Review::pageSize + 5);
    // Another trainer reviews every card of the next page: none is due any more.
    const std::vector<int> order = dueInOrder();
    for (std::size_t i = Review::pageSize; i < order.size(); ++i) {
        ASSERT_TRUE(record.put(dueCard(order[i], "2026-12-20T08:00:00.000Z")));
    }
    while (review->next()) {
    }
    EXPECT_EQ(review->position(), Review::pageSize);
    EXPECT_EQ(review->count(), Review::pageSize);
    EXPECT_TRUE(review->atLast());
}

TEST_F(DueReviewTest, NothingDueIsNoReview) {
    ASSERT_TRUE(record.put(dueCard(1, "2026-12-12T08:00:00.001Z")));
    EXPECT_FALSE(Review::ofDueCards(record.cardQueue(), until));
}

} // namespace
