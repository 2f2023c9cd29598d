// The first-run agreement: asked once on a computer, between the settings file check and the
// first setting read.
#include "support/running_trainer.hpp"

#include <gtest/gtest.h>

namespace {

class Agreement : public ::testing::Test {
protected:
    Agreement() {
        installation.writeSettings(validSettings());
        installation.writeChapter(1, {"I am a student."}, {"我是一名学生。"});
    }
    Installation installation;
};

TEST_F(Agreement, AnEarlierAcceptanceGoesStraightOn) {
    RunningTrainer running(installation);
    EXPECT_EQ(running.fakes.agreement.asked, 0);
    EXPECT_EQ(running.fakes.agreement.remembered, 0);
    EXPECT_EQ(running.state().currentIndex, 1);
}

TEST_F(Agreement, AcceptingIsRememberedAndTheStartGoesOn) {
    Installation fresh;
    fresh.writeSettings(validSettings());
    fresh.writeChapter(1, {"I am a student."}, {"我是一名学生。"});
    FakeServices fakes;
    fakes.agreement.markerPresent = false;
    FakeView view;
    SettingsFile settings(fresh.folder().locate("\\log.ini"));
    Trainer trainer(view, fakes.services(), fresh.folder(), settings);
    trainer.startUp();
    EXPECT_EQ(fakes.agreement.asked, 1);
    EXPECT_EQ(fakes.agreement.remembered, 1);
    EXPECT_EQ(trainer.state().agreementAccepted, 64);
    EXPECT_EQ(fakes.end.ended, 0);
    EXPECT_EQ(utf8(trainer.state().chapterNo), "1") << "the settings are read after the agreement";
}

TEST_F(Agreement, RefusingEndsTheProgramWithoutAWordReadingAndWritingNothing) {
    FakeServices fakes;
    fakes.agreement.markerPresent = false;
    fakes.agreement.answer = false;
    FakeView view;
    SettingsFile settings(installation.folder().locate("\\log.ini"));
    const std::string before = installation.settingsBytes();
    Trainer trainer(view, fakes.services(), installation.folder(), settings);
    trainer.startUp();
    EXPECT_EQ(fakes.end.ended, 1);
    EXPECT_EQ(fakes.agreement.remembered, 0);
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(trainer.state().agreementAccepted, 0);
    EXPECT_TRUE(trainer.state().chapterNo.empty()) << "no setting was read";
    EXPECT_EQ(trainer.state().answerFile, 0);
    trainer.saveAndExit();
    EXPECT_EQ(installation.settingsBytes(), before);
}

TEST_F(Agreement, AMissingSettingsFileIsReportedBeforeTheAgreementIsShown) {
    Installation empty;
    FakeServices fakes;
    fakes.agreement.markerPresent = false;
    FakeView view;
    SettingsFile settings(empty.folder().locate("\\log.ini"));
    Trainer trainer(view, fakes.services(), empty.folder(), settings);
    trainer.startUp();
    EXPECT_EQ(fakes.agreement.asked, 0);
    EXPECT_EQ(utf8(fakes.messages.shown.at(0).message), "缺少配置文件log.ini，程序无法继续运行！");
}

} // namespace
