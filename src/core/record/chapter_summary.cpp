/*
 * Builds the summary line from the counts and a rounded percentage.
 */
#include "core/record/chapter_summary.hpp"

#include "core/text/codec.hpp"

Text summaryLine(const ChapterSummary& summary) {
    // Gives the nearest whole percent, with halves rounded up: 1 of 8 gives 208/16 = 13, and none
    // practised gives 0.
    const int percent =
        summary.practised > 0 ? (summary.firstTry * 200 + summary.practised) / (2 * summary.practised) : 0;
    return codec::gbk("本章 ") + text::numberToText(summary.questions) + codec::gbk(" 题，练习 ") +
           text::numberToText(summary.practised) + codec::gbk(" 题，一次答对 ") +
           text::numberToText(summary.firstTry) + codec::gbk(" 题（") + text::numberToText(percent) +
           codec::gbk("%），") + text::numberToText(summary.inMistakesBook) + codec::gbk(" 题记入错题本");
}
