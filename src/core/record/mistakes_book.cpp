#include "core/record/mistakes_book.hpp"

#include "core/record/record_time.hpp"

#include <algorithm>
#include <chrono>
#include <set>

namespace {

// The latest wrong attempt: the last kept, whatever the clock said when it was kept.
std::vector<Attempt>::const_reverse_iterator latestWrong(const std::vector<Attempt>& attempts) {
    return std::find_if(attempts.rbegin(), attempts.rend(), [](const Attempt& a) { return !a.correct; });
}

} // namespace

bool inMistakesBook(const SentenceHistory& history) {
    const auto wrong = latestWrong(history.attempts);
    if (wrong == history.attempts.rend() ||
        (!history.masteredAt.empty() && wrong->at <= history.masteredAt)) {
        return false;
    }
    std::vector<Instant> rights;
    for (auto later = history.attempts.rbegin(); later != wrong; ++later) {
        // A time that cannot be read is on no day: it cannot take the sentence out.
        const std::optional<Instant> at = parseIsoUtc(later->at);
        if (later->graded && later->correct && at) {
            rights.push_back(*at);
        }
    }
    if (rights.size() < 2) {
        return true;
    }
    // Naming a local day is slow. Times more than three days apart fall on different days whatever
    // the zone (offsets differ by 26 hours at most), so only close ones need it.
    const auto [first, last] = std::minmax_element(rights.begin(), rights.end());
    if (*last - *first > std::chrono::hours(72)) {
        return false;
    }
    const Text day = localDay(rights.front());
    return std::all_of(rights.begin() + 1, rights.end(), [&](Instant at) { return localDay(at) == day; });
}

MistakesBook::MistakesBook(LearningRecord& record, ClockService& clock) : record_(record), clock_(clock) {
    reload();
}

void MistakesBook::reload() {
    entries_.clear();
    for (const SentenceHistory& history : record_.mistakeHistories()) {
        if (!inMistakesBook(history)) {
            continue;
        }
        const auto wrong = latestWrong(history.attempts);
        entries_.push_back({history.card.sentence, history.card.prompt, history.card.answer,
                            history.timesWrong, wrong->typed, history.attempts.back().at});
    }
    std::sort(entries_.begin(), entries_.end(), [](const MistakeEntry& a, const MistakeEntry& b) {
        return a.lastSeen != b.lastSeen ? a.lastSeen > b.lastSeen : a.sentence < b.sentence;
    });
}

bool MistakesBook::markMastered(const std::vector<Text>& sentences) {
    if (sentences.empty()) {
        return true;
    }
    if (!record_.markMastered(sentences, isoUtc(clock_.now()))) {
        return false;
    }
    const std::set<Text> marked(sentences.begin(), sentences.end());
    std::erase_if(entries_, [&](const MistakeEntry& entry) { return marked.count(entry.sentence) > 0; });
    undoable_.push_back(sentences);
    return true;
}

bool MistakesBook::undo() {
    if (undoable_.empty() || !record_.unmarkMastered(undoable_.back())) {
        return false;
    }
    undoable_.pop_back();
    reload();
    return true;
}
