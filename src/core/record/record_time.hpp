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
