#include "core/record/chapter_summary.hpp"

#include "core/text/codec.hpp"

#include <algorithm>
#include <set>

bool inMistakesBook(const std::vector<Attempt>& graded) {
    const auto lastWrong =
        std::find_if(graded.rbegin(), graded.rend(), [](const Attempt& attempt) { return !attempt.correct; });
    if (lastWrong == graded.rend()) {
        return false;
    }
    std::set<Text> rightDays;
    for (auto later = graded.rbegin(); later != lastWrong; ++later) {
        rightDays.insert(later->at.substr(0, 10));
    }
    return rightDays.size() < 2;
}

Text summaryLine(const ChapterSummary& summary) {
    const int percent =
        summary.questions > 0 ? (summary.firstTry * 200 + summary.questions) / (2 * summary.questions) : 0;
    return codec::gbk("本章 ") + text::numberToText(summary.questions) + codec::gbk(" 题，一次答对 ") +
           text::numberToText(summary.firstTry) + codec::gbk(" 题（") + text::numberToText(percent) +
           codec::gbk("%），") + text::numberToText(summary.inMistakesBook) + codec::gbk(" 题记入错题本");
}
