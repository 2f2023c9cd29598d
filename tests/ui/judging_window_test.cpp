// 判分设置: every switch opens as stored and is stored, and in effect, the moment it is clicked.
#include "core/text/codec.hpp"
#include "ui/judging_window.hpp"
#include "ui/support/learner.hpp"
#include "ui/support/running_window.hpp"

#include <gtest/gtest.h>

namespace {

// Ties a check box to its key in the judge section and to a reader for the matching field of the
// preferences in effect.
struct Switch {
    const char* box;
    const char* key;
    bool (*inEffect)(const Preferences&);
};

// The eight switches, in the order both loops below go through them.
const Switch switches[] = {
    {"选择框1", "quotes", [](const Preferences& p) { return p.lenient.typographicMarks; }},
    {"选择框2", "contractions", [](const Preferences& p) { return p.lenient.contractions; }},
    {"选择框3", "numbers", [](const Preferences& p) { return p.lenient.numbers; }},
    {"选择框4", "spellings", [](const Preferences& p) { return p.lenient.spellings; }},
    {"选择框5", "fullwidth", [](const Preferences& p) { return p.lenient.fullWidthPunctuation; }},
    {"选择框6", "linebreaks", [](const Preferences& p) { return p.lenient.lineBreaks; }},
    {"选择框7", "retype", [](const Preferences& p) { return p.retypeToCorrect; }},
    {"选择框8", "speed", [](const Preferences& p) { return p.speedAsSignal; }},
};

TEST(JudgingWindow, EachSwitchOpensAsStoredAndIsStoredAndInEffectWhenClicked) {
    Installation installation;
    installation.writeChapter(1, {"I am a student."}, {"我是一名学生。"});
    // Only numbers and retype are stored as 1, so those two open checked and in effect, and the
    // other six open off.
    installation.writeSettings(validSettings() + "[judge]\r\nnumbers=1\r\nretype=1\r\n");
    RunningWindow running(installation, false);
    JudgingWindow window(running.preferences);
    window.show();
    for (const Switch& s : switches) {
        const bool stored = std::string(s.key) == "numbers" || std::string(s.key) == "retype";
        EXPECT_EQ(window.checked(s.box), stored) << s.key;
        EXPECT_EQ(s.inEffect(running.preferences.inEffect()), stored) << s.key;
    }
    // Each click flips one switch: it is stored as "1" if it was off before the click and "0" if
    // it was on, and the preferences in effect change at once.
    for (const Switch& s : switches) {
        const bool before = window.checked(s.box);
        clickControl(window, s.box);
        EXPECT_EQ(installation.storedSetting("judge", s.key), before ? "0" : "1") << s.key;
        EXPECT_EQ(s.inEffect(running.preferences.inEffect()), !before) << s.key;
    }
}

// With no settings written, all six lenient checks are off (lenient.any() is false), and so are
// retype and speed, so judging rests on the check alone.
TEST(JudgingWindow, NothingStoredJudgesAsTheCheckAlone) {
    Installation installation;
    installation.writeChapter(1, {"I am a student."}, {"我是一名学生。"});
    RunningWindow running(installation, false);
    const Preferences& p = running.preferences.inEffect();
    EXPECT_FALSE(p.lenient.any());
    EXPECT_FALSE(p.retypeToCorrect);
    EXPECT_FALSE(p.speedAsSignal);
    JudgingWindow window(running.preferences);
    for (const Switch& s : switches) {
        EXPECT_FALSE(window.checked(s.box)) << s.key;
    }
}

} // namespace
