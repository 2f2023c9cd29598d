#pragma once
// The grid of word buttons: which word each slot holds, and whether the grid is shown.
#include "core/text/text.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <random>

// The grid holds at most this many words.
inline constexpr int wordSlotCount = 30;

// How the words are laid in the slots: slot i holds word i, or the first slots hold the words in
// an order drawn afresh at each fill, so that the grid does not give the sentence away.
enum class WordOrder { fixed, shuffled };

class WordGrid {
public:
    // `seed`: of the shuffled orders.
    explicit WordGrid(std::uint32_t seed = std::random_device{}()) : random_(seed) {}

    // Words past the last slot have no place, the learner types them.
    void fill(const Text& sentence, WordOrder order = WordOrder::fixed);
    // As the last fill laid them out, leaving empty the slots whose word the answer so far already
    // holds.
    void restore(const Text& sentence, const Text& answerSoFar);
    // Empties slot `slot` (from 1) and gives what its word adds to the answer: the word and a space,
    // or the word alone when it ends with a comma or a full stop; an empty slot gives a space. Nothing
    // for a slot outside the grid.
    std::optional<Text> take(int slot);
    // The word of slot `slot` (from 1); an empty one leaves the slot empty.
    const Text& word(int slot) const { return slots_.at(static_cast<std::size_t>(slot - 1)); }

    bool shown() const { return shown_; }
    void toggleShown() { shown_ = !shown_; }

private:
    std::array<Text, wordSlotCount> slots_{};
    // The slot of each word of the sentence, from 0.
    std::array<std::size_t, wordSlotCount> placeOfWord_ = fixedPlaces();
    std::mt19937 random_;
    bool shown_ = true;

    static std::array<std::size_t, wordSlotCount> fixedPlaces();
};
