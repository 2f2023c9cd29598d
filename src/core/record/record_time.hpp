#pragma once
// Times in the record: milliseconds in UTC, written as ISO 8601 the way JavaScript writes them
// ("2026-12-12T08:00:00.000Z"), so any SQLite tool sorts and reads them.
#include "core/record/fsrs.hpp"
#include "core/text/text.hpp"

#include <chrono>
#include <optional>

Text isoUtc(Instant instant);
// Nothing for a text that is not such a time.
std::optional<Instant> parseIsoUtc(const Text& text);

// The learner's day ("2026-12-12") at `instant`, by the system's time zone as SQLite's 'localtime'
// takes it.
Text localDay(Instant instant);
// When the local day `daysLater` days after the one holding `instant` begins.
Instant startOfLocalDay(Instant instant, int daysLater);
// The local day's place in its week: 1 for Monday to 7 for Sunday.
int localWeekday(Instant instant);
