#include "core/answering/word_grid.hpp"

#include <utility>

namespace {

Text lastCharacter(const Text& s) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); i += text::charLength(s, i)) {
        start = i;
    }
    return s.substr(start);
}

std::vector<Text> wordsOf(const Text& sentence) {
    return text::split(text::trim(sentence), " ");
}

} // namespace

void WordGrid::fill(const Text& sentence) {
    restore(sentence, Text());
}

void WordGrid::restore(const Text& sentence, const Text& answerSoFar) {
    const std::vector<Text> words = wordsOf(sentence);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const bool shown = i < words.size() && (answerSoFar.empty() || !text::find(answerSoFar, words[i]));
        slots_[i] = shown ? words[i] : Text();
    }
}

std::optional<Text> WordGrid::take(int slot) {
    if (slot < 1 || slot > wordSlotCount) {
        return std::nullopt;
    }
    Text word = std::exchange(slots_[static_cast<std::size_t>(slot - 1)], Text());
    const Text last = text::toHalfWidth(lastCharacter(word));
    return (last == "," || last == ".") ? word : word + " ";
}
