#include "core/study/review_session.hpp"

#include "core/text/codec.hpp"

std::unique_ptr<ReviewSession> ReviewSession::dueAt(LearningRecord& record, Instant now) {
    const std::vector<Card> due = record.dueCards(isoUtc(now));
    return due.empty() ? nullptr : std::unique_ptr<ReviewSession>(new ReviewSession(Review::Kind::due, due));
}

std::unique_ptr<ReviewSession> ReviewSession::ofMistakes(LearningRecord& record,
                                                         const std::vector<Text>& sentences) {
    const std::vector<Card> cards = record.cards(sentences);
    return cards.empty() ? nullptr
                         : std::unique_ptr<ReviewSession>(new ReviewSession(Review::Kind::mistakes, cards));
}

ReviewSession::ReviewSession(Review::Kind kind, const std::vector<Card>& cards) : review_(kind, cards) {}

std::optional<Topic> ReviewSession::topic() const {
    return Topic{review_.origin(), {}};
}

Question ReviewSession::question() const {
    const ReviewQuestion& shown = review_.current();
    return {shown.answer, shown.prompt, shown.chapterNo, shown.question, true, true};
}

Step ReviewSession::next() {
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
    if (!review_.atLast()) {
        return {};
    }
    return {AfterRightAnswer::Next::leave, codec::gbk("复习完成！本次复习 ") +
                                               text::numberToText(review_.count()) +
                                               codec::gbk(" 句，回到刚才学习的章节。")};
}
