#include "core/text/codec.hpp"
#include "core/trainer/trainer.hpp"

#include <algorithm>

namespace {

Text lastCharacter(const Text& s) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); i += text::charLength(s, i)) {
        start = i;
    }
    return s.substr(start);
}

} // namespace

void Trainer::fillWordGrid(const Text& sentence, FillMode mode) {
    AppState& s = state_;
    if (mode == FillMode::normal) {
        view_.setAnswerText("");
    }
    revealAnswer(false);
    const std::vector<Text> words = text::split(text::trim(sentence), " ");
    const Text answerSoFar = mode == FillMode::restore ? view_.answerText() : Text();
    // Words past the last slot have no place on the grid; the learner types them.
    for (std::size_t i = 0; i < s.wordSlots.size(); ++i) {
        const bool shown =
            i < words.size() && !(mode == FillMode::restore && text::find(answerSoFar, words[i]).has_value());
        s.wordSlots[i] = shown ? words[i] : Text();
        view_.setWordSlot(static_cast<int>(i) + 1, s.wordSlots[i]);
    }
}

void Trainer::takeWord(int slot) {
    if (slot < 1 || slot > wordSlotCount) {
        return;
    }
    Text& word = state_.wordSlots[static_cast<std::size_t>(slot - 1)];
    const Text last = text::toHalfWidth(lastCharacter(word));
    view_.appendToAnswer((last == "," || last == ".") ? word : word + " ");
    word.clear();
    view_.setWordSlot(slot, word);
}

void Trainer::restoreWordGrid() {
    fillWordGrid(currentAnswer(), FillMode::restore);
}

void Trainer::toggleWordGrid() {
    state_.wordGridHidden = !state_.wordGridHidden;
    view_.showWordGrid(!state_.wordGridHidden);
}
