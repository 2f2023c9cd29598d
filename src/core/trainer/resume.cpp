/*
 * Resumes at the stored question number and marks the position resumed, so that leaving stores the
 * index again. Topic 1 loads and shows the first pair; any other number requests pairs until that
 * many have loaded or the chapter runs out.
 */
#include "core/text/codec.hpp"
#include "core/trainer/trainer.hpp"

#include <algorithm>
#include <cmath>

void Trainer::resumeStoredPosition() {
    AppState& s = state_;
    view_.setStatus(codec::gbk("正在获取题目和答案…"));
    view_.setAnswerFonts({codec::gbk("微软雅黑"), 23, true, false, true, false});
    s.positionResumed = true;

    const double topic = text::toNumber(s.resumeTopic);
    if (std::abs(topic - 1) <= 1e-7) {
        loadNextPair();
        showQuestion();
        view_.setStatus(questionOnScreen() ? codec::gbk("已获取题目") : positionStatus(Text()));
        return;
    }
    for (double count = 0; count - topic < -1e-7; ++count) {
        if (requestNextPair() == PairRequest::exhausted) {
            break;
        }
    }
    // A stored number that names no loaded question shows the nearest one that loaded.
    const int stored = text::realToInteger(topic);
    if (stored < 1 && loadedCount() == 0) {
        loadNextPair();
    }
    // Stored 7 with 4 loaded gives 4, and the status then names 4 rather than the stored text.
    s.currentIndex = std::clamp(stored, std::min(1, loadedCount()), loadedCount());
    showQuestion(s.currentIndex);
    const Text shown = s.currentIndex == stored ? s.resumeTopic : text::numberToText(s.currentIndex);
    view_.setStatus(positionStatus(shown));
}
