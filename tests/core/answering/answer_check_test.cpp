// Submitting an answer: the comparison, the messages, the error sound and the reset.
#include "core/answering/answer_check.hpp"
#include "core/text/codec.hpp"
#include "support/running_trainer.hpp"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh installation with valid settings and a chapter 1 of three question pairs.
// Tests that change the settings do so before constructing their RunningTrainer.
class AnswerCheck : public ::testing::Test {
protected:
    AnswerCheck() {
        installation.writeSettings(validSettings());
        installation.writeChapter(1, {"I am a student.", "Hello, world.", "Good night."},
                                  {"我是一名学生。", "你好，世界。", "晚安。"});
    }
    // Each call rewrites the settings from validSettings with the given lines, so calls do not
    // pile up.
    void settings(const std::string& loginfoLines) {
        installation.writeSettings(validSettings(loginfoLines));
    }
    // The UTF-8 literal is converted to GBK before it is put in the answer field and submitted.
    void submit(RunningTrainer& session, const std::string& answerUtf8) {
        session.view.answer = codec::gbk(answerUtf8);
        session.submit();
    }
    Installation installation;
};

struct Comparison {
    const char* answer;
    LetterCase letterCase;
    bool correct;
};

class AnswerComparison : public ::testing::TestWithParam<Comparison> {};

// Every case is compared with the same sentence, so the table shows only what the comparison
// forgives.
TEST_P(AnswerComparison, IgnoresSpacesAndUnlessAskedLetterCase) {
    EXPECT_EQ(answerMatches(codec::gbk(GetParam().answer), "I am a student.", GetParam().letterCase),
              GetParam().correct)
        << GetParam().answer;
}

constexpr LetterCase ignored = LetterCase::ignored;
constexpr LetterCase counts = LetterCase::counts;

// Plain and full-width spaces are dropped wherever they stand. A missing or full-width stop, a
// tab, a newline and a full-width letter each make the answer wrong. Capitals pass when case is
// ignored and fail when it counts.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerComparison,
    ::testing::Values(
        Comparison{"I am a student.", ignored, true}, Comparison{"Iamastudent.", ignored, true},
        Comparison{"Iam a student .", ignored, true}, Comparison{"　I　am a student.　", ignored, true},
        Comparison{"I AM A STUDENT.", ignored, true}, Comparison{"I AM A STUDENT.", counts, false},
        Comparison{"I am a student.", counts, true}, Comparison{"I am a student", ignored, false},
        Comparison{"ｉ am a student.", ignored, false}, Comparison{"I am a student。", ignored, false},
        Comparison{"I am a\tstudent.", ignored, false}, Comparison{"I am a\nstudent.", ignored, false}));

// fit=1 alone makes letter case count; any other number leaves it ignored.
TEST_F(AnswerCheck, TheFitSettingDecidesWhetherLetterCaseCounts) {
    // Each line gets a fresh session that answers in capitals, so "accepted" means case was
    // ignored. The escaped value counts case as 1 does, and no fit line leaves case ignored.
    const std::pair<const char*, bool> cases[] = {{"fit=0\r\n", true},
                                                  {"fit=1\r\n", false},
                                                  {"fit=2\r\n", true},
                                                  {"fit=\xEF\xBC\x91\r\n", false},
                                                  {"", true}};
    for (const auto& [line, accepted] : cases) {
        settings(line);
        RunningTrainer session(installation);
        // A no is queued for the question dialog that a right answer raises, so that session stays
        // where it is.
        session.fakes.messages.answers.push_back(MessageAnswer::no);
        submit(session, "I AM A STUDENT.");
        EXPECT_EQ(session.lastMessage(), accepted ? "恭喜你，答案正确，你又进步了哦！是否要进入下一题？"
                                                  : "对不起，答案错误，请再仔细思考一下！")
            << line;
    }
}

// Empty input, ASCII spaces and mixed spaces are refused the same way. The prompt is unchanged and
// the position read on leaving stays 1/1, so the refusal does not move the session.
TEST_F(AnswerCheck, SpacesOnlyAnswerIsRefused) {
    RunningTrainer session(installation);
    for (const char* answer : {"", "   ", "　 　"}) {
        submit(session, answer);
        EXPECT_EQ(session.lastMessage(), "你还没有填写答案呢！");
        EXPECT_EQ(utf8(session.fakes.messages.shown.back().title), "信息：");
    }
    EXPECT_EQ(utf8(session.view.prompt), "我是一名学生。");
    EXPECT_EQ(session.leaveAndReadPosition(), "1/1");
}

// Nothing is queued, so the fake message box answers by default. The test expects that answer to
// move on: prompt 2 is shown, the answer is cleared, the status reads 第 2 题 and the position is
// 1/2.
TEST_F(AnswerCheck, CorrectAnswerAcceptedWithYesMovesOnLoadingOneMorePair) {
    RunningTrainer session(installation);
    submit(session, "i am a student.");
    ASSERT_EQ(session.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(session.fakes.messages.shown[0].kind, MessageKind::question);
    EXPECT_EQ(utf8(session.fakes.messages.shown[0].title), "消息");
    EXPECT_EQ(utf8(session.view.prompt), "你好，世界。");
    EXPECT_EQ(utf8(session.view.answer), "");
    EXPECT_EQ(utf8(session.view.status), "第 2 题");
    EXPECT_EQ(session.leaveAndReadPosition(), "1/2");
}

// After no, even a right answer leaves the prompt, the typed answer and the position untouched.
TEST_F(AnswerCheck, CorrectAnswerDeclinedWithNoChangesNothing) {
    RunningTrainer session(installation);
    session.fakes.messages.answers.push_back(MessageAnswer::no);
    submit(session, "I am a student.");
    EXPECT_EQ(utf8(session.view.prompt), "我是一名学生。");
    EXPECT_EQ(utf8(session.view.answer), "I am a student.");
    EXPECT_EQ(session.leaveAndReadPosition(), "1/1");
}

// topic=3 starts on the last question, Good night. A right answer there raises an information
// message with the chapter's summary instead of a question, keeps the answer and leaves the
// position at 1/3.
TEST_F(AnswerCheck, CorrectAnswerOnTheLastQuestionOnlyCongratulatesWithTheChaptersSummary) {
    std::string s = replaced(validSettings(), "topic=1", "topic=3");
    installation.writeSettings(s);
    RunningTrainer session(installation);
    submit(session, "Good night.");
    ASSERT_EQ(session.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(session.fakes.messages.shown[0].kind, MessageKind::information);
    EXPECT_EQ(session.lastMessage(),
              "恭喜你已学完本章！\r\n本章 3 题，练习 1 题，一次答对 1 题（100%），0 题记入错题本");
    EXPECT_EQ(utf8(session.fakes.messages.shown[0].title), "消息");
    EXPECT_EQ(utf8(session.view.answer), "Good night.");
    EXPECT_EQ(session.leaveAndReadPosition(), "1/3");
}

// Which error sound a wrong answer makes.
struct SoundChoice {
    // expected names the fake sound call that should be made (tone, mp3 or wav); an empty string
    // means none.
    const char* name;
    const char* lines;
    bool mp3, wav;
    const char* expected; // "", "tone", "mp3", "wav"
};

// Derives from the fixture, so every sound case gets its own installation and chapter.
class ErrorSound : public AnswerCheck, public ::testing::WithParamInterface<SoundChoice> {};

TEST_P(ErrorSound, FirstApplicableSoundPlays) {
    settings(GetParam().lines);
    // Sound files go in Error_voice as 1.mp3 and 1.wav; each case chooses which of them exist.
    if (GetParam().mp3) {
        installation.dir.write("Error_voice/1.mp3", "mp3");
    }
    if (GetParam().wav) {
        installation.dir.write("Error_voice/1.wav", "wav");
    }
    RunningTrainer session(installation);
    submit(session, "wrong");
    EXPECT_EQ(session.lastMessage(), "对不起，答案错误，请再仔细思考一下！");
    const auto& calls = session.fakes.sound.calls;
    if (std::string(GetParam().expected).empty()) {
        EXPECT_TRUE(calls.empty());
        return;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, GetParam().expected);
    // A tone must carry the frequency and duration from the beep lines; a file must be the one for
    // its kind in Error_voice.
    if (calls[0].what == "tone") {
        EXPECT_EQ(calls[0].frequency, 800);
        EXPECT_EQ(calls[0].duration, 250);
    } else {
        EXPECT_EQ(calls[0].path,
                  std::filesystem::path(installation.dir.file("Error_voice/1." + calls[0].what)));
    }
}

// beep=synthesis plays the tone even when both files exist. beep=custom, or no beep line, plays
// the mp3 before the wav, and with neither file nothing plays. play must be exactly true in lower
// case: TRUE plays nothing, as play=false does.
INSTANTIATE_TEST_SUITE_P(
    Choices, ErrorSound,
    ::testing::Values(SoundChoice{"Tone",
                                  "play=true\r\nbeep=synthesis\r\nbeepfrequency=800\r\nbeepsleep=250\r\n",
                                  true, true, "tone"},
                      SoundChoice{"Mp3BeforeWav", "play=true\r\nbeep=custom\r\n", true, true, "mp3"},
                      SoundChoice{"WavWithoutMp3", "play=true\r\n", false, true, "wav"},
                      SoundChoice{"NoFile", "play=true\r\n", false, false, ""},
                      SoundChoice{"PlayOff", "play=false\r\nbeep=synthesis\r\n", true, true, ""},
                      SoundChoice{"PlayNotExactlyTrue", "play=TRUE\r\n", true, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnswerCheck, WrongAnswerWithResetClearsAndRefillsTheGridEvenWhenTyping) {
    std::string s = replaced(validSettings(), "initialization=false", "initialization=true");
    installation.writeSettings(s);
    RunningTrainer session(installation);
    session.trainer.toggleAnswer();
    submit(session, "I am a teacher.");
    EXPECT_EQ(utf8(session.view.answer), "");
    EXPECT_EQ(utf8(session.view.expectedAnswer), "");
    EXPECT_FALSE(session.view.revealed);
    EXPECT_EQ(utf8(session.view.wordSlots[0]), "I");
    EXPECT_EQ(utf8(session.view.wordSlots[3]), "student.");
}

// With default settings a wrong answer keeps the typed text and the revealed sentence, and the
// word slots stay empty.
TEST_F(AnswerCheck, WrongAnswerWithoutResetKeepsEverything) {
    RunningTrainer session(installation);
    session.trainer.toggleAnswer();
    submit(session, "I am a teacher.");
    EXPECT_EQ(utf8(session.view.answer), "I am a teacher.");
    EXPECT_EQ(utf8(session.view.expectedAnswer), "I am a student.");
    EXPECT_EQ(utf8(session.view.wordSlots[0]), "");
}

// A chapter saved by an editor of today, in UTF-8 with its mark, is shown and checked as its GBK
// twin: the mark is no part of question 1.
TEST_F(AnswerCheck, AChapterInUtf8WithItsMarkIsAnsweredAsItsGbkTwin) {
    // Both files start with the mark. Neither the prompt nor the topic line shows it, and an exact
    // typed answer is right.
    installation.writeChapterFile(1, "TXT1.TXT", "\xEF\xBB\xBFI am a student.\r\nHello, world.\r\n");
    installation.writeChapterFile(1, "TXT2.TXT", "\xEF\xBB\xBF我是一名学生。\r\n你好，世界。\r\n");
    RunningTrainer session(installation);
    EXPECT_EQ(utf8(session.view.prompt), "我是一名学生。");
    EXPECT_EQ(utf8(session.view.topic), "当前章节主题：I am a student.（我是一名学生。）");
    session.fakes.messages.answers.push_back(MessageAnswer::no);
    submit(session, "I am a student.");
    EXPECT_EQ(session.lastMessage(), "恭喜你，答案正确，你又进步了哦！是否要进入下一题？");
}

// Names GBK cannot write are shown, typed and checked as they are.
TEST_F(AnswerCheck, CharactersGbkLacksAreShownAndCheckedAsTheyAre) {
    // A one-line chapter, so a right answer ends it; only the opening of the end message is
    // compared, because the summary follows it. The lower-case first letter and the doubled space
    // are forgiven for these letters as for plain ASCII ones.
    installation.writeChapterFile(1, "TXT1.TXT",
                                  "\xEF\xBB\xBFS\xC3\xB8ren\u2019s caf\xC3\xA9 is na\xC3\xAFve.\r\n");
    installation.writeChapterFile(1, "TXT2.TXT", "\xEF\xBB\xBF索伦的咖啡馆很天真。\r\n");
    RunningTrainer session(installation);
    session.trainer.toggleAnswer();
    EXPECT_EQ(utf8(session.view.expectedAnswer), "Søren’s café is naïve.");
    submit(session, "søren’s  café is naïve.");
    EXPECT_EQ(session.lastMessage().substr(0, std::string("恭喜你已学完本章！").size()),
              "恭喜你已学完本章！");
}

} // namespace

namespace {

// After a wrong answer, and only until the question changes or is answered right, 显示答案 sets the
// last wrong answer against the sentence.
TEST_F(AnswerCheck, AfterAWrongAnswerTheRevealMarksIt) {
    // The reveal toggles: the first call shows the sentence with no marks yet, and the second
    // hides it again.
    RunningTrainer session(installation);
    session.trainer.toggleAnswer();
    EXPECT_EQ(utf8(session.view.expectedAnswer), "I am a student.");
    EXPECT_TRUE(session.view.marks.empty());
    session.trainer.toggleAnswer();

    submit(session, "I am a teacher.");
    submit(session, "I am a studnet.");
    session.trainer.toggleAnswer();
    // Four words give four marks; only the fourth, studnet, is misspelt, so the marks come from
    // the last wrong answer. While marks are shown, expectedAnswer stays empty.
    ASSERT_EQ(session.view.marks.size(), 4u);
    EXPECT_EQ(session.view.marks[3].mark, WordMark::misspelt) << "the last wrong answer, not the first";
    EXPECT_EQ(utf8(session.view.expectedAnswer), "");
    session.trainer.toggleAnswer();
    EXPECT_TRUE(session.view.marks.empty());

    // A right answer, declined with no, clears the wrong one: the next reveal shows the plain
    // sentence.
    session.fakes.messages.answers.push_back(MessageAnswer::no);
    submit(session, "I am a student.");
    session.trainer.toggleAnswer();
    EXPECT_EQ(utf8(session.view.expectedAnswer), "I am a student.") << "answered right: nothing to mark";
    session.trainer.toggleAnswer();

    // A wrong answer followed by a move to the next question also leaves nothing to mark.
    submit(session, "I am student.");
    session.trainer.nextQuestion();
    session.trainer.toggleAnswer();
    EXPECT_EQ(utf8(session.view.expectedAnswer), "Hello, world.") << "a new question: nothing wrong yet";
}

TEST_F(AnswerCheck, ADifferenceOnlyOfCaseOrOfPunctuationIsNamed) {
    // Under fit=1 a difference only of case is named. Without fit, a missing full stop is named as
    // only punctuation. A difference of both, or of spelling, leaves the status 已获取题目. The status
    // is read after revealing.
    const struct {
        const char* settings;
        const char* answer;
        const char* status;
    } cases[] = {
        {"fit=1\r\n", "i am a student.", "只有大小写不同"},
        {"", "I am a student", "只有标点不同"},
        {"fit=1\r\n", "i am a student", "已获取题目"},
        {"", "I am a studnet.", "已获取题目"},
    };
    for (const auto& c : cases) {
        settings(c.settings);
        RunningTrainer session(installation);
        submit(session, c.answer);
        session.trainer.toggleAnswer();
        EXPECT_EQ(utf8(session.view.status), c.status) << c.answer;
    }
}

} // namespace
