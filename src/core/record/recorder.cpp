#include "core/record/recorder.hpp"

#include "core/answering/answer_check.hpp"
#include "core/record/record_time.hpp"
#include "core/text/codec.hpp"

#include <algorithm>
#include <set>

namespace {

// The card of an answer is the sentence as the check compares it, so a chapter reordered or copied
// keeps it.
Utf8Text cardOf(const Text& answer) {
    return codec::toUtf8(normaliseAnswer(answer, LetterCase::ignored));
}

CardSchedule scheduleOf(const Card& card) {
    CardSchedule schedule;
    schedule.due = parseIsoUtc(card.due).value_or(Instant{});
    schedule.stability = card.stability;
    schedule.difficulty = card.difficulty;
    schedule.elapsedDays = card.elapsedDays;
    schedule.scheduledDays = card.scheduledDays;
    schedule.reps = card.reps;
    schedule.lapses = card.lapses;
    schedule.learningStep = card.learningStep;
    schedule.state = static_cast<CardState>(card.state);
    schedule.lastReview = parseIsoUtc(card.lastReview);
    return schedule;
}

} // namespace

Recorder::Recorder(LearningRecord& record, ClockService& clock) : record_(record), clock_(clock) {}

std::optional<Text> Recorder::open() {
    const RecordOpening opening = record_.open();
    keeping_ = opening.outcome != RecordOpening::Outcome::unavailable &&
               opening.outcome != RecordOpening::Outcome::readOnly;
    if (opening.outcome != RecordOpening::Outcome::replaced) {
        return std::nullopt;
    }
    return opening.movedAside;
}

void Recorder::questionShown(const QuestionVisited& question) {
    question_ = question;
    shownAt_ = clock_.now();
    graded_ = false;
    revealed_ = false;
    gridUsed_ = false;
}

std::optional<Card> Recorder::graded(const Utf8Text& sentence, Instant now, bool correct) const {
    const Rating rating = !correct ? Rating::again : revealed_ ? Rating::hard : Rating::good;
    const std::optional<Card> before = record_.attemptLog().card(sentence);
    CardSchedule schedule;
    schedule.due = now;
    if (before) {
        schedule = scheduleOf(*before);
    }
    const CardSchedule next = scheduler_.next(schedule, now, rating);
    Card card;
    card.sentence = sentence;
    card.answer = codec::toUtf8(question_->answer);
    card.prompt = codec::toUtf8(question_->prompt);
    card.chapter = text::toInteger(question_->chapterNo);
    card.question = question_->question;
    card.due = isoUtc(next.due);
    card.stability = next.stability;
    card.difficulty = next.difficulty;
    card.state = static_cast<int>(next.state);
    card.reps = next.reps;
    card.lapses = next.lapses;
    card.lastReview = next.lastReview ? isoUtc(*next.lastReview) : Text();
    card.learningStep = next.learningStep;
    card.elapsedDays = next.elapsedDays;
    card.scheduledDays = next.scheduledDays;
    return card;
}

bool Recorder::keepSubmission(const Text& typed, bool correct) {
    if (!question_ || told_) {
        return true;
    }
    const Instant now = clock_.now();
    const Utf8Text sentence = cardOf(question_->answer);
    const Attempt attempt{isoUtc(now), text::toInteger(question_->chapterNo), question_->question, sentence,
                          codec::toUtf8(typed), correct,
                          question_->reviewing   ? "review"
                          : question_->dictating ? "dictation"
                          : gridUsed_            ? "grid"
                                                 : "typed",
                          // A clock moved back makes no negative time.
                          std::max(0.0, std::chrono::duration<double>(now - shownAt_).count()), !graded_};
    if (keeping_) {
        const std::optional<Card> card = graded_ ? std::nullopt : graded(sentence, now, correct);
        graded_ = true;
        if (record_.attemptLog().keep(attempt, card)) {
            return true;
        }
    }
    keeping_ = false;
    told_ = true;
    return false;
}

std::optional<ChapterSummary> Recorder::summarise(const std::vector<Text>& answers) {
    if (!keeping_) {
        return std::nullopt;
    }
    std::set<Utf8Text> inBook;
    for (const MistakeEntry& entry : record_.reports().mistakes()) {
        inBook.insert(entry.sentence);
    }
    ChapterSummary summary;
    summary.questions = static_cast<int>(answers.size());
    for (const Text& answer : answers) {
        const Utf8Text sentence = cardOf(answer);
        const std::vector<Attempt> graded = record_.attemptLog().gradedAttempts(sentence);
        summary.practised += graded.empty() ? 0 : 1;
        summary.firstTry += !graded.empty() && graded.back().correct ? 1 : 0;
        summary.inMistakesBook += inBook.count(sentence) > 0 ? 1 : 0;
    }
    return summary;
}
