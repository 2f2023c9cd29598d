/*
 * Keeps a copy of the record's mistakes list and changes it through the reports and the accepted
 * answers. The list is read anew after an undo or an acceptance, and trimmed in place after a
 * mark.
 */
#include "core/record/mistakes_book.hpp"

#include "core/record/record_time.hpp"

#include <set>

MistakesBook::MistakesBook(RecordReports& reports, AcceptedAnswers& accepted, ClockService& clock)
    : reports_(reports), accepted_(accepted), clock_(clock) {
    reload();
}

void MistakesBook::reload() {
    entries_ = reports_.mistakes();
}

bool MistakesBook::markMastered(const std::vector<Utf8Text>& sentences) {
    // With nothing to mark, this succeeds without touching the record or the undo list.
    if (sentences.empty()) {
        return true;
    }
    if (!reports_.markMastered(sentences, isoUtc(clock_.now()))) {
        return false;
    }
    const std::set<Utf8Text> marked(sentences.begin(), sentences.end());
    std::erase_if(entries_, [&](const MistakeEntry& entry) { return marked.count(entry.sentence) > 0; });
    undoable_.push_back(sentences);
    return true;
}

bool MistakesBook::undo() {
    // The undo entry stays when the record refuses, so the undo can be tried again.
    if (undoable_.empty() || !reports_.unmarkMastered(undoable_.back())) {
        return false;
    }
    undoable_.pop_back();
    reload();
    return true;
}

bool MistakesBook::acceptLastWrongAnswer(const MistakeEntry& entry) {
    if (!accepted_.accept(entry.sentence, entry.lastWrongAnswer, isoUtc(clock_.now()))) {
        return false;
    }
    reload();
    return true;
}
