#pragma once
// The cards as reviews take them: those due, a page at a time, and those of chosen sentences.
#include "core/record/card.hpp"

#include <optional>
#include <vector>

// Where a card stands among the due ones: they come by due time, cards due at the same time by
// sentence.
struct QueuePlace {
    Text due;
    Utf8Text sentence;
};

class CardQueue {
public:
    virtual ~CardQueue() = default;
    // Times are ISO 8601 UTC as kept, so they compare as texts.
    // How many cards are due at or before `until`.
    virtual int countDue(const Text& until) = 0;
    // Up to `limit` of the cards due at or before `until`, in their order, from the one after
    // `after` (from the first without it).
    virtual std::vector<Card> dueCards(const Text& until, const std::optional<QueuePlace>& after,
                                       int limit) = 0;
    // The cards of these sentences that exist, in the order given.
    virtual std::vector<Card> cards(const std::vector<Utf8Text>& sentences) = 0;
};
