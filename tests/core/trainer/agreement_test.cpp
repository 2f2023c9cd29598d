// The first-run agreement: asked once on a computer, between the settings file check and the
// first setting read.
#include "support/running_trainer.hpp"

#include <gtest/gtest.h>

namespace {

class Agreement : public ::testing::Test {
protected:
    // Every test starts from valid settings and a one-question chapter, so only the agreement
    // marker and the answer vary.
    Agreement() {
        installation.writeSettings(validSettings());
        installation.writeChapter(1, {"I am a student."}, {"我是一名学生。"});
    }
    // Passed as RunningTrainer's hook, it removes the marker of an earlier acceptance, so the
    // trainer finds none and asks.
    static void neverAccepted(FakeServices& fakes) { fakes.agreement.markerPresent = false; }
    Installation installation;
};

TEST_F(Agreement, AnEarlierAcceptanceGoesStraightOn) {
    RunningTrainer running(installation);
    EXPECT_EQ(running.fakes.agreement.asked, 0);
    EXPECT_EQ(running.fakes.agreement.remembered, 0);
    EXPECT_EQ(utf8(running.view.prompt), "我是一名学生。");
}

TEST_F(Agreement, AcceptingIsRememberedAndTheStartGoesOn) {
    RunningTrainer running(installation, false, neverAccepted);
    EXPECT_EQ(running.fakes.agreement.asked, 1);
    EXPECT_EQ(running.fakes.agreement.remembered, 1);
    EXPECT_EQ(running.fakes.end.ended, 0);
    EXPECT_EQ(utf8(running.view.heading), "当前第 1 章，共 1 道题目")
        << "the settings are read after the agreement";
}

TEST_F(Agreement, RefusingEndsTheProgramWithoutAWordReadingAndWritingNothing) {
    // The settings bytes are taken before the start, so the final comparison shows that a refusal
    // wrote nothing.
    const std::string before = installation.settingsBytes();
    RunningTrainer running(installation, false, [](FakeServices& fakes) {
        neverAccepted(fakes);
        fakes.agreement.answer = false;
    });
    EXPECT_EQ(running.fakes.end.ended, 1);
    EXPECT_EQ(running.fakes.agreement.remembered, 0);
    EXPECT_TRUE(running.fakes.messages.shown.empty());
    EXPECT_EQ(utf8(running.view.heading), "") << "no chapter was opened";
    EXPECT_TRUE(running.fakes.hotkeys.calls.empty());
    // The normal save path is run on purpose after the refusal: even it must leave the settings
    // file as it was.
    running.trainer.saveAndExit();
    EXPECT_EQ(installation.settingsBytes(), before);
}

TEST_F(Agreement, AMissingSettingsFileIsReportedBeforeTheAgreementIsShown) {
    Installation empty;
    RunningTrainer running(empty, false, neverAccepted);
    // With no settings file the start stops at the file check, so the agreement, which comes after
    // it, is never asked.
    EXPECT_EQ(running.fakes.agreement.asked, 0);
    EXPECT_EQ(utf8(running.fakes.messages.shown.at(0).message), "缺少配置文件log.ini，程序无法继续运行！");
}

} // namespace
