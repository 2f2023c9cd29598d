#pragma once
// A card is derived from its sentence's graded attempts, never carried between computers: replayed
// in the order of their times (then of their ids), the same attempts give the same card everywhere,
// whatever order they arrived in.
#include "core/record/fsrs.hpp"
#include "core/text/text.hpp"

#include <optional>
#include <vector>

struct GradedAttempt {
    Text id;
    Text at;
    Rating rating = Rating::good;
};

// Nothing without an attempt whose time can be read.
std::optional<CardSchedule> replaySchedule(std::vector<GradedAttempt> attempts, const Scheduler& scheduler);
