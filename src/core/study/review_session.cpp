/*
 * Adapts a Review to the question screen. The two factories return a session only when the
 * record's card queue yields a review, and every question, status, step and closing message is
 * read from the review or moves its position.
 */
#include "core/study/review_session.hpp"

#include "core/text/codec.hpp"

std::unique_ptr<ReviewSession> ReviewSession::dueAt(LearningRecord& record, Instant now) {
    std::optional<Review> due = Review::ofDueCards(record.cardQueue(), isoUtc(now));
    return due ? std::unique_ptr<ReviewSession>(new ReviewSession(std::move(*due))) : nullptr;
}

std::unique_ptr<ReviewSession> ReviewSession::ofMistakes(LearningRecord& record,
                                                         const std::vector<Utf8Text>& sentences) {
    std::optional<Review> mistakes = Review::ofMistakes(record.cardQueue(), sentences);
    return mistakes ? std::unique_ptr<ReviewSession>(new ReviewSession(std::move(*mistakes))) : nullptr;
}

ReviewSession::ReviewSession(Review review) : review_(std::move(review)) {}

std::optional<Topic> ReviewSession::topic() const {
    // The topic names where the review came from and quotes no sentence, so dictation has nothing
    // to hold back.
    return Topic{review_.origin(), {}};
}

Question ReviewSession::question() const {
    const ReviewQuestion& shown = review_.current();
    // Positional fill of Question: the number is the review question's `question`, both reviewing
    // and present are true, and no alternatives are offered.
    return {shown.answer, shown.prompt, shown.chapterNo, shown.question, true, true, {}};
}

Step ReviewSession::next() {
    // A refused step carries a fixed GBK message; a taken one carries the status of the question
    // now on screen.
    if (!review_.next()) {
        return {false, codec::gbk("已经是最后一题，没有下一题")};
    }
    return {true, review_.status()};
}

Step ReviewSession::previous() {
    if (!review_.previous()) {
        return {false, codec::gbk("已经是第一题，没有上一题")};
    }
    return {true, review_.status()};
}

AfterRightAnswer ReviewSession::afterRightAnswer() {
    // Before the last question, the default AfterRightAnswer asks to go on. At the last, the
    // session ends with a message that counts the review's sentences.
    if (!review_.atLast()) {
        return {};
    }
    return {AfterRightAnswer::Next::leave, codec::gbk("复习完成！本次复习 ") +
                                               text::numberToText(review_.count()) +
                                               codec::gbk(" 句，回到刚才学习的章节。")};
}
