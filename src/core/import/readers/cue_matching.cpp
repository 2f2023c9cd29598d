#include "core/import/readers/cue_matching.hpp"

#include <algorithm>
#include <array>
#include <tuple>

namespace importing {

namespace {

struct Candidate {
    qint64 overlap = 0;
    // How far apart the two cues start.
    qint64 startGap = 0;
    std::size_t a = 0;
    std::size_t b = 0;
};

// Larger overlaps first; among equal ones the cues that start closer together (long cues that all
// run to the same end overlap alike), then earlier cues, so that equal inputs always pair alike.
bool before(const Candidate& x, const Candidate& y) {
    return std::make_tuple(-x.overlap, x.startGap, x.a, x.b) <
           std::make_tuple(-y.overlap, y.startGap, y.a, y.b);
}

// Each cue of `a` keeps only its few best candidates, and a cue is compared only with the latest
// cues of the other side still running when it starts. Subtitles show a few cues at a time; a file
// whose cues all overlap then costs time in proportion to its length, never in its square.
constexpr std::size_t keptPerCue = 8;
constexpr std::size_t runningCompared = 64;

struct Best {
    std::array<Candidate, keptPerCue> kept{};
    std::size_t size = 0;

    void offer(const Candidate& c) {
        if (size < keptPerCue) {
            kept[size++] = c;
        } else if (before(c, kept[size - 1])) {
            kept[size - 1] = c;
        } else {
            return;
        }
        std::sort(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(size), before);
    }
};

} // namespace

std::vector<std::pair<std::size_t, std::size_t>> matchByOverlap(const std::vector<TimeSpan>& a,
                                                                const std::vector<TimeSpan>& b) {
    struct Start {
        qint64 at;
        int side; // 0: a, 1: b
        std::size_t index;
    };
    std::vector<Start> starts;
    starts.reserve(a.size() + b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        starts.push_back({a[i].start, 0, i});
    }
    for (std::size_t i = 0; i < b.size(); ++i) {
        starts.push_back({b[i].start, 1, i});
    }
    std::sort(starts.begin(), starts.end(), [](const Start& x, const Start& y) {
        return std::make_tuple(x.at, x.side, x.index) < std::make_tuple(y.at, y.side, y.index);
    });

    // A sweep over the starts: a cue overlaps every cue of the other side that started before it
    // and has not ended yet.
    std::vector<Best> best(a.size());
    std::array<std::vector<std::size_t>, 2> running;
    const auto spanOf = [&](int side, std::size_t index) -> const TimeSpan& {
        return side == 0 ? a[index] : b[index];
    };
    for (const Start& s : starts) {
        const TimeSpan& span = spanOf(s.side, s.index);
        const int other = 1 - s.side;
        std::erase_if(running[static_cast<std::size_t>(other)],
                      [&](std::size_t i) { return spanOf(other, i).end <= s.at; });
        for (const std::size_t o : running[static_cast<std::size_t>(other)]) {
            const qint64 overlap = std::min(span.end, spanOf(other, o).end) - s.at;
            if (overlap > 0) {
                const std::size_t ai = s.side == 0 ? s.index : o;
                const std::size_t bi = s.side == 0 ? o : s.index;
                best[ai].offer({overlap, s.at - spanOf(other, o).start, ai, bi});
            }
        }
        if (span.end > span.start) {
            auto& mine = running[static_cast<std::size_t>(s.side)];
            if (mine.size() == runningCompared) {
                mine.erase(mine.begin());
            }
            mine.push_back(s.index);
        }
    }

    std::vector<Candidate> candidates;
    for (const Best& cue : best) {
        candidates.insert(candidates.end(), cue.kept.begin(),
                          cue.kept.begin() + static_cast<std::ptrdiff_t>(cue.size));
    }
    std::sort(candidates.begin(), candidates.end(), before);
    std::vector<bool> aTaken(a.size()), bTaken(b.size());
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (const Candidate& c : candidates) {
        if (!aTaken[c.a] && !bTaken[c.b]) {
            aTaken[c.a] = bTaken[c.b] = true;
            pairs.emplace_back(c.a, c.b);
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

} // namespace importing
