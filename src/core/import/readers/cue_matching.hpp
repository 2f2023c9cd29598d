#pragma once
// Two lists of timed cues paired by the time they share: of all overlapping pairs the one with the
// largest overlap goes first, and each cue is in one pair at most.
#include <QtGlobal>
#include <utility>
#include <vector>

namespace importing {

struct TimeSpan {
    qint64 start = 0;
    qint64 end = 0;
};

// (index into a, index into b), by index into a.
std::vector<std::pair<std::size_t, std::size_t>> matchByOverlap(const std::vector<TimeSpan>& a,
                                                                const std::vector<TimeSpan>& b);

} // namespace importing
