#pragma once
// The learner's work as the record keeps it: every submission, and for the first submission of each
// visit to a question the grade it earns and the card's new schedule. The answer is the grade: wrong
// is Again, right after the answer was shown is Hard, right at once is Good.
#include "core/record/chapter_summary.hpp"
#include "core/record/fsrs.hpp"
#include "core/record/learning_record.hpp"
#include "core/services/program_services.hpp"

// Whether a right first answer much slower than the learner's usual one is graded Hard.
enum class SpeedSignal { ignored, counts };

// The question on screen, texts as the chapter writes them (GBK).
struct QuestionVisited {
    Text chapterNo;
    int question = 0;
    Text answer;
    Text prompt;
    // Shown by a review rather than by its chapter.
    bool reviewing = false;
    // Heard rather than read: the prompt is kept back.
    bool dictating = false;
};

class Recorder {
public:
    Recorder(LearningRecord& record, ClockService& clock);

    // Opens the record when the learner is about to begin. Where a record that could not be read was
    // moved, to tell the learner; nothing otherwise.
    std::optional<Text> open();
    void close() { record_.close(); }
    // False once the record cannot keep what the learner does (not opened, read-only, or a
    // submission it could not keep): nothing more is kept until the next start.
    bool keeping() const { return keeping_; }

    // A visit begins each time a question is shown; with none on screen nothing is recorded.
    void questionShown(const QuestionVisited& question);
    void noQuestion() { question_.reset(); }
    void answerRevealed() { revealed_ = true; }
    void wordTaken() { gridUsed_ = true; }
    // The sentence is being typed once more after a wrong answer: kept as such, grading nothing.
    void retyping(bool on) { retyping_ = on; }
    // Keeps the submission before the trainer reacts to it. False the first time the record cannot
    // keep one, so that the learner is told once; the trainer goes on without it.
    bool keepSubmission(const Text& typed, bool correct, SpeedSignal speed = SpeedSignal::ignored);
    // The learner's own answers accepted for the question on screen, as typed.
    std::vector<Text> acceptedAnswers();
    // 我的答案也对: `typed` is right for the question on screen from now on, and its latest wrong
    // submission so typed is regraded right at the first try. False when the record cannot keep it.
    bool acceptAnswer(const Text& typed);
    // The summary of a chapter whose answers (GBK, one per question) are these; nothing while no
    // record is kept.
    std::optional<ChapterSummary> summarise(const std::vector<Text>& answers);

private:
    // Wrong is Again, right after the answer was shown (or, as speed counts, far slower than usual)
    // is Hard, right at once is Good.
    Rating rating(bool correct, bool slow) const;
    bool slowerThanUsual(const Utf8Text& sentence, double seconds);
    // A right first answer just kept joins the times weighed.
    void noteAnswerTime(const Attempt& kept);
    std::optional<Card> graded(const Utf8Text& sentence, Instant now, Rating rating) const;

    LearningRecord& record_;
    ClockService& clock_;
    Scheduler scheduler_;
    std::optional<QuestionVisited> question_;
    Instant shownAt_{};
    bool graded_ = false;
    bool revealed_ = false;
    bool gridUsed_ = false;
    bool retyping_ = false;
    // The learner's recent right first answers, oldest first: read from the record the first time
    // speed counts, then kept up to date here rather than read again at each answer.
    std::optional<std::vector<AnswerTime>> answerTimes_;
    // Cleared when the record cannot be opened or cannot keep a submission: nothing more is kept.
    bool keeping_ = true;
    // The learner was told that nothing is kept.
    bool told_ = false;
};
