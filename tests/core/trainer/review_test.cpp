// Reviews: the sentences due, or those of the mistakes book, shown, checked and read aloud from what
// the record kept of them, while the chapter waits where the learner left it.
#include "core/record/record_time.hpp"
#include "support/running_trainer.hpp"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Every card is in review state with the same scheduling fields; only the texts, the due time and
// where it was met differ.
Card cardDue(const char* sentence, const char* answer, const char* prompt, const char* due, int chapter,
             int question) {
    Card card;
    card.sentence = Utf8Text(sentence);
    card.answer = Utf8Text(answer);
    card.prompt = Utf8Text(prompt);
    card.due = due;
    card.chapter = chapter;
    card.question = question;
    card.state = static_cast<int>(CardState::review);
    card.stability = 3;
    card.difficulty = 5;
    card.reps = 2;
    card.lastReview = "2026-12-09T08:00:00.000Z";
    card.scheduledDays = 3;
    return card;
}

class ReviewTest : public ::testing::Test {
protected:
    ReviewTest() {
        installation.writeSettings(validSettings());
        // Chapter 1 has three questions and chapter 2 one, so chapter moves and positions can be
        // checked.
        installation.writeChapter(1, {"I am a student.", "Good morning.", "How are you?"},
                                  {"我是一名学生。", "早上好。", "你好吗？"});
        installation.writeChapter(2, {"See you."}, {"再见。"});
    }
    // Two sentences due (the later one first in the record), one not yet; none of them in the
    // chapter files as they are now.
    static void keepCards(FakeServices& fakes) {
        for (const Card& card :
             {cardDue("seeyoulater.", "See you later.", "回头见。", "2026-12-12T07:00:00.000Z", 3, 4),
              cardDue("thankyou.", "Thank you.", "谢谢你。", "2026-12-11T07:00:00.000Z", 2, 7),
              cardDue("notyet.", "Not yet.", "还没有。", "2026-12-13T07:00:00.000Z", 1, 2)}) {
            // A failed put stops the setup before the trainer uses the record.
            ASSERT_TRUE(fakes.record.put(card));
        }
    }
    static void submit(RunningTrainer& session, const char* typed) {
        session.view.answer = typed;
        session.submit();
    }
    Installation installation;
};

TEST_F(ReviewTest, NothingDueSaysSoAndLeavesTheChapterAsItWas) {
    RunningTrainer session(installation);
    // The chapter is on question 2, so leaving it as it was is checked away from its start.
    session.trainer.nextQuestion();
    session.trainer.startDueReview();
    EXPECT_EQ(session.lastMessage(), "今天没有要复习的句子");
    EXPECT_FALSE(session.view.reviewing);
    EXPECT_EQ(utf8(session.view.prompt), "早上好。");
    EXPECT_EQ(utf8(session.view.status), "第 2 题");
}

TEST_F(ReviewTest, TheDueSentencesComeEarliestFirstFromTheRecordNotTheChapter) {
    RunningTrainer session(installation, true, keepCards);
    // Two cards are due by the fake clock; notyet. is not.
    session.trainer.startDueReview();
    EXPECT_TRUE(session.view.reviewing);
    EXPECT_EQ(utf8(session.view.heading), "今日复习，共 2 句");
    // thankyou. comes first because its due time is earlier, though it was put second.
    EXPECT_EQ(utf8(session.view.prompt), "谢谢你。");
    // Where the sentence was met comes from the card's chapter and question, not from the chapter
    // files.
    EXPECT_EQ(utf8(session.view.topic), "本句来自第 2 章第 7 题");
    EXPECT_EQ(utf8(session.view.status), "复习 第 1/2 题");

    session.trainer.previousQuestion();
    // At each edge the step is refused with a message and the sentence stays.
    EXPECT_EQ(utf8(session.view.status), "已经是第一题，没有上一题");
    session.trainer.nextQuestion();
    EXPECT_EQ(utf8(session.view.prompt), "回头见。");
    EXPECT_EQ(utf8(session.view.status), "复习 第 2/2 题");
    session.trainer.nextQuestion();
    EXPECT_EQ(utf8(session.view.status), "已经是最后一题，没有下一题");
    EXPECT_EQ(utf8(session.view.prompt), "回头见。");
    session.trainer.toggleAnswer();
    EXPECT_EQ(utf8(session.view.expectedAnswer), "See you later.");
}

TEST_F(ReviewTest, AnswersAreCheckedAgainstTheCardAndKeptAsReviews) {
    RunningTrainer session(installation, true, keepCards);
    session.trainer.startDueReview();
    session.fakes.clock.time += 5s;
    // Without the full stop it is wrong; the next answer, with a doubled space, is right.
    submit(session, "thank you");
    EXPECT_EQ(session.lastMessage(), "对不起，答案错误，请再仔细思考一下！");
    session.fakes.messages.answers = {MessageAnswer::yes};
    submit(session, "Thank  you.");
    EXPECT_EQ(session.lastMessage(), "恭喜你，答案正确，你又进步了哦！是否要进入下一题？");
    EXPECT_EQ(utf8(session.view.prompt), "回头见。") << "yes moves on within the review";

    const std::vector<Attempt> attempts = session.fakes.record.attempts();
    ASSERT_EQ(attempts.size(), 2u);
    for (const Attempt& attempt : attempts) {
        EXPECT_EQ(attempt.mode, "review");
        EXPECT_EQ(attempt.sentence, Utf8Text("thankyou."));
        EXPECT_EQ(attempt.chapter, 2);
        EXPECT_EQ(attempt.question, 7);
    }
    // Only the first attempt grades the card; the right answer after it is kept ungraded, so the
    // lapse stands.
    EXPECT_TRUE(attempts[0].graded);
    EXPECT_FALSE(attempts[1].graded);
    const Card graded = session.fakes.record.attemptLog().card(Utf8Text("thankyou.")).value();
    EXPECT_EQ(graded.lapses, 1) << "a review card answered wrong lapses";
    EXPECT_EQ(graded.state, static_cast<int>(CardState::relearning));
    EXPECT_EQ(graded.answer, Utf8Text("Thank you."));
}

TEST_F(ReviewTest, TheLastRightAnswerEndsTheReviewAndTheChapterIsWhereItWas) {
    RunningTrainer session(installation, true, keepCards);
    // The chapter is on question 3 when the review starts.
    session.trainer.nextQuestion();
    session.trainer.nextQuestion();
    session.trainer.startDueReview();
    // Going to the last due sentence and answering it right ends the review, though the first was
    // never answered.
    session.trainer.nextQuestion();
    submit(session, "See you later.");
    EXPECT_EQ(session.lastMessage(), "复习完成！本次复习 2 句，回到刚才学习的章节。");
    EXPECT_FALSE(session.view.reviewing);
    EXPECT_EQ(utf8(session.view.heading), "当前第 1 章，共 3 道题目");
    EXPECT_EQ(utf8(session.view.topic), "当前章节主题：I am a student.（我是一名学生。）");
    EXPECT_EQ(utf8(session.view.prompt), "你好吗？");
    EXPECT_EQ(utf8(session.view.status), "第 3 道题目");
    EXPECT_EQ(utf8(session.view.answer), "");
    EXPECT_EQ(session.leaveAndReadPosition(), "1/3") << "the stored position is the chapter's";
}

TEST_F(ReviewTest, EndingTheReviewOrLeavingDuringItKeepsTheChapterPosition) {
    {
        RunningTrainer session(installation, true, keepCards);
        session.trainer.nextQuestion();
        session.trainer.startDueReview();
        session.trainer.nextQuestion();
        session.trainer.endReview();
        EXPECT_FALSE(session.view.reviewing);
        EXPECT_EQ(utf8(session.view.prompt), "早上好。");
        session.trainer.endReview();
        EXPECT_EQ(utf8(session.view.prompt), "早上好。") << "ending twice changes nothing";
    }
    RunningTrainer session(installation, true, keepCards);
    session.trainer.nextQuestion();
    session.trainer.startDueReview();
    // Leaving during the review stores chapter 1, question 2, not the review's place.
    EXPECT_EQ(session.leaveAndReadPosition(), "1/2");
}

// The review ends with a word, and the learner types into the question that follows.
TEST_F(ReviewTest, ChoosingAQuestionOrAChapterEndsTheReviewFirst) {
    struct Case {
        const char* name;
        void (*act)(RunningTrainer&);
        const char* prompt;
        const char* status;
    };
    for (const Case& c : {
             // The selection is zero-based, so 2 is question 3; each status begins by saying the
             // review has ended.
             Case{"GO", [](RunningTrainer& s) { s.view.selected = 2, s.goToSelected(); }, "你好吗？",
                  "已结束复习，第 3 道题目"},
             Case{"next chapter", [](RunningTrainer& s) { s.trainer.nextChapter(); }, "再见。",
                  "已结束复习，第 1 道题目"},
             Case{"previous chapter", [](RunningTrainer& s) { s.trainer.previousChapter(); },
                  "我是一名学生。", "已结束复习，当前已经是第一章，没有上一章"},
         }) {
        SCOPED_TRACE(c.name);
        RunningTrainer session(installation, true, keepCards);
        session.trainer.startDueReview();
        // answerFocused counts focus requests, so a rise shows the box was focused after the act.
        const int focused = session.view.answerFocused;
        c.act(session);
        EXPECT_FALSE(session.view.reviewing);
        EXPECT_EQ(utf8(session.view.prompt), c.prompt);
        EXPECT_EQ(utf8(session.view.status), c.status);
        EXPECT_GT(session.view.answerFocused, focused);
    }
}

TEST_F(ReviewTest, EveryQuestionShownGivesTheAnswerBoxTheFocus) {
    RunningTrainer session(installation, true, keepCards);
    // The start itself focuses once.
    EXPECT_EQ(session.view.answerFocused, 1) << "at the start";
    const std::pair<const char*, void (*)(Trainer&)> actions[] = {
        {"next question", [](Trainer& t) { t.nextQuestion(); }},
        {"previous question", [](Trainer& t) { t.previousQuestion(); }},
        {"next chapter", [](Trainer& t) { t.nextChapter(); }},
        {"previous chapter", [](Trainer& t) { t.previousChapter(); }},
        {"review", [](Trainer& t) { t.startDueReview(); }},
        {"end of the review", [](Trainer& t) { t.endReview(); }},
    };
    // Each action, edge cases included, must raise the count by exactly one.
    for (const auto& [name, act] : actions) {
        const int before = session.view.answerFocused;
        act(session.trainer);
        EXPECT_EQ(session.view.answerFocused, before + 1) << name;
    }
}

TEST_F(ReviewTest, TheMistakesReviewTakesTheGivenSentencesInTheirOrder) {
    RunningTrainer session(installation, true, keepCards);
    // Given order is kept; gone. has no card and is dropped, and notyet. is taken though not due.
    session.trainer.reviewMistakes({Utf8Text("notyet."), Utf8Text("gone."), Utf8Text("thankyou.")});
    EXPECT_EQ(utf8(session.view.heading), "错题复习，共 2 句") << "a sentence without a card is left out";
    EXPECT_EQ(utf8(session.view.prompt), "还没有。") << "not due, but in the book";
    session.trainer.endReview();
    // An empty list only reports and starts nothing.
    session.trainer.reviewMistakes({});
    EXPECT_EQ(session.lastMessage(), "错题本里没有要复习的句子");
    EXPECT_FALSE(session.view.reviewing);
}

class ReviewWithWordGrid : public ReviewTest {
protected:
    ReviewWithWordGrid() {
        // video=true sends reading aloud to speech, and input=1 in place of input=0 shows the word
        // grid.
        installation.writeSettings(replaced(validSettings("video=true\r\n"), "input=0", "input=1"));
    }
};

TEST_F(ReviewWithWordGrid, TheGridAndReadingAloudUseTheReviewedSentence) {
    RunningTrainer session(installation, true, keepCards);
    session.trainer.startDueReview();
    std::vector<std::string> words;
    // Empty slots are skipped and the words sorted, so slot order is not checked.
    for (const Text& word : session.view.wordSlots) {
        if (!word.empty()) {
            words.push_back(utf8(word));
        }
    }
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"Thank", "you."}));
    session.trainer.readAloud();
    ASSERT_EQ(session.fakes.speech.syntheses.size(), 1u);
    EXPECT_EQ(utf8(session.fakes.speech.syntheses[0].text), "Thank you.");
}

TEST_F(ReviewTest, WithRecordingsChosenTheReviewPlaysTheRecordingOfWhereTheSentenceWasMet) {
    // A recording placed where thankyou. was met: chapter 2, question 7.
    installation.dir.write("res/section2_Music/split_7.mp3", "mp3");
    RunningTrainer session(installation, true, keepCards);
    session.trainer.startDueReview();
    session.trainer.readAloud();
    ASSERT_FALSE(session.fakes.sound.calls.empty());
    EXPECT_EQ(session.fakes.sound.calls.back().what, "mp3");
    EXPECT_EQ(session.fakes.sound.calls.back().path.filename(), "split_7.mp3");
    EXPECT_EQ(session.fakes.sound.calls.back().path.parent_path().filename(), "section2_Music");
}

} // namespace
