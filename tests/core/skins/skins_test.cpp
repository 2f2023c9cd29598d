// Switching skins: the stored skin applied at the start, and each switch remembered.
#include "core/text/codec.hpp"
#include "support/running_trainer.hpp"

#include <gtest/gtest.h>

namespace {

class SkinsTest : public ::testing::Test {
protected:
    SkinsTest() {
        installation.writeChapter(1, {"I am a student."}, {"我是一名学生。"});
        // Codes 0, 1 and 2 attach SkinH.She, vista.she and 银白经典.she in turn, as the steps below
        // show; the content only needs to be a stylesheet.
        for (const char* file : {"SkinH.She", "vista.she", "银白经典.she"}) {
            installation.dir.write(std::string("skn/") + file, "QLabel { color: black; }");
        }
    }
    // The call text that the fake skin service records when it attaches a file under skn/.
    std::string attach(const char* file) const {
        return "attach " + (std::filesystem::path(installation.dir.path()) / "skn" / file).string();
    }
    Installation installation;
};

TEST_F(SkinsTest, TheStoredSkinIsAppliedAtTheStart) {
    struct Case {
        const char* skn;
        std::vector<std::string> calls;
    };
    // At the start, code 0 needs no call and 3 detaches. Codes outside 0 to 3 call nothing, and
    // 1.9 is read as 1.
    const Case cases[] = {
        {"0", {}},
        {"1", {attach("vista.she"), "aero 1"}},
        {"2", {attach("银白经典.she"), "aero 1"}},
        {"3", {"detach"}},
        {"7", {}},
        {"1.9", {attach("vista.she"), "aero 1"}},
        {"-1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skn);
        installation.writeSettings(replaced(validSettings(), "skn=0", std::string("skn=") + c.skn));
        RunningTrainer running(installation, false);
        EXPECT_EQ(running.fakes.skins.calls, c.calls);
    }
}

TEST_F(SkinsTest, ASwitchToTheSkinAppliedChangesNothing) {
    installation.writeSettings(validSettings());
    RunningTrainer running(installation);
    Skins& skins = running.skins;
    // Each step gives the result of switchSkin and the calls it made. A switch to the code already
    // applied returns false and calls nothing, while 9 returns true with no call.
    const struct {
        int code;
        bool changed;
        std::vector<std::string> calls;
    } steps[] = {
        {0, false, {}},
        {2, true, {attach("银白经典.she"), "aero 1"}},
        {0, true, {attach("SkinH.She"), "aero 1"}},
        {0, false, {}},
        {3, true, {"detach"}},
        {3, false, {}},
        {9, true, {}},
        {1, true, {attach("vista.she"), "aero 1"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.code);
        running.fakes.skins.calls.clear();
        EXPECT_EQ(skins.switchSkin(static_cast<SkinCode>(step.code)), step.changed);
        EXPECT_EQ(running.fakes.skins.calls, step.calls);
    }
    running.fakes.skins.calls.clear();
    // After the last step the applied skin is vista.she, so a switch to SkinCode::vista changes
    // nothing.
    EXPECT_FALSE(skins.switchSkin(SkinCode::vista));
    EXPECT_TRUE(running.fakes.skins.calls.empty());
}

} // namespace
