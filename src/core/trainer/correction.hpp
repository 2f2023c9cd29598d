#pragma once
// How an answer to the question on screen is judged and put right: its accepted forms (the chapter's
// and the learner's own) under the check and the lenient profile, the last wrong answer set against
// the form nearest to it and offered to be accepted, and the sentence typed once more after it when
// the learner asked for that.
#include "core/answering/answer_judge.hpp"
#include "core/record/recorder.hpp"
#include "core/services/message_box_service.hpp"
#include "core/settings/preferences_store.hpp"
#include "core/study/question.hpp"
#include "core/trainer/trainer_view.hpp"

#include <optional>

class Correction {
public:
    Correction(TrainerView& view, const PreferencesStore& preferences, Recorder& recorder,
               MessageBoxService& messages);

    // A question appears: nothing answered wrong yet, nothing asked for.
    void begin(const Question& question);
    Verdict judge(const Text& typed);
    // The verdict on an answer: a wrong one is kept for its marks.
    void judged(const Text& typed, const Verdict& verdict);
    bool answeredWrong() const { return wrongAnswer_.has_value(); }
    // 显示答案: the last wrong answer marked and offered to be accepted, and the sentence asked for
    // once more when the learner wants that; hiding the answer again skips the asking.
    void answerShown(bool shown);
    // 我的答案也对, once the learner confirms it: the last wrong answer is kept as right for this
    // sentence and its submission regraded; the expected sentence shows.
    void acceptOwnAnswer();

    // While asked for, a submission is the sentence typed once more: kept as such, right ends the
    // asking.
    bool retyping() const { return retyping_; }
    void retype(const Text& typed);
    // Why the next question waits: the sentence is still to be typed once more.
    std::optional<Text> nextQuestionHeldBack() const;

private:
    LetterCase letterCase() const;
    // The learner's own answers accepted for the question, read once it is first answered.
    const std::vector<Text>& ownAnswers();
    void offerOwnAnswer(bool offered);
    void showMarks() const;
    void askToRetype(bool asking);

    TrainerView& view_;
    const PreferencesStore& preferences_;
    Recorder& recorder_;
    MessageBoxService& messages_;
    Question question_;
    std::optional<std::vector<Text>> ownAnswers_;
    struct WrongAnswer {
        Text typed;
        QString nearest;
    };
    std::optional<WrongAnswer> wrongAnswer_;
    bool retyping_ = false;
    bool ownAnswerOffered_ = false;
};
