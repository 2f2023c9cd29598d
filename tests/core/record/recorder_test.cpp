// Every submission kept before the trainer reacts, and the first one of each visit grading the
// sentence's card: wrong is Again, right after the answer was shown is Hard, right at once is Good.
#include "core/record/record_time.hpp"
#include "support/running_trainer.hpp"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Every test starts from valid settings and a two-sentence chapter with prompts. The second
// answer's double space shows up again when checking the card's stored answer.
class RecorderTest : public ::testing::Test {
protected:
    RecorderTest() {
        installation.writeSettings(validSettings());
        installation.writeChapter(1, {"I am a student.", "Good  Morning."}, {"我是一名学生。", "早上好。"});
    }
    // Puts the typed text in the view, then submits it as the learner would.
    void submit(RunningTrainer& session, const char* typed) {
        session.view.answer = typed;
        session.submit();
    }
    // value() throws when the sentence has no card, which fails the test. The key is the
    // normalized sentence, lowercase with spaces removed, as in "iamastudent.".
    static Card cardOf(RunningTrainer& session, const char* sentence) {
        return session.fakes.record.attemptLog().card(Utf8Text(sentence)).value();
    }
    Installation installation;
};

// The clock starts at 08:00:00.000. The seconds are measured from the question's start, not from
// the previous submission: 4.5 s for the first attempt and 4.5 + 3 = 7.5 s for the second.
TEST_F(RecorderTest, EachSubmissionIsKeptAndOnlyTheFirstOfAVisitGrades) {
    RunningTrainer session(installation);
    session.fakes.clock.time += 4500ms;
    session.fakes.messages.answers = {MessageAnswer::no};
    submit(session, "I am a teacher.");
    session.fakes.clock.time += 3s;
    // Surrounding spaces and lower case still count as correct. The attempt is kept, but it does
    // not grade the card again.
    submit(session, " i am a student. ");
    const std::vector<Attempt> attempts = session.fakes.record.attempts();
    ASSERT_EQ(attempts.size(), 2u) << "a submission of spaces only is no attempt";
    EXPECT_EQ(attempts[0].at, "2026-12-12T08:00:04.500Z");
    EXPECT_EQ(attempts[0].sentence, Utf8Text("iamastudent."));
    EXPECT_EQ(attempts[0].typed, Utf8Text("I am a teacher."));
    EXPECT_FALSE(attempts[0].correct);
    EXPECT_EQ(attempts[0].mode, "typed");
    EXPECT_DOUBLE_EQ(attempts[0].seconds, 4.5);
    EXPECT_EQ(attempts[0].chapter, 1);
    EXPECT_EQ(attempts[0].question, 1);
    EXPECT_TRUE(attempts[1].correct);
    EXPECT_DOUBLE_EQ(attempts[1].seconds, 7.5);

    // Only the wrong first submission graded the card, so Again puts it one minute after
    // 08:00:04.500.
    const Card& card = cardOf(session, "iamastudent.");
    EXPECT_EQ(card.reps, 1) << "graded once, by the wrong first submission";
    EXPECT_EQ(card.state, static_cast<int>(CardState::learning));
    EXPECT_EQ(card.due, "2026-12-12T08:01:04.500Z") << "Again: one minute";
    EXPECT_EQ(card.answer, Utf8Text("I am a student."));
    EXPECT_EQ(card.prompt, Utf8Text("我是一名学生。"));
    EXPECT_EQ(card.lastReview, "2026-12-12T08:00:04.500Z");
}

// Each learning step is counted from 08:00. Good leads to 10 minutes, Hard to 6 and Again to 1.
// Showing the answer before a right answer turns Good into Hard.
TEST_F(RecorderTest, TheGradeFollowsTheFirstSubmissionAndTheRevealedAnswer) {
    struct Case {
        const char* name;
        bool reveal;
        const char* first;
        const char* due; // 08:00 plus the first learning step the grade leads to
    };
    for (const Case& c : {Case{"right at once", false, "I am a student.", "2026-12-12T08:10:00.000Z"},
                          Case{"right after showing it", true, "I am a student.", "2026-12-12T08:06:00.000Z"},
                          Case{"wrong", false, "I am", "2026-12-12T08:01:00.000Z"}}) {
        SCOPED_TRACE(c.name);
        RunningTrainer session(installation);
        session.fakes.messages.answers = {MessageAnswer::no};
        if (c.reveal) {
            session.trainer.toggleAnswer();
        }
        submit(session, c.first);
        EXPECT_EQ(cardOf(session, "iamastudent.").due, c.due);
    }
}

// Leaving and returning starts a new visit, so the second right answer grades again. Ten minutes
// later this is the card's second step, which moves it to review.
TEST_F(RecorderTest, EachVisitGradesAgainAndTheCardKeepsItsHistory) {
    RunningTrainer session(installation);
    session.fakes.messages.answers = {MessageAnswer::no};
    submit(session, "I am a student.");
    session.fakes.clock.time += 10min;
    session.trainer.nextQuestion();
    session.trainer.previousQuestion();
    session.fakes.messages.answers = {MessageAnswer::no};
    submit(session, "I am a student.");
    const Card& card = cardOf(session, "iamastudent.");
    EXPECT_EQ(card.reps, 2);
    EXPECT_EQ(card.state, static_cast<int>(CardState::review)) << "graduated after its second step";
    EXPECT_EQ(session.fakes.record.attempts().size(), 2u);
}

// The attempt's sentence is the normalized key, while the card keeps the chapter's answer
// unchanged, double space included.
TEST_F(RecorderTest, WordsTakenFromTheGridMakeAGridAttemptOfTheCardAsTheCheckComparesIt) {
    RunningTrainer session(installation);
    session.trainer.nextQuestion();
    session.trainer.restoreWordGrid("");
    session.trainer.takeWord(1);
    session.trainer.takeWord(3);
    session.submit();
    ASSERT_EQ(session.fakes.record.attempts().size(), 1u);
    EXPECT_EQ(session.fakes.record.attempts()[0].mode, "grid");
    EXPECT_EQ(session.fakes.record.attempts()[0].sentence, Utf8Text("goodmorning."));
    EXPECT_EQ(session.fakes.record.attempts()[0].question, 2);
    EXPECT_EQ(cardOf(session, "goodmorning.").answer, Utf8Text("Good  Morning."));
}

// The first failed write shows the status once, and the trainer still gives its usual verdict.
// After that, answers are not written for the rest of the run, even once writes work again.
TEST_F(RecorderTest, ARecordThatFailsIsReportedOnceAndTheTrainerGoesOn) {
    RunningTrainer session(installation);
    session.fakes.record.failWrites(true);
    submit(session, "wrong");
    EXPECT_EQ(utf8(session.view.status), "学习记录无法保存，本次运行中的答题不再记录");
    EXPECT_EQ(session.lastMessage(), "对不起，答案错误，请再仔细思考一下！");
    session.view.setStatus("");
    submit(session, "wrong again");
    EXPECT_EQ(utf8(session.view.status), "") << "said once";
    session.fakes.record.failWrites(false);
    submit(session, "I am a student.");
    EXPECT_TRUE(session.fakes.record.attempts().empty()) << "not tried again in this run";
}

// With the clock an hour behind the question's start, the elapsed seconds are clamped to 0. The
// due time is never earlier than the current clock.
TEST_F(RecorderTest, AClockMovedBackMakesNoNegativeTimeNorACardDueInThePast) {
    RunningTrainer session(installation);
    session.fakes.clock.time -= 1h;
    submit(session, "wrong");
    ASSERT_EQ(session.fakes.record.attempts().size(), 1u);
    EXPECT_EQ(session.fakes.record.attempts()[0].seconds, 0);
    const Card& card = cardOf(session, "iamastudent.");
    EXPECT_GE(parseIsoUtc(card.due).value(), session.fakes.clock.time);
}

// With false as the second argument, the record is not opened at start. Resuming the stored
// position opens it. A replaced record leads to a message naming the moved file, and then the
// first question's prompt is shown.
TEST_F(RecorderTest, TheRecordOpensAsTheLearnerBeginsAndAMovedOneIsNamed) {
    RunningTrainer session(installation, false);
    EXPECT_EQ(session.fakes.record.opened, 0) << "the start does not wait for it";
    const Text aside = "/home/learner/.local/share/venlorin/record.sqlite.broken-20261212T080000Z";
    session.fakes.record.opening = {RecordOpening::Outcome::replaced, aside, {}};
    session.trainer.resumeStoredPosition();
    EXPECT_EQ(session.fakes.record.opened, 1);
    EXPECT_EQ(session.lastMessage(), "学习记录无法读取，已原样移到 " + aside + "，并开始新的学习记录。");
    EXPECT_EQ(utf8(session.view.prompt), "我是一名学生。");
}

// Both unavailable and read-only records clear recordKept from the start without any box. The
// status is said only at the first answer, and no attempt is ever stored.
TEST_F(RecorderTest, ARecordThatCannotKeepAnswersIsMarkedAllAlongAndSaidOnceAtTheFirstAnswer) {
    for (const RecordOpening::Outcome outcome :
         {RecordOpening::Outcome::unavailable, RecordOpening::Outcome::readOnly}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        RunningTrainer session(installation, true, [outcome](FakeServices& fakes) {
            fakes.record.opening = {outcome, {}, "read-only folder"};
        });
        EXPECT_TRUE(session.fakes.messages.shown.empty()) << "no box at the start";
        EXPECT_FALSE(session.view.recordKept);
        submit(session, "wrong");
        EXPECT_EQ(utf8(session.view.status), "学习记录无法保存，本次运行中的答题不再记录");
        session.view.setStatus("");
        submit(session, "wrong again");
        EXPECT_EQ(utf8(session.view.status), "");
        session.trainer.nextQuestion();
        EXPECT_FALSE(session.view.recordKept) << "the mark outlasts the status";
        EXPECT_TRUE(session.fakes.record.attempts().empty());
    }
}

// recordKept stays true while writes succeed and turns false at the first failure.
TEST_F(RecorderTest, ARecordThatStopsKeepingMidwayIsMarkedFromThen) {
    RunningTrainer session(installation);
    EXPECT_TRUE(session.view.recordKept);
    session.fakes.record.failWrites(true);
    submit(session, "wrong");
    EXPECT_EQ(utf8(session.view.status), "学习记录无法保存，本次运行中的答题不再记录");
    EXPECT_FALSE(session.view.recordKept);
}

// The chapter's end: of its questions, how many the latest visit got right at once, how many are
// in the mistakes book.
TEST_F(RecorderTest, TheChaptersEndSaysHowItWent) {
    struct Case {
        const char* name;
        bool markedBefore; // question 1 marked mastered before its wrong answer
        bool markedAfter;  // or after it
        const char* summary;
    };
    for (const Case& c :
         {Case{"wrong once", false, false, "本章 2 题，练习 2 题，一次答对 1 题（50%），1 题记入错题本"},
          Case{"marked mastered since", false, true,
               "本章 2 题，练习 2 题，一次答对 1 题（50%），0 题记入错题本"},
          Case{"marked mastered before", true, false,
               "本章 2 题，练习 2 题，一次答对 1 题（50%），1 题记入错题本"}}) {
        SCOPED_TRACE(c.name);
        RunningTrainer session(installation);
        MemoryRecord& record = session.fakes.record;
        // Each mark moves the clock one minute on, so the mark and the answers have distinct,
        // ordered times.
        const auto mark = [&] {
            record.reports().markMastered({Utf8Text("iamastudent.")}, isoUtc(session.fakes.clock.time));
            session.fakes.clock.time += 1min;
        };
        if (c.markedBefore) {
            mark();
        }
        // Question 1 is wrong first and right second, so only question 2 is right at once: 1 of 2
        // is 50 %. Question 1 stays in the mistakes book unless it is marked mastered after its
        // wrong answer. A mark made before the wrong answer does not clear it.
        submit(session, "wrong"); // question 1: wrong first, then right
        submit(session, "I am a student.");
        session.fakes.messages.answers = {MessageAnswer::yes};
        EXPECT_EQ(utf8(session.view.prompt), "早上好。");
        session.fakes.clock.time += 1min;
        if (c.markedAfter) {
            mark();
        }
        submit(session, "good morning.");
        EXPECT_EQ(session.lastMessage(), std::string("恭喜你已学完本章！\r\n") + c.summary);
    }
}

// The instant goes round the conversion to the millisecond. Parsing rejects empty text, a date
// alone, month 13, trailing characters, February 30 and hour 24.
TEST(RecordTime, WritesAndReadsIsoUtcToTheMillisecond) {
    const Instant instant = std::chrono::sys_days(std::chrono::year(2026) / 12 / 12) + 8h + 5min + 7s + 45ms;
    EXPECT_EQ(isoUtc(instant), "2026-12-12T08:05:07.045Z");
    EXPECT_EQ(parseIsoUtc("2026-12-12T08:05:07.045Z"), instant);
    for (const char* bad : {"", "2026-12-12", "2026-13-12T08:05:07.045Z", "2026-12-12T08:05:07.045Zx",
                            "2026-02-30T08:05:07.045Z", "2026-12-12T24:00:00.000Z"}) {
        EXPECT_FALSE(parseIsoUtc(bad).has_value()) << bad;
    }
}

// An answer alone does not close the record. saveAndExit closes it exactly once and ends the
// program once.
TEST_F(RecorderTest, LeavingTheProgramClosesTheRecordAfterTheLastAnswer) {
    RunningTrainer session(installation);
    submit(session, "I am");
    EXPECT_EQ(session.fakes.record.closed, 0);
    session.trainer.saveAndExit();
    EXPECT_EQ(session.fakes.record.closed, 1);
    EXPECT_EQ(session.fakes.end.ended, 1);
}

} // namespace
