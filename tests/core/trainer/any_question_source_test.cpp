// A way of studying the trainer has never heard of, a fixed list of sentences, studied through the
// trainer's own actions: shown, checked, kept in the record, read aloud and dictated like a chapter
// or a review, and left for the chapter at its end.
#include "core/study/question_source.hpp"
#include "core/text/codec.hpp"
#include "support/running_trainer.hpp"

#include <gtest/gtest.h>

namespace {

// Sentences of chapter 7, questions 1 to n, in a list of their own.
class FixedSentences final : public QuestionSource {
public:
    // topic() reads pairs_.front() and question() indexes by at_, so the list must not be empty.
    explicit FixedSentences(std::vector<QuestionPair> pairs) : pairs_(std::move(pairs)) {}

    Text heading() const override { return codec::gbk("固定句子"); }
    // The topic always quotes the first pair's answer, whichever pair is current.
    std::optional<Topic> topic() const override { return Topic{codec::gbk("句子："), pairs_.front().answer}; }
    // at_ counts from 0, so the first pair shows "固定 1".
    Text status() const override { return codec::gbk("固定 ") + text::numberToText(at_ + 1); }
    Question question() const override {
        const QuestionPair& pair = pairs_[static_cast<std::size_t>(at_)];
        // The chapter is "7" and the question at_ + 1, so the first pair is kept as chapter 7,
        // question 1, and its recording is looked up as section7_Music/split_1.mp3.
        return {pair.answer, pair.prompt, "7", at_ + 1, false, true, pair.alternatives};
    }
    Step next() override { return step(+1); }
    Step previous() override { return step(-1); }
    // An empty result leaves the trainer its ordinary handling; only the last pair asks to leave
    // with a message. With two pairs, at_ 0 gives 1 < 2 and the empty result, while at_ 1 gives 2
    // < 2, false, so it leaves.
    AfterRightAnswer afterRightAnswer() override {
        if (at_ + 1 < static_cast<int>(pairs_.size())) {
            return {};
        }
        return {AfterRightAnswer::Next::leave, codec::gbk("固定句子学完了")};
    }

private:
    // Moves only when the target stays in range; otherwise at_ is unchanged and the refusal text
    // becomes the status. At at_ 0, previous gives -1 and is refused.
    Step step(int direction) {
        const int to = at_ + direction;
        if (to < 0 || to >= static_cast<int>(pairs_.size())) {
            return {false, codec::gbk("没有了")};
        }
        at_ = to;
        return {true, status()};
    }

    std::vector<QuestionPair> pairs_;
    // Index of the current pair; starts at the first.
    int at_ = 0;
};

// Each pair gives an English answer and a GBK prompt with no alternatives.
std::unique_ptr<FixedSentences> twoSentences() {
    return std::make_unique<FixedSentences>(std::vector<QuestionPair>{
        {"Where is the station?", codec::gbk("车站在哪里？"), {}}, {"Turn left.", codec::gbk("向左转。"), {}}});
}

class AnyQuestionSource : public ::testing::Test {
protected:
    AnyQuestionSource() {
        // Recordings for section 7, questions 1 and 2, match the chapter and question numbers
        // FixedSentences reports.
        installation.writeChapter(1, {"I am a student.", "Good morning."}, {"我是一名学生。", "早上好。"});
        installation.dir.write("res/section7_Music/split_1.mp3", "mp3");
        installation.dir.write("res/section7_Music/split_2.mp3", "mp3");
    }
    // Types into the view's answer box and submits as the learner would.
    static void submit(RunningTrainer& session, const char* typed) {
        session.view.answer = typed;
        session.submit();
    }
    Installation installation;
};

TEST_F(AnyQuestionSource, IsShownCheckedKeptAndLeftForTheChapterAtItsEnd) {
    installation.writeSettings(validSettings());
    RunningTrainer session(installation);
    // The chapter is moved to question 2 first, so the return at the end can be told apart from a
    // restart.
    session.trainer.nextQuestion();
    session.trainer.study(twoSentences());
    EXPECT_EQ(utf8(session.view.heading), "固定句子");
    EXPECT_EQ(utf8(session.view.topic), "句子：Where is the station?");
    EXPECT_EQ(utf8(session.view.prompt), "车站在哪里？");
    EXPECT_EQ(utf8(session.view.status), "固定 1");
    EXPECT_TRUE(session.view.reviewing) << "the way back to the chapter is offered";

    session.trainer.previousQuestion();
    EXPECT_EQ(utf8(session.view.status), "没有了");
    // Wrong, and it stays on the same pair.
    submit(session, "Where is the stations?");
    EXPECT_EQ(session.lastMessage(), "对不起，答案错误，请再仔细思考一下！");
    session.trainer.toggleAnswer();
    EXPECT_FALSE(session.view.marks.empty()) << "the wrong answer set against the sentence";
    // Lowercase letters and a space before the question mark are still right; the record keeps the
    // sentence with case and spaces dropped.
    submit(session, "where is the station ?");
    EXPECT_EQ(session.lastMessage(), "恭喜你，答案正确，你又进步了哦！是否要进入下一题？");
    EXPECT_EQ(utf8(session.view.prompt), "向左转。") << "Yes went on";
    EXPECT_EQ(utf8(session.view.status), "固定 2");

    // Both attempts belong to the first pair: the wrong one, then the right one.
    const std::vector<Attempt> kept = session.fakes.record.attempts();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].chapter, 7);
    EXPECT_EQ(kept[0].question, 1);
    EXPECT_EQ(kept[0].sentence, Utf8Text("whereisthestation?"));
    EXPECT_EQ(kept[0].mode, "typed");
    EXPECT_FALSE(kept[0].correct);
    EXPECT_TRUE(kept[1].correct);
    // The card is keyed by the same reduced sentence the attempts carry.
    EXPECT_TRUE(session.fakes.record.attemptLog().card(Utf8Text("whereisthestation?")).has_value());

    // Right on the last pair, so afterRightAnswer leaves and shows its own message instead of
    // asking to go on.
    submit(session, "Turn left.");
    EXPECT_EQ(session.lastMessage(), "固定句子学完了");
    EXPECT_FALSE(session.view.reviewing);
    EXPECT_EQ(utf8(session.view.prompt), "早上好。") << "the chapter where it was";
    EXPECT_EQ(utf8(session.view.topic), "当前章节主题：I am a student.（我是一名学生。）");
}

TEST_F(AnyQuestionSource, IsReadAloudAndDictatedFromWhereItsSentencesWereMet) {
    installation.writeSettings(validSettings());
    RunningTrainer session(installation);
    session.trainer.study(twoSentences());
    // Calls made while starting are cleared, so the check sees only what readAloud plays.
    session.fakes.sound.calls.clear();
    session.trainer.readAloud();
    ASSERT_FALSE(session.fakes.sound.calls.empty());
    EXPECT_EQ(session.fakes.sound.calls.back().what, "mp3");
    // The recording comes from the chapter and question the source reports, not from chapter 1.
    EXPECT_EQ(session.fakes.sound.calls.back().path.filename(), "split_1.mp3");

    // Dictation hides the prompt and the quoted sentence and plays the sentence at once.
    session.trainer.switchDictation();
    EXPECT_EQ(utf8(session.view.prompt), "（听写）");
    EXPECT_EQ(utf8(session.view.topic), "句子：（听写）") << "the quoted sentence is not given away";
    EXPECT_EQ(session.fakes.sound.calls.back().what, "sentence");
    EXPECT_EQ(session.fakes.sound.calls.back().path.filename(), "split_1.mp3");
    // Moving on plays the second pair's recording.
    session.trainer.nextQuestion();
    EXPECT_EQ(utf8(session.view.prompt), "（听写）");
    EXPECT_EQ(session.fakes.sound.calls.back().path.filename(), "split_2.mp3");
    submit(session, "Turn right.");
    EXPECT_EQ(utf8(session.view.prompt), "向左转。") << "the answer is in";
    // The attempt is kept with dictation as its mode.
    EXPECT_EQ(session.fakes.record.attempts().back().mode, "dictation");
}

TEST_F(AnyQuestionSource, IsSpokenBySpeechWhenSpeechReadsAloud) {
    // With video=true in the settings, reading aloud goes to speech synthesis, which is given the
    // answer text instead of a recording.
    installation.writeSettings(validSettings("video=true\r\n"));
    RunningTrainer session(installation);
    session.trainer.study(twoSentences());
    session.trainer.readAloud();
    ASSERT_EQ(session.fakes.speech.syntheses.size(), 1u);
    EXPECT_EQ(session.fakes.speech.syntheses[0].text, "Where is the station?");
}

} // namespace
