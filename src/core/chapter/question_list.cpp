/*
 * Wraps a question's number between two GBK pieces converted only on first use.
 */
#include "core/chapter/question_list.hpp"

#include "core/text/codec.hpp"

Text questionListItem(int number) {
    static const Text before = codec::gbk("第 ");
    static const Text after = codec::gbk(" 题");
    return before + text::numberToText(number) + after;
}
