// Moving between questions and chapters with real clicks on the main window.
#include "support/running_trainer.hpp"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds count lines of the form stem + number + ".", so numbered("Third ", 2) gives "Third 1."
// and "Third 2."; the trailing period shows up in every expected prompt and answer below, and a
// count below 1 gives an empty list.
std::vector<std::string> numbered(const char* stem, int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
        lines.push_back(stem + std::to_string(i) + ".");
    }
    return lines;
}

// Every test gets a fresh installation with valid settings and three chapters, and every test that
// calls startAt does so before it constructs RunningTrainer.
class Navigation : public ::testing::Test {
protected:
    Navigation() {
        installation.writeSettings(validSettings());
        // Answers come first and prompts second, which is why prompts read "题目N." and answers
        // "Answer N."; chapter 1 has 12 questions so index 11 exists, and chapter 3 has only 2 so
        // both of its ends are one step away.
        installation.writeChapter(1, numbered("Answer ", 12), numbered("题目", 12));
        installation.writeChapter(2, numbered("Second ", 3), numbered("第二章", 3));
        installation.writeChapter(3, numbered("Third ", 2), numbered("第三章", 2));
    }
    void startAt(const char* section, const char* topic) {
        // Edits the default settings text, so startAt("3", "2") yields section=3 and topic=2; the
        // leaveAndReadPosition results read as "section/topic", for example "3/2".
        std::string settings = replaced(validSettings(), "section=1", std::string("section=") + section);
        settings = replaced(settings, "topic=1", std::string("topic=") + topic);
        installation.writeSettings(settings);
    }
    Installation installation;
};

// The word list reads the whole chapter; the learner stays where they were and moves on as before.
TEST_F(Navigation, TheChaptersAnswersLeaveTheQuestionOnScreenAndTheWayOnAsTheyWere) {
    RunningTrainer session(installation);
    session.trainer.nextQuestion();
    // Reading all 12 answers must not move the learner: the prompt stays on question 2, and the
    // next step still goes to 3.
    const std::vector<Text> answers = session.trainer.chapterAnswers();
    ASSERT_EQ(answers.size(), 12u);
    EXPECT_EQ(answers.front(), "Answer 1.");
    EXPECT_EQ(answers.back(), "Answer 12.");
    EXPECT_EQ(utf8(session.view.prompt), "题目2.");
    session.trainer.nextQuestion();
    EXPECT_EQ(utf8(session.view.prompt), "题目3.");
    // The index is zero-based, so 11 opens the twelfth question, the last in chapter 1.
    session.trainer.goToQuestion(11);
    EXPECT_EQ(utf8(session.view.prompt), "题目12.");
    session.trainer.nextQuestion();
    // On the last question, nextQuestion only sets this status line.
    EXPECT_EQ(utf8(session.view.status), "已经是最后一题，没有下一题");
}

TEST_F(Navigation, NextAndPreviousMoveThroughLoadedQuestionsReadingOnlyWhenNeeded) {
    RunningTrainer session(installation);
    session.trainer.nextQuestion();
    session.trainer.nextQuestion();
    EXPECT_EQ(utf8(session.view.prompt), "题目3.");
    session.trainer.previousQuestion();
    session.trainer.previousQuestion();
    EXPECT_EQ(utf8(session.view.prompt), "题目1.");
    // Stepping with next or previous writes the status as "第 N 题", while jumping or opening a
    // chapter writes "第 N 道题目".
    EXPECT_EQ(utf8(session.view.status), "第 1 题");
    session.trainer.nextQuestion();
    EXPECT_EQ(utf8(session.view.prompt), "题目2.");
    EXPECT_EQ(utf8(session.view.status), "第 2 题");
    // Reading starts at question 1 and the session leaves on question 2 of chapter 1.
    EXPECT_EQ(session.leaveAndReadPosition(), "1/2");
}

TEST_F(Navigation, MovingClearsTheAnswerBoxAndHidesTheAnswer) {
    RunningTrainer session(installation);
    session.view.answer = "typed";
    session.trainer.toggleAnswer();
    EXPECT_EQ(utf8(session.view.expectedAnswer), "Answer 1.");
    EXPECT_TRUE(session.view.revealed);
    session.trainer.nextQuestion();
    EXPECT_EQ(utf8(session.view.answer), "");
    EXPECT_EQ(utf8(session.view.expectedAnswer), "");
    // After moving, the typed text, the shown answer and the revealed flag are all reset.
    EXPECT_FALSE(session.view.revealed);
}

TEST_F(Navigation, ToggleAnswerTwiceHidesItAgain) {
    RunningTrainer session(installation);
    session.trainer.toggleAnswer();
    session.trainer.toggleAnswer();
    EXPECT_EQ(utf8(session.view.expectedAnswer), "");
    EXPECT_FALSE(session.view.revealed);
}

TEST_F(Navigation, EndsOfTheChapterOnlyReport) {
    startAt("3", "2");
    RunningTrainer session(installation);
    session.view.answer = "kept";
    session.trainer.toggleAnswer();
    // Started on chapter 3's last question, so nextQuestion can only report.
    session.trainer.nextQuestion();
    EXPECT_EQ(utf8(session.view.status), "已经是最后一题，没有下一题");
    EXPECT_EQ(utf8(session.view.prompt), "第三章2.");
    EXPECT_EQ(utf8(session.view.answer), "kept");
    EXPECT_EQ(utf8(session.view.expectedAnswer), "Third 2.");
    // A refused move leaves the typed text, the shown answer and the revealed flag untouched.
    EXPECT_TRUE(session.view.revealed);

    session.trainer.previousQuestion();
    session.trainer.previousQuestion();
    // Two steps back from question 2: the first reaches question 1, the second only reports.
    EXPECT_EQ(utf8(session.view.status), "已经是第一题，没有上一题");
    EXPECT_EQ(utf8(session.view.prompt), "第三章1.");
    EXPECT_EQ(session.leaveAndReadPosition(), "3/1");
}

TEST_F(Navigation, GoForwardShowsThePickedQuestion) {
    startAt("1", "8");
    RunningTrainer session(installation);
    for (int i = 0; i < 5; ++i) {
        // Five steps back from question 8 reach question 3.
        session.trainer.previousQuestion();
    }
    ASSERT_EQ(utf8(session.view.prompt), "题目3.");
    // selected is a zero-based list index, so 5 picks question 6.
    session.view.selected = 5;
    session.goToSelected();
    EXPECT_EQ(utf8(session.view.prompt), "题目6.");
    EXPECT_EQ(utf8(session.view.status), "第 6 道题目");
    EXPECT_EQ(session.leaveAndReadPosition(), "1/6");
}

TEST_F(Navigation, GoBackKeepsTypedText) {
    startAt("1", "5");
    RunningTrainer session(installation);
    session.view.answer = "typed";
    session.trainer.toggleAnswer();
    session.view.selected = 1;
    session.goToSelected();
    EXPECT_EQ(utf8(session.view.prompt), "题目2.");
    EXPECT_EQ(utf8(session.view.answer), "typed");
    // A jump keeps the typed text and the revealed flag but empties the expected answer; the next
    // toggle then hides rather than shows.
    EXPECT_EQ(utf8(session.view.expectedAnswer), "");
    EXPECT_TRUE(session.view.revealed);
    session.trainer.toggleAnswer();
    EXPECT_FALSE(session.view.revealed);
    EXPECT_EQ(utf8(session.view.expectedAnswer), "");
}

TEST_F(Navigation, GoToTheCurrentQuestionShowsItAgain) {
    startAt("1", "4");
    RunningTrainer session(installation);
    session.trainer.toggleAnswer();
    session.view.selected = 3;
    // Index 3 is question 4, the one already shown; the jump still hides its revealed answer and
    // rewrites the status.
    session.goToSelected();
    EXPECT_EQ(utf8(session.view.expectedAnswer), "");
    EXPECT_EQ(utf8(session.view.status), "第 4 道题目");
    session.trainer.nextQuestion();
    EXPECT_EQ(utf8(session.view.status), "第 5 题");
}

TEST_F(Navigation, NextChapterOpensItAtItsFirstQuestion) {
    startAt("2", "2");
    RunningTrainer session(installation);
    session.view.answer = "typed";
    session.trainer.nextChapter();
    EXPECT_EQ(utf8(session.view.prompt), "第三章1.");
    EXPECT_EQ(utf8(session.view.answer), "");
    // A new chapter empties the answer box, sizes the list to its 2 questions and selects index 0.
    EXPECT_EQ(utf8(session.view.status), "第 1 道题目");
    EXPECT_EQ(session.view.listLength, 2);
    EXPECT_EQ(session.view.selected, 0);
    EXPECT_EQ(utf8(session.view.heading), "当前第 3 章，共 2 道题目");
    // The topic line pairs the chapter's first answer with its first prompt in brackets.
    EXPECT_EQ(utf8(session.view.topic), "当前章节主题：Third 1.（第三章1.）");
    EXPECT_EQ(session.leaveAndReadPosition(), "3/1");
}

// As a chapter just imported is opened: any number, forward or back, and one not there only said.
TEST_F(Navigation, GoToChapterOpensItAtItsFirstQuestion) {
    startAt("1", "7");
    RunningTrainer session(installation);
    session.trainer.goToChapter(3);
    EXPECT_EQ(utf8(session.view.prompt), "第三章1.");
    EXPECT_EQ(utf8(session.view.heading), "当前第 3 章，共 2 道题目");
    session.trainer.goToChapter(2);
    EXPECT_EQ(utf8(session.view.prompt), "第二章1.");
    // Chapter 9 does not exist, so only the status changes; end.ended stays 0, so the program does
    // not end.
    session.trainer.goToChapter(9);
    EXPECT_EQ(utf8(session.view.status), "没有第 9 章");
    EXPECT_EQ(utf8(session.view.prompt), "第二章1.");
    EXPECT_EQ(session.fakes.end.ended, 0);
    EXPECT_EQ(session.leaveAndReadPosition(), "2/1");
}

TEST_F(Navigation, ChapterRangeEndsOnlyReport) {
    startAt("3", "2");
    RunningTrainer session(installation);
    session.trainer.nextChapter();
    EXPECT_EQ(utf8(session.view.status), "已经是最后一章了，没有下一章");
    EXPECT_EQ(utf8(session.view.prompt), "第三章2.");
    EXPECT_EQ(session.view.listLength, 2);

    session.trainer.previousChapter();
    // Two steps back from chapter 3 reach chapter 1, and the third step only reports.
    session.trainer.previousChapter();
    EXPECT_EQ(utf8(session.view.heading), "当前第 1 章，共 12 道题目");
    session.trainer.previousChapter();
    EXPECT_EQ(utf8(session.view.status), "当前已经是第一章，没有上一章");
    EXPECT_EQ(session.fakes.end.ended, 0);
    EXPECT_EQ(session.leaveAndReadPosition(), "1/1");
}

TEST_F(Navigation, MissingPreviousChapterEndsThroughTheOpenFailure) {
    startAt("3", "1");
    // With chapter 2's folder removed, stepping back from chapter 3 fails to open it, shows one
    // message titled after chapter 2 and ends the program once.
    QDir(QString::fromStdString(installation.dir.file("res/section2"))).removeRecursively();
    RunningTrainer session(installation);
    session.trainer.previousChapter();
    ASSERT_EQ(session.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(utf8(session.fakes.messages.shown[0].title), "第2章");
    EXPECT_EQ(session.fakes.end.ended, 1);
}

TEST_F(Navigation, PlainFileNamedLikeTheNextChapterCountsAsOne) {
    startAt("3", "1");
    // A plain file at the next chapter's path is tried as a chapter, fails at its answer file and
    // ends the program.
    installation.dir.write("res/section4", "not a folder");
    RunningTrainer session(installation);
    session.trainer.nextChapter();
    EXPECT_EQ(session.fakes.end.ended, 1);
    EXPECT_EQ(utf8(session.fakes.messages.shown.at(0).message), "打开txt1.txt失败，无法继续运行！");
}

// The stored chapter deleted while the trainer was closed: the learner is not locked out.
TEST_F(Navigation, AStoredChapterWhoseFolderIsGoneGivesWayToTheLowestThatOpens) {
    // No chapter 7 was written, so the stored position names a chapter that is gone.
    startAt("7", "5");
    // Chapter 1 cannot be opened: the lowest that opens is chapter 2.
    QFile::remove(QString::fromStdString(installation.dir.file("res/section1/TXT1.TXT")));
    RunningTrainer session(installation);
    ASSERT_EQ(session.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(utf8(session.fakes.messages.shown[0].message), "打开txt1.txt失败，无法继续运行！");
    EXPECT_EQ(utf8(session.fakes.messages.shown[0].title), "第7章");
    // Unlike a failed move, a missing stored chapter at start shows its message but does not end
    // the program.
    EXPECT_EQ(session.fakes.end.ended, 0);
    EXPECT_EQ(utf8(session.view.heading), "当前第 2 章，共 3 道题目");
    EXPECT_EQ(utf8(session.view.prompt), "第二章1.");
    EXPECT_EQ(utf8(session.view.status), "第 7 章已不存在，现从第 2 章第 1 题开始");
    session.trainer.nextQuestion();
    // One step forward from question 1 of chapter 2 stores 2/2.
    EXPECT_EQ(session.leaveAndReadPosition(), "2/2") << "the next start opens chapter 2";
}

TEST_F(Navigation, AStoredChapterThatIsThereButCannotBeOpenedStillEndsTheProgram) {
    startAt("2", "1");
    // The folder exists but its prompt file is missing, which ends the program instead of falling
    // back as a missing folder does.
    QFile::remove(QString::fromStdString(installation.dir.file("res/section2/TXT2.TXT")));
    RunningTrainer session(installation, false);
    EXPECT_EQ(utf8(session.fakes.messages.shown.at(0).message), "打开txt2.txt失败，无法继续运行！");
    EXPECT_EQ(session.fakes.end.ended, 1);
}

TEST_F(Navigation, AStoredChapterGoneWithNoChapterLeftEndsTheProgram) {
    startAt("2", "1");
    for (const char* chapter : {"res/section1", "res/section2", "res/section3"}) {
        QDir(QString::fromStdString(installation.dir.file(chapter))).removeRecursively();
    }
    // No chapter folder remains to fall back to, so one message is shown and the program ends.
    RunningTrainer session(installation, false);
    EXPECT_EQ(session.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(session.fakes.end.ended, 1);
}

// A chapter whose first answer line is blank has nothing to show; nothing may break.
TEST_F(Navigation, ChapterWithoutLoadableQuestionKeepsEveryButtonHarmless) {
    // The first answer line holds only spaces, so chapter 2 has no question it can show, although
    // its prompt file has lines.
    installation.writeChapterFile(2, "TXT1.TXT", "\r\n  \r\n");
    installation.writeChapterFile(2, "TXT2.TXT", "x\r\ny\r\n");
    startAt("2", "3");
    RunningTrainer session(installation);
    EXPECT_EQ(utf8(session.view.prompt), "");
    EXPECT_EQ(utf8(session.view.status), "本章没有可以显示的题目");
    Trainer& t = session.trainer;
    t.nextQuestion();
    t.previousQuestion();
    t.goToQuestion(0);
    t.toggleAnswer();
    t.restoreWordGrid("");
    t.takeWord(1);
    t.toggleWordGrid();
    session.view.answer = "anything";
    // None of these calls may show a prompt or end the program.
    session.submit();
    EXPECT_EQ(utf8(session.view.prompt), "");
    EXPECT_EQ(session.fakes.end.ended, 0);
    session.trainer.nextChapter();
    // Moving to the next chapter still works from the empty chapter.
    EXPECT_EQ(utf8(session.view.prompt), "第三章1.");
}

TEST_F(Navigation, GoWithAnEmptyListDoesNothing) {
    // An empty answer file leaves the question list empty.
    installation.writeChapterFile(2, "TXT1.TXT", "");
    startAt("2", "1");
    RunningTrainer session(installation);
    const std::string status = utf8(session.view.status);
    session.goToSelected();
    EXPECT_EQ(utf8(session.view.status), status);
    // With nothing loaded, the stored question number is 0.
    EXPECT_EQ(session.leaveAndReadPosition(), "2/0");
}

} // namespace
