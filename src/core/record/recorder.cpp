/*
 * Turns each question visit into attempts kept in the learning record. questionShown resets the
 * per-visit flags, and keepSubmission stamps, grades and keeps each submission; only a visit's
 * first submission gets a rating and a new card schedule. A failed keep clears keeping_ and sets
 * told_, after which submissions are no longer kept. Recent right first-answer times are read from
 * the attempt log once, then updated in memory to judge slowness. acceptedAnswers, acceptAnswer
 * and summarise reach the record through the card key that cardOf derives.
 */
#include "core/record/recorder.hpp"

#include "core/answering/answer_check.hpp"
#include "core/record/answer_pace.hpp"
#include "core/record/card_replay.hpp"
#include "core/record/card_schedule.hpp"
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

// Characters, as the record counts them: every byte that does not continue one.
int characters(const Utf8Text& sentence) {
    const std::string& bytes = sentence.bytes();
    // Counting lead bytes (any byte not of the form 10xxxxxx) gives the number of UTF-8 code
    // points: for example, "你好" is six bytes and two characters.
    return static_cast<int>(std::count_if(
        bytes.begin(), bytes.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

Recorder::Recorder(LearningRecord& record, ClockService& clock) : record_(record), clock_(clock) {}

std::optional<Text> Recorder::open() {
    const RecordOpening opening = record_.open();
    // Cached answer times belong to the record just opened, so they are read again the first time
    // they are needed.
    answerTimes_.reset();
    // Only the unavailable and read-only outcomes stop keeping; a record that was replaced is kept
    // to from here on.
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
    retyping_ = false;
}

Rating Recorder::rating(bool correct, bool slow) const {
    // Any wrong answer gives Again; a right answer after answerRevealed, or a right but slow one,
    // gives Hard; otherwise Good.
    return !correct ? Rating::again : revealed_ || slow ? Rating::hard : Rating::good;
}

bool Recorder::slowerThanUsual(const Utf8Text& sentence, double seconds) {
    if (!answerTimes_) {
        // The log gives times newest first; they are reversed so the oldest is at the front, where
        // noteAnswerTime drops it once there are more than answersWeighed.
        std::vector<AnswerTime> newestFirst = record_.attemptLog().recentAnswerTimes(answersWeighed);
        answerTimes_.emplace(newestFirst.rbegin(), newestFirst.rend());
    }
    // The global-scope qualifier calls the free function of the same name, not this member.
    return ::slowerThanUsual(seconds, characters(sentence), *answerTimes_);
}

void Recorder::noteAnswerTime(const Attempt& kept) {
    // Without a cache nothing is added here; the first read takes its times from the log.
    if (!answerTimes_ || !kept.graded || !kept.correct) {
        return;
    }
    answerTimes_->push_back({characters(kept.sentence), kept.seconds});
    if (answerTimes_->size() > static_cast<std::size_t>(answersWeighed)) {
        answerTimes_->erase(answerTimes_->begin());
    }
}

std::optional<Card> Recorder::graded(const Utf8Text& sentence, Instant now, Rating rating) const {
    // A sentence never graded starts from a default schedule due now.
    const std::optional<Card> before = record_.attemptLog().card(sentence);
    CardSchedule schedule;
    schedule.due = now;
    if (before) {
        schedule = scheduleOf(*before);
    }
    Card card;
    // A clock behind the card's last review (this computer's, or another's merged in): the answer
    // takes its place among the others in time order, as every computer replays them.
    if (schedule.lastReview && now < *schedule.lastReview) {
        std::vector<GradedAttempt> graded;
        for (const Attempt& attempt : record_.attemptLog().gradedAttempts(sentence)) {
            graded.push_back({{}, attempt.at, ratingOf(attempt)});
        }
        graded.push_back({{}, isoUtc(now), rating});
        schedule = replaySchedule(std::move(graded), scheduler_).value_or(schedule);
    } else {
        schedule = scheduler_.next(schedule, now, rating);
    }
    card.sentence = sentence;
    card.answer = codec::toUtf8(question_->answer);
    card.prompt = codec::toUtf8(question_->prompt);
    card.chapter = text::toInteger(question_->chapterNo);
    card.question = question_->question;
    setSchedule(card, schedule);
    return card;
}

bool Recorder::keepSubmission(const Text& typed, bool correct, SpeedSignal speed) {
    // With no visit, or after the failure was already reported, this returns true so the caller
    // does not tell the learner again.
    if (!question_ || told_) {
        return true;
    }
    const Instant now = clock_.now();
    const Utf8Text sentence = cardOf(question_->answer);
    // A clock moved back makes no negative time.
    const double seconds = std::max(0.0, std::chrono::duration<double>(now - shownAt_).count());
    // Speed is weighed only for a right, unrevealed first submission while keeping, so the answer
    // log is read in no other case.
    const bool weighed = keeping_ && !graded_ && correct && !revealed_ && speed == SpeedSignal::counts;
    const Rating grade = rating(correct, weighed && slowerThanUsual(sentence, seconds));
    const Attempt attempt{isoUtc(now),
                          text::toInteger(question_->chapterNo),
                          question_->question,
                          sentence,
                          codec::toUtf8(typed),
                          correct,
                          retyping_              ? "retype"
                          : question_->reviewing ? "review"
                          : question_->dictating ? "dictation"
                          : gridUsed_            ? "grid"
                                                 : "typed",
                          seconds,
                          !graded_,
                          graded_ ? 0 : static_cast<int>(grade)};
    if (keeping_) {
        // The card is computed before graded_ is set, so later submissions in the same visit do
        // not reschedule it.
        const std::optional<Card> card = graded_ ? std::nullopt : graded(sentence, now, grade);
        graded_ = true;
        if (record_.attemptLog().keep(attempt, card)) {
            noteAnswerTime(attempt);
            return true;
        }
    }
    // Reached when not keeping or when keep fails. Either way false is returned once, and told_
    // makes every later call return true at once.
    keeping_ = false;
    told_ = true;
    return false;
}

std::vector<Text> Recorder::acceptedAnswers() {
    std::vector<Text> answers;
    if (question_ && keeping_) {
        // Accepted answers are looked up by the card key, so a difference in letter case does not
        // matter.
        for (const Utf8Text& answer : record_.acceptedAnswers().acceptedFor(cardOf(question_->answer))) {
            answers.push_back(codec::fromUtf8(answer));
        }
    }
    return answers;
}

bool Recorder::acceptAnswer(const Text& typed) {
    return question_ && keeping_ &&
           record_.acceptedAnswers().accept(cardOf(question_->answer), codec::toUtf8(typed),
                                            isoUtc(clock_.now()));
}

std::optional<ChapterSummary> Recorder::summarise(const std::vector<Text>& answers) {
    if (!keeping_) {
        return std::nullopt;
    }
    std::set<Utf8Text> inBook;
    // The mistakes book is read once into a set, so each answer is checked without asking the
    // record again.
    for (const MistakeEntry& entry : record_.reports().mistakes()) {
        inBook.insert(entry.sentence);
    }
    ChapterSummary summary;
    summary.questions = static_cast<int>(answers.size());
    for (const Text& answer : answers) {
        const Utf8Text sentence = cardOf(answer);
        const std::vector<Attempt> graded = record_.attemptLog().gradedAttempts(sentence);
        // practised counts sentences with any graded attempt; firstTry counts those whose last
        // graded attempt, as the log returns them, was right.
        summary.practised += graded.empty() ? 0 : 1;
        summary.firstTry += !graded.empty() && graded.back().correct ? 1 : 0;
        summary.inMistakesBook += inBook.count(sentence) > 0 ? 1 : 0;
    }
    return summary;
}
