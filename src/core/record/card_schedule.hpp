#pragma once
// A card's schedule as the scheduler takes it and as the record keeps it.
#include "core/record/attempt.hpp"
#include "core/record/card.hpp"
#include "core/record/fsrs.hpp"

CardSchedule scheduleOf(const Card& card);
void setSchedule(Card& card, const CardSchedule& schedule);
// The grade an attempt gave: as kept, or for one kept before grades were, by its answer alone.
Rating ratingOf(const Attempt& attempt);
