#include "core/review/review.hpp"

#include "core/text/codec.hpp"

Review::Review(Kind kind, const std::vector<Card>& cards) : kind_(kind) {
    for (const Card& card : cards) {
        questions_.push_back({codec::gbk(card.answer), codec::gbk(card.prompt),
                              text::numberToText(card.chapter), card.question});
    }
}

bool Review::next() {
    if (position_ >= count()) {
        return false;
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
