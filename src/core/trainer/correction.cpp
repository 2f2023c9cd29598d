/*
 * Judges answers to one question against the chapter's answer, its alternatives and the learner's
 * own accepted answers, and drives what follows a wrong one. begin clears the state for each
 * question. judge and judged come with every submission, and the kept wrong answer then decides
 * what answerShown does. The request to retype and the offer to accept are held in two flags, each
 * changed only through its setter, so the view and the recorder hear only of real changes.
 */
#include "core/trainer/correction.hpp"

#include "core/text/codec.hpp"

#include <map>
#include <utility>

Correction::Correction(TrainerView& view, const PreferencesStore& preferences, Recorder& recorder,
                       MessageBoxService& messages)
    : view_(view), preferences_(preferences), recorder_(recorder), messages_(messages) {}

void Correction::begin(const Question& question) {
    question_ = question;
    ownAnswers_.reset();
    wrongAnswer_.reset();
    askToRetype(false);
    offerOwnAnswer(false);
}

const std::vector<Text>& Correction::ownAnswers() {
    // Not when the question appears: the record is opened no sooner than the first answer needs it.
    if (!ownAnswers_) {
        ownAnswers_ = recorder_.acceptedAnswers();
    }
    return *ownAnswers_;
}

Verdict Correction::judge(const Text& typed) {
    // The chapter's answer comes first, then the alternatives, then the learner's own answers;
    // each is turned from system text into Unicode before judging.
    QStringList accepted{codec::toUnicode(question_.answer)};
    for (const std::vector<Text>* forms : {&std::as_const(question_.alternatives), &ownAnswers()}) {
        for (const Text& form : *forms) {
            accepted.push_back(codec::toUnicode(form));
        }
    }
    return judgeAnswer(codec::toUnicode(typed), accepted, letterCase(), preferences_.inEffect().lenient);
}

void Correction::judged(const Text& typed, const Verdict& verdict) {
    // A right verdict clears any earlier wrong answer, so the marks and the offer apply only to
    // the latest submission.
    wrongAnswer_ = verdict.right ? std::nullopt : std::optional<WrongAnswer>({typed, verdict.form});
}

void Correction::answerShown(bool shown) {
    if (!shown) {
        askToRetype(false);
        offerOwnAnswer(false);
        return;
    }
    if (wrongAnswer_) {
        showMarks();
        offerOwnAnswer(recorder_.keeping());
        askToRetype(preferences_.inEffect().retypeToCorrect);
    } else {
        view_.showExpectedAnswer(question_.answer);
    }
}

void Correction::acceptOwnAnswer() {
    // Nothing is accepted unless the offer is showing and a wrong answer is kept, so a stale press
    // of the button does nothing.
    if (!ownAnswerOffered_ || !wrongAnswer_) {
        return;
    }
    const Text typed = wrongAnswer_->typed;
    const Text question =
        codec::gbk("把你的答案\n\n") + typed +
        codec::gbk("\n\n也算作这一句的正确答案吗？这次回答改判为答对，以后这样回答也算对。");
    if (messages_.show(MessageKind::question, question, defaultMessageTitle()) != MessageAnswer::yes) {
        return;
    }
    if (!recorder_.acceptAnswer(typed)) {
        view_.setStatus(codec::gbk("无法接受这个答案：学习记录写不进去"));
        return;
    }
    // Called for its effect: it loads the list if it has not been read yet, so ownAnswers_ holds a
    // list before the push below extends it.
    ownAnswers();
    ownAnswers_->push_back(typed);
    wrongAnswer_.reset();
    askToRetype(false);
    offerOwnAnswer(false);
    view_.showExpectedAnswer(question_.answer);
    view_.setStatus(codec::gbk("已接受你的答案：这次改判为答对，以后这样回答也算对"));
}

void Correction::showMarks() const {
    const std::vector<WordPiece> marks =
        markAnswer(codec::toUnicode(wrongAnswer_->typed), wrongAnswer_->nearest, letterCase());
    view_.showMarkedAnswer(marks);
    // When the marks differ from the nearest form in one way only, the status names that way.
    if (const std::optional<WordMark> sole = soleDifference(marks)) {
        static const std::map<WordMark, const char*> named = {{WordMark::caseOnly, "只有大小写不同"},
                                                              {WordMark::punctuationOnly, "只有标点不同"},
                                                              {WordMark::lineBreak, "只有换行不同"}};
        view_.setStatus(codec::gbk(named.at(*sole)));
    }
}

LetterCase Correction::letterCase() const {
    return preferences_.inEffect().caseSensitive ? LetterCase::counts : LetterCase::ignored;
}

void Correction::offerOwnAnswer(bool offered) {
    if (offered != ownAnswerOffered_) {
        ownAnswerOffered_ = offered;
        view_.offerOwnAnswer(offered);
    }
}

void Correction::askToRetype(bool asking) {
    // Unchanged requests return early, so the recorder hears of retyping only when it starts or
    // stops.
    if (asking == retyping_) {
        return;
    }
    retyping_ = asking;
    recorder_.retyping(asking);
    view_.askToRetype(asking);
    if (asking) {
        view_.setStatus(codec::gbk("请照正确答案再输入一遍，输对后才能进入下一题"));
        view_.focusAnswer();
    }
}

void Correction::retype(const Text& typed) {
    // Judged against the same accepted forms as a first answer. A failure to keep it only marks
    // the record as not kept, and a right retype still ends the asking.
    const bool right = judge(typed).right;
    if (!recorder_.keepSubmission(typed, right)) {
        view_.showRecordKept(false);
    }
    if (!right) {
        view_.setStatus(codec::gbk("还不对，请照正确答案再输入一遍"));
        return;
    }
    askToRetype(false);
    view_.setStatus(codec::gbk("改正了，可以进入下一题"));
}

std::optional<Text> Correction::nextQuestionHeldBack() const {
    if (!retyping_) {
        return std::nullopt;
    }
    return codec::gbk("请先照正确答案再输入一遍（再按显示答案可跳过）");
}
