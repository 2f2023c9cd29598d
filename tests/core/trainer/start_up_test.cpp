// Start-up: the settings file is checked, read and validated in a fixed order, and the
// orderly end stores the position only when asked.
#include "support/running_trainer.hpp"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Every test starts from an installation with two chapters written: chapter 1 holds four English
// and Chinese pairs, and chapter 2 holds one.
class StartUp : public ::testing::Test {
protected:
    StartUp() {
        installation.writeChapter(1, {"I am a student.", "Good morning.", "How are you?", "Fine, thanks."},
                                  {"我是一名学生。", "早上好。", "你好吗？", "很好，谢谢。"});
        installation.writeChapter(2, {"See you."}, {"再见。"});
    }
    Installation installation;
};

// The settings file is never written here, so the start has nothing to read.
TEST_F(StartUp, MissingSettingsFileIsReportedAndEndsWithoutWritingAnything) {
    RunningTrainer trainer(installation, false);
    ASSERT_EQ(trainer.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(trainer.fakes.messages.shown[0].kind, MessageKind::error);
    EXPECT_EQ(utf8(trainer.fakes.messages.shown[0].message), "缺少配置文件log.ini，程序无法继续运行！");
    EXPECT_EQ(utf8(trainer.fakes.messages.shown[0].title), "信息：");
    EXPECT_EQ(trainer.fakes.end.ended, 1);
    // The error ends the run without creating log.ini.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(installation.dir.file("log.ini"))));
}

// Each required key, absent or stored as the marker, stops the start.
struct BrokenSetting {
    const char* key;
    const char* replacement; // the line that takes the key's place; "" removes it
};

class StartUpWithBrokenSetting : public StartUp, public ::testing::WithParamInterface<BrokenSetting> {};

// The settings are valid except for one required line, which is cut out or replaced.
TEST_P(StartUpWithBrokenSetting, EndsWithTheReadFailureAndLeavesTheFileAlone) {
    std::string settings = validSettings();
    const std::string line = std::string(GetParam().key) + "=";
    // The search includes the preceding newline and the "=". This means only a whole key matches,
    // never a key that merely begins with the same letters. The key therefore must not be on the
    // file's first line.
    const auto at = settings.find("\n" + line);
    ASSERT_NE(at, std::string::npos);
    const auto end = settings.find("\r\n", at + 1);
    // The replacement starts just after the newline and runs through the line's CRLF. For
    // "\nlog=1\r\n" it covers the 7 bytes "log=1\r\n", so an empty replacement removes the whole
    // line.
    settings.replace(at + 1, end + 2 - (at + 1), GetParam().replacement);
    installation.writeSettings(settings);
    // The bytes are taken after the edit, so the final check proves that a failed read writes
    // nothing back.
    const std::string before = installation.settingsBytes();

    RunningTrainer trainer(installation, false);
    ASSERT_EQ(trainer.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(utf8(trainer.fakes.messages.shown[0].message), "读取配置信息失败！");
    EXPECT_EQ(trainer.fakes.messages.shown[0].kind, MessageKind::error);
    EXPECT_EQ(trainer.fakes.end.ended, 1);
    EXPECT_EQ(installation.settingsBytes(), before);
}

// There are nine cases: six removals and three marker values. The section case pads the "=" and
// the value with blanks, and the read still fails.
INSTANTIATE_TEST_SUITE_P(RequiredKeys, StartUpWithBrokenSetting,
                         ::testing::Values(BrokenSetting{"section", ""}, BrokenSetting{"topic", ""},
                                           BrokenSetting{"log", ""}, BrokenSetting{"skn", ""},
                                           BrokenSetting{"input", ""}, BrokenSetting{"initialization", ""},
                                           BrokenSetting{"skn", "skn=假\r\n"},
                                           BrokenSetting{"section", "section = 假 \r\n"},
                                           BrokenSetting{"log", "log=假\r\n"}));

// Resumption at the stored question, with the fonts set at the first activation only.
struct Resumption {
    // Field meanings: topic is the text stored after "topic=", shown is the 1-based question
    // expected on screen, and status is the expected status text.
    const char* topic;
    int shown;
    const char* status;
};

class Resume : public StartUp, public ::testing::WithParamInterface<Resumption> {};

TEST_P(Resume, LoadsUpToTheStoredQuestionAndShowsIt) {
    std::string settings = replaced(validSettings(), "topic=1", std::string("topic=") + GetParam().topic);
    installation.writeSettings(settings);
    RunningTrainer trainer(installation);
    EXPECT_EQ(utf8(trainer.view.status), GetParam().status);
    const std::vector<std::string> prompts{"我是一名学生。", "早上好。", "你好吗？", "很好，谢谢。"};
    // The 1-based shown value is converted to an index into the four chapter-1 prompts.
    EXPECT_EQ(utf8(trainer.view.prompt), prompts[static_cast<std::size_t>(GetParam().shown - 1)]);
    // Going on asks for the question after the one shown, loaded or not.
    trainer.trainer.nextQuestion();
    // Because shown is 1-based, the next question's index equals shown. It is capped at 3, the
    // last prompt. For example, shown 2 gives index 2, "你好吗？", while shown 4 stays at index 3.
    EXPECT_EQ(utf8(trainer.view.prompt), prompts[static_cast<std::size_t>(std::min(GetParam().shown, 3))]);
}

// The cases trace as follows. "2.5" shows question 2 but keeps 2.5 in the status. "9" and the
// 20-digit value both stop at question 4. "0" and "abc" show question 1 with a numbered status,
// whereas "1" and "1.00000001" report "已获取题目".
INSTANTIATE_TEST_SUITE_P(
    StoredTopics, Resume,
    ::testing::Values(Resumption{"1", 1, "已获取题目"}, Resumption{"4", 4, "第 4 道题目"},
                      Resumption{"2.5", 2, "第 2.5 道题目"}, Resumption{"1.00000001", 1, "已获取题目"},
                      Resumption{"9", 4, "第 4 道题目"}, Resumption{"0", 1, "第 1 道题目"},
                      Resumption{"abc", 1, "第 1 道题目"},
                      Resumption{"99999999999999999999", 4, "第 4 道题目"}));

// Leaving the program stores the position only when asked, and only once one was resumed.
TEST_F(StartUp, LeavingStoresChapterAndQuestionKeepingEveryOtherLine) {
    // The settings are surrounded by a comment line, an extra key and a further section with
    // padded blanks. None of these may change when the position is saved.
    installation.writeSettings("; 我的设置\r\n" + validSettings("video=真的\r\n") +
                               "\r\n[extra]\r\nX = 1 \r\n");
    const std::string before = installation.settingsBytes();
    RunningTrainer trainer(installation);
    trainer.trainer.nextQuestion();
    trainer.trainer.nextQuestion();
    trainer.trainer.saveAndExit();
    EXPECT_EQ(trainer.fakes.events.runs, 1);
    EXPECT_EQ(trainer.fakes.end.ended, 1);
    // Starting from question 1, two steps reach question 3. So "topic=1" becoming "topic=3" is the
    // only difference from the bytes taken before.
    EXPECT_EQ(installation.settingsBytes(), replaced(before, "topic=1", "topic=3"));
}

TEST_F(StartUp, LeavingWritesNothingWhenThePositionIsNotToBeStored) {
    // log=0 turns off storing the position on exit.
    installation.writeSettings(replaced(validSettings(), "log=1", "log=0"));
    const std::string before = installation.settingsBytes();
    RunningTrainer trainer(installation);
    trainer.trainer.nextQuestion();
    trainer.trainer.saveAndExit();
    EXPECT_EQ(trainer.fakes.end.ended, 1);
    EXPECT_EQ(installation.settingsBytes(), before);
}

TEST_F(StartUp, LeavingBeforeTheFirstActivationKeepsTheStoredPosition) {
    installation.writeSettings(replaced(validSettings(), "topic=1", "topic=3"));
    const std::string before = installation.settingsBytes();
    // No activation happens, so the stored topic=3 must survive unchanged.
    RunningTrainer trainer(installation, false);
    trainer.trainer.saveAndExit();
    EXPECT_EQ(trainer.fakes.end.ended, 1);
    EXPECT_EQ(installation.settingsBytes(), before);
}

} // namespace
