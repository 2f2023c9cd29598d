// How the trainer judges an answer beyond the check: a chapter's accepted alternatives, the lenient
// profile as switched on, the marks set against the nearest accepted form, retyping the sentence to
// correct a wrong answer, and speed as a signal.
#include "core/text/codec.hpp"
#include "support/running_trainer.hpp"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Three questions; the first accepts two other answers, the others none (the third lies past the
// end of ALSO.TXT).
void writeJudgedChapter(const Installation& installation, std::string_view judge) {
    // The judge lines follow a [judge] header appended to valid settings; an empty string leaves
    // the section empty.
    installation.writeSettings(validSettings() + "[judge]\r\n" + std::string(judge));
    installation.writeChapter(1, {"I am a student.", "It is two o'clock.", "See you."},
                              {"我是一名学生。", "两点了。", "再见。"});
    // One line per question: the first holds two alternatives split at '|', the second is empty.
    installation.writeChapterFile(1, "ALSO.TXT", "I'm a student | I am a pupil.\r\n\r\n");
}

class JudgingTest : public ::testing::Test {
protected:
    // By default no lenient rule, retyping or speed switch is on; subclasses pass their own judge
    // lines.
    explicit JudgingTest(std::string_view judge = "") { writeJudgedChapter(installation, judge); }
    static void submit(RunningTrainer& session, const char* typed) {
        session.view.answer = typed;
        session.submit();
    }
    // Status converted to UTF-8 for comparison with literals.
    static std::string status(const RunningTrainer& session) { return utf8(session.view.status); }
    Installation installation;
};

TEST_F(JudgingTest, AnAlternativeOfTheChapterIsRightAndOnlyForItsOwnQuestion) {
    RunningTrainer session(installation);
    // Each right answer asks whether to move on; the two yeses carry the session from question 1
    // to 2 and from 2 to 3, so each submission lands on the intended question.
    session.fakes.messages.answers = {MessageAnswer::yes, MessageAnswer::yes};
    submit(session, "i am a PUPIL.");
    EXPECT_TRUE(session.fakes.record.attempts().back().correct) << "case is ignored as for the sentence";
    EXPECT_EQ(session.lastMessage(), "恭喜你，答案正确，你又进步了哦！是否要进入下一题？");
    submit(session, "I am a pupil.");
    EXPECT_FALSE(session.fakes.record.attempts().back().correct) << "question 2 has no alternatives";
    submit(session, "It is two o'clock.");
    submit(session, "See you.");
    EXPECT_TRUE(session.fakes.record.attempts().back().correct) << "a line past the end of ALSO.TXT";
}

TEST_F(JudgingTest, AWrongAnswerIsMarkedAgainstTheNearestAcceptedForm) {
    RunningTrainer session(installation);
    // Answers the message shown for the wrong answer.
    session.fakes.messages.answers = {MessageAnswer::ok};
    submit(session, "I am a pupils.");
    session.trainer.toggleAnswer();
    std::string expectedWords;
    for (const WordPiece& piece : session.view.marks) {
        expectedWords += piece.expected.toStdString() + " ";
    }
    EXPECT_EQ(expectedWords, "I am a pupil. ") << "set against the alternative it is nearest to";
}

class LenientJudgingTest : public JudgingTest {
protected:
    // Switches on the contractions and numbers rules only.
    LenientJudgingTest() : JudgingTest("contractions=1\r\nnumbers=1\r\n") {}
};

TEST_F(LenientJudgingTest, ARightAnswerThroughARuleSaysWhichRule) {
    RunningTrainer session(installation);
    // Yes moves to question 2 after the first right answer; no keeps the session there after the
    // second.
    session.fakes.messages.answers = {MessageAnswer::yes, MessageAnswer::no};
    // Searches every status shown in the session, since later statuses replace the one being
    // looked for.
    const auto said = [&session](const char* status) {
        const std::vector<Text>& statuses = session.view.statuses;
        return std::find(statuses.begin(), statuses.end(), codec::gbk(status)) != statuses.end();
    };
    submit(session, "I'm a pupil.");
    EXPECT_TRUE(session.fakes.record.attempts().back().correct);
    EXPECT_TRUE(said("按宽松规则判对：缩写"));
    // Both "It's" and "2" need a rule, so both are named, in that order.
    submit(session, "It's 2 o'clock.");
    EXPECT_TRUE(session.fakes.record.attempts().back().correct);
    EXPECT_TRUE(said("按宽松规则判对：缩写、数字"));
}

TEST_F(JudgingTest, WithNoRuleSwitchedOnTheLongFormIsStillWrong) {
    RunningTrainer session(installation);
    session.fakes.messages.answers = {MessageAnswer::ok};
    // Matches neither the sentence nor either alternative word for word.
    submit(session, "I'm a pupil.");
    EXPECT_FALSE(session.fakes.record.attempts().back().correct);
}

class RetypingTest : public JudgingTest {
protected:
    // Switches on retyping after a wrong answer.
    RetypingTest() : JudgingTest("retype=1\r\n") {}
};

TEST_F(RetypingTest, AfterAWrongAnswerAndItsAnswerTheNextQuestionWaitsForTheSentence) {
    RunningTrainer session(installation);
    session.fakes.messages.answers = {MessageAnswer::ok};
    submit(session, "I am student.");
    EXPECT_FALSE(session.view.askingToRetype) << "not before the answer is shown";
    session.trainer.toggleAnswer();
    EXPECT_TRUE(session.view.askingToRetype);
    // The box is emptied so the sentence is typed afresh.
    EXPECT_TRUE(session.view.answer.empty());

    // Moving on is refused while the retype is pending.
    session.trainer.nextQuestion();
    EXPECT_EQ(utf8(session.view.topic).find("两点"), std::string::npos) << "still on question 1";
    EXPECT_EQ(status(session), "请先照正确答案再输入一遍（再按显示答案可跳过）");

    const std::size_t messagesBefore = session.fakes.messages.shown.size();
    // A misspelt retype keeps the request open.
    submit(session, "I am a studnet.");
    EXPECT_TRUE(session.view.askingToRetype);
    EXPECT_EQ(status(session), "还不对，请照正确答案再输入一遍");
    submit(session, "I am a student.");
    EXPECT_FALSE(session.view.askingToRetype);
    EXPECT_EQ(status(session), "改正了，可以进入下一题");
    EXPECT_EQ(session.fakes.messages.shown.size(), messagesBefore) << "retyping asks nothing";

    // The graded wrong answer plus two retypes.
    const std::vector<Attempt> attempts = session.fakes.record.attempts();
    ASSERT_EQ(attempts.size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(attempts[i].mode, "retype");
        EXPECT_FALSE(attempts[i].graded) << "retyping grades nothing";
    }
    // Only the first attempt reached the schedule, so the card was reviewed once.
    EXPECT_EQ(session.fakes.record.attemptLog().card(Utf8Text("iamastudent.")).value().reps, 1);

    session.trainer.nextQuestion();
    EXPECT_EQ(utf8(session.view.prompt), "两点了。");
}

// Showing the answer again skips the retyping; without the switch nothing is asked at all.
TEST(Retyping, OtherwiseTheNextQuestionFollowsAtOnce) {
    // Switched on, the second toggleAnswer skips the retype; switched off, none is asked; both end
    // on question 2.
    for (const bool switchedOn : {true, false}) {
        SCOPED_TRACE(switchedOn ? "skipped" : "switched off");
        Installation installation;
        writeJudgedChapter(installation, switchedOn ? "retype=1\r\n" : "");
        RunningTrainer session(installation);
        session.fakes.messages.answers = {MessageAnswer::ok};
        session.view.answer = "I am student.";
        session.submit();
        session.trainer.toggleAnswer();
        EXPECT_EQ(session.view.askingToRetype, switchedOn);
        if (switchedOn) {
            session.trainer.toggleAnswer();
            EXPECT_FALSE(session.view.askingToRetype);
        }
        session.trainer.nextQuestion();
        EXPECT_EQ(utf8(session.view.prompt), "两点了。");
    }
}

// `count` right first answers of sentences about as long as "iamastudent.", each in 3 seconds.
void answeredBefore(RunningTrainer& session, int count = 20) {
    // Alternates a 12-character and a 13-character sentence, near the 12 of "iamastudent.", so the
    // usual time for that length is 3 seconds and twice that is 6.
    for (int i = 0; i < count; ++i) {
        Attempt usual;
        usual.at = "2026-12-01T08:00:00.000Z";
        usual.sentence = Utf8Text(i % 2 == 0 ? "heisateacher" : "sheisadoctor.");
        usual.typed = usual.sentence;
        usual.correct = true;
        usual.mode = "typed";
        usual.seconds = 3;
        usual.graded = true;
        usual.rating = 3;
        // Each earlier answer must be kept, or the usual time would rest on fewer answers.
        ASSERT_TRUE(session.fakes.record.attemptLog().keep(usual, std::nullopt));
    }
}

TEST(SpeedAsSignal, ARightAnswerSlowerThanTwiceTheUsualIsHardOnlyWithTheSwitch) {
    struct Case {
        const char* name;
        const char* judge;
        std::chrono::milliseconds took;
        bool usualKnown;
        const char* due; // 08:00 plus the first learning step of the grade
    };
    // The clock starts at 08:00, plus the answer time. At 6.5 s, over twice the usual 6 s, the
    // grade is hard, with a 6-minute step: 08:06:06.5. Exactly 6 s is not slower and stays good,
    // with a 10-minute step, as does the case with the switch off. Without history even 60 s stays
    // good: 08:11:00.
    for (const Case& c :
         {Case{"slow, counted", "speed=1\r\n", 6500ms, true, "2026-12-12T08:06:06.500Z"},
          Case{"twice, not slower", "speed=1\r\n", 6000ms, true, "2026-12-12T08:10:06.000Z"},
          Case{"slow, switch off", "", 6500ms, true, "2026-12-12T08:10:06.500Z"},
          Case{"slow, too few known", "speed=1\r\n", 60000ms, false, "2026-12-12T08:11:00.000Z"}}) {
        SCOPED_TRACE(c.name);
        Installation installation;
        installation.writeSettings(validSettings() + "[judge]\r\n" + c.judge);
        installation.writeChapter(1, {"I am a student."}, {"我是一名学生。"});
        RunningTrainer session(installation);
        if (c.usualKnown) {
            answeredBefore(session);
        }
        session.fakes.messages.answers = {MessageAnswer::no};
        // The clock is moved before submitting, so the answer takes exactly `took`.
        session.fakes.clock.time += c.took;
        session.view.answer = "I am a student.";
        session.submit();
        const Attempt kept = session.fakes.record.attempts().back();
        EXPECT_TRUE(kept.correct) << "the chapter's end still counts it right";
        EXPECT_EQ(session.fakes.record.attemptLog().card(Utf8Text("iamastudent.")).value().due, c.due);
    }
}

TEST(SpeedAsSignal, AnAnswerJustGivenCountsAmongTheUsualTimes) {
    Installation installation;
    installation.writeSettings(validSettings() + "[judge]\r\nspeed=1\r\n");
    installation.writeChapter(1, {"I am a student.", "He is a doctor."}, {"我是一名学生。", "他是医生。"});
    RunningTrainer session(installation);
    // Nineteen earlier answers are one short of counting: the first rating stays good, and only
    // with that 3-second answer added does the slow second answer become hard.
    answeredBefore(session, 19);
    session.fakes.messages.answers = {MessageAnswer::yes, MessageAnswer::no};
    session.fakes.clock.time += 3s;
    session.view.answer = "I am a student.";
    session.submit();
    EXPECT_EQ(session.fakes.record.attempts().back().rating, static_cast<int>(Rating::good)) << "19 known";
    session.fakes.clock.time += 6500ms;
    session.view.answer = "He is a doctor.";
    session.submit();
    EXPECT_EQ(session.fakes.record.attempts().back().rating, static_cast<int>(Rating::hard))
        << "the twentieth was the answer before";
}

} // namespace

namespace {

// 我的答案也对: offered only beside the marks of a wrong answer; confirmed, the answer is right from then
// on and its submission regraded; declined, nothing changes. With retyping asked for, accepting ends it.
TEST_F(RetypingTest, MyAnswerIsRightTooOnceConfirmedAndFromThenOn) {
    RunningTrainer session(installation);
    session.fakes.messages.answers = {MessageAnswer::no};
    submit(session, "I am student.");
    EXPECT_FALSE(session.view.ownAnswerOffered) << "not before the answer is shown";
    session.trainer.toggleAnswer();
    EXPECT_TRUE(session.view.ownAnswerOffered);
    EXPECT_TRUE(session.view.askingToRetype);

    // The first call is declined and changes nothing, so the offer stays; the second is confirmed.
    session.trainer.acceptOwnAnswer();
    EXPECT_NE(session.lastMessage().find("I am student."), std::string::npos) << "the answer is named";
    EXPECT_FALSE(session.fakes.record.attempts().back().correct) << "declined";
    EXPECT_TRUE(session.view.ownAnswerOffered);

    session.trainer.acceptOwnAnswer();
    // One acceptance is recorded and the last attempt is regraded as right.
    EXPECT_EQ(session.fakes.record.acceptedLater(), std::vector<bool>{true});
    EXPECT_TRUE(session.fakes.record.attempts().back().correct);
    EXPECT_FALSE(session.view.ownAnswerOffered);
    EXPECT_FALSE(session.view.askingToRetype);
    // The shown answer is still the chapter's sentence; the learner's form is accepted beside it,
    // not in its place.
    EXPECT_EQ(utf8(session.view.expectedAnswer), "I am a student.");
    EXPECT_EQ(status(session), "已接受你的答案：这次改判为答对，以后这样回答也算对");

    // Leaving and coming back starts question 1 afresh.
    session.trainer.nextQuestion();
    session.trainer.previousQuestion();
    session.fakes.messages.answers = {MessageAnswer::no};
    submit(session, "i am student.");
    EXPECT_TRUE(session.fakes.record.attempts().back().correct) << "the accepted answer, case ignored";
    session.trainer.toggleAnswer();
    EXPECT_FALSE(session.view.ownAnswerOffered) << "nothing to accept after a right answer";
}

TEST_F(JudgingTest, MyAnswerIsNotOfferedWhenNothingCanBeKept) {
    RunningTrainer session(installation);
    session.fakes.messages.answers = {MessageAnswer::ok};
    // Record writes fail, so an accepted answer could not be kept, and the offer is withheld.
    session.fakes.record.failWrites(true);
    submit(session, "I am student.");
    session.trainer.toggleAnswer();
    EXPECT_FALSE(session.view.ownAnswerOffered);
    // Calling it anyway must ask no question.
    session.trainer.acceptOwnAnswer();
    for (const auto& shown : session.fakes.messages.shown) {
        EXPECT_NE(shown.kind, MessageKind::question) << "nothing asked";
    }
}

} // namespace
