#include "core/trainer/correction.hpp"

#include "core/text/codec.hpp"

#include <map>

Correction::Correction(TrainerView& view, const PreferencesStore& preferences, Recorder& recorder)
    : view_(view), preferences_(preferences), recorder_(recorder) {}

void Correction::begin(const Question& question) {
    question_ = question;
    wrongAnswer_.reset();
    askToRetype(false);
}

Verdict Correction::judge(const Text& typed) const {
    QStringList accepted{codec::toUnicode(question_.answer)};
    for (const Text& alternative : question_.alternatives) {
        accepted.push_back(codec::toUnicode(alternative));
    }
    return judgeAnswer(codec::toUnicode(typed), accepted, letterCase(), preferences_.inEffect().lenient);
}

void Correction::judged(const Text& typed, const Verdict& verdict) {
    wrongAnswer_ = verdict.right ? std::nullopt : std::optional<WrongAnswer>({typed, verdict.form});
}

void Correction::answerShown(bool shown) {
    if (!shown) {
        askToRetype(false);
        return;
    }
    if (wrongAnswer_) {
        showMarks();
        askToRetype(preferences_.inEffect().retypeToCorrect);
    } else {
        view_.showExpectedAnswer(question_.answer);
    }
}

void Correction::showMarks() const {
    const std::vector<WordPiece> marks =
        markAnswer(codec::toUnicode(wrongAnswer_->typed), wrongAnswer_->nearest, letterCase());
    view_.showMarkedAnswer(marks);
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

void Correction::askToRetype(bool asking) {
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
