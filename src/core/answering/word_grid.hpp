#pragma once
// The grid of word buttons: which word each slot holds, and whether the grid is shown.
#include "core/text/text.hpp"

#include <array>
#include <optional>

// The grid holds at most this many words.
inline constexpr int wordSlotCount = 30;

class WordGrid {
public:
    // Slot i holds word i of the sentence; words past the last slot have no place, the learner types them.
    void fill(const Text& sentence);
    // As fill, leaving empty the slots whose word the answer so far already holds.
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
    bool shown_ = true;
};
