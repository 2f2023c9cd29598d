/*
 * Lays a sentence's words out over the button slots and hands a slot's word back for the answer.
 * fill fixes the word-to-slot mapping, shuffled or not. restore then refills the slots through
 * that mapping, leaving out words already found in the answer.
 */
#include "core/answering/word_grid.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

Text lastCharacter(const Text& s) {
    std::size_t start = 0;
    // Steps by whole characters, so a last character of several units comes back entire; an empty
    // text gives an empty one.
    for (std::size_t i = 0; i < s.size(); i += text::charLength(s, i)) {
        start = i;
    }
    return s.substr(start);
}

std::vector<Text> wordsOf(const Text& sentence) {
    return text::split(text::trim(sentence), " ");
}

} // namespace

std::array<std::size_t, wordSlotCount> WordGrid::fixedPlaces() {
    std::array<std::size_t, wordSlotCount> places{};
    std::iota(places.begin(), places.end(), std::size_t{0});
    return places;
}

void WordGrid::fill(const Text& sentence, WordOrder order) {
    placeOfWord_ = fixedPlaces();
    if (order == WordOrder::shuffled) {
        // Only the slots that receive words are shuffled, so the words stay together in the first
        // slots.
        const std::size_t placed = std::min(wordsOf(sentence).size(), placeOfWord_.size());
        std::shuffle(placeOfWord_.begin(), placeOfWord_.begin() + static_cast<std::ptrdiff_t>(placed),
                     random_);
    }
    restore(sentence, Text());
}

void WordGrid::restore(const Text& sentence, const Text& answerSoFar) {
    const std::vector<Text> words = wordsOf(sentence);
    slots_.fill(Text());
    for (std::size_t i = 0; i < slots_.size() && i < words.size(); ++i) {
        if (answerSoFar.empty() || !text::find(answerSoFar, words[i])) {
            slots_[placeOfWord_[i]] = words[i];
        }
    }
}

std::optional<Text> WordGrid::take(int slot) {
    if (slot < 1 || slot > wordSlotCount) {
        return std::nullopt;
    }
    Text word = std::exchange(slots_[static_cast<std::size_t>(slot - 1)], Text());
    // Converted to half width first, so a full-width comma or full stop also adds no space.
    const Text last = text::toHalfWidth(lastCharacter(word));
    return (last == "," || last == ".") ? word : word + " ";
}
