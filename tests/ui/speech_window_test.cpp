// The speech settings window: what it shows when it opens, and what each choice stores.
#include "core/text/codec.hpp"
#include "ui/speech_window.hpp"
#include "ui/support/learner.hpp"
#include "ui/support/running_window.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class SpeechWindowTest : public ::testing::Test {
protected:
    // Every test's installation holds chapter 1, one English sentence with its Chinese line,
    // before any trainer starts on it.
    SpeechWindowTest() { installation.writeChapter(1, {"I am a student."}, {"我是一名学生。"}); }

    // A trainer started on `msc` as the [msc] section's lines.
    void start(const std::string& msc) {
        // The [msc] block of validSettings(), CRLF line ends included, is swapped for `msc`, so an
        // empty `msc` gives settings without that block, as the last case of the first test needs.
        std::string settings = validSettings();
        settings = replaced(settings, "[msc]\r\nengine=intp65\r\nVoicepeople=xiaoyu\r\n", msc);
        installation.writeSettings(settings);
        // false keeps the main window from being shown and activated, so only the speech window
        // comes up.
        running = std::make_unique<RunningWindow>(installation, false);
        // The window works on the running trainer's preferences and message boxes, so what it
        // stores reaches the installation's settings and what it reports lands in
        // running->messages.
        window = std::make_unique<SpeechWindow>(running->preferences, running->messages);
        window->show();
    }
    std::string shown(const char* list) const { return utf8(window->caption(list)); }
    // Every entry of the list in its order, as UTF-8.
    std::vector<std::string> items(const char* list) const {
        auto* combo = qobject_cast<QComboBox*>(window->control(list));
        std::vector<std::string> texts;
        for (int i = 0; i < combo->count(); ++i) {
            texts.push_back(combo->itemText(i).toStdString());
        }
        return texts;
    }
    void pick(const char* list, int item) { pickItem(*window, list, item); }
    // Read back from the installation's stored settings, not from the window, so a value counts
    // only once it has been written.
    std::string stored(const char* key) const { return installation.storedSetting("msc", key); }
    void click(const char* button) { clickControl(*window, button); }

    // Members are destroyed in reverse order: window goes before running, whose preferences and
    // messages it uses, and both go before installation.
    Installation installation;
    std::unique_ptr<RunningWindow> running;
    std::unique_ptr<SpeechWindow> window;
};

TEST_F(SpeechWindowTest, OpensOnTheStoredEngineAndVoice) {
    struct Case {
        const char* msc;
        const char* engine;
        const char* voice;
        std::vector<std::string> voices;
    };
    // Traced: a trailing space after intp65 still opens the standard engine; vivi21 offers 女声
    // alone, even with xiaoyu stored; an unknown engine opens on the personal one; no [msc]
    // section opens like intp65 with xiaoyu.
    const Case cases[] = {
        {"[msc]\r\nengine=intp65\r\nVoicepeople=xiaoyu\r\n", "标准发声引擎", "男声", {"女声", "男声"}},
        {"[msc]\r\nengine=intp65 \r\nVoicepeople=xiaoyan\r\n", "标准发声引擎", "女声", {"女声", "男声"}},
        {"[msc]\r\nengine=vivi21\r\nVoicepeople=vixq\r\n", "个性化发声引擎", "女声", {"女声"}},
        {"[msc]\r\nengine=vivi21\r\nVoicepeople=xiaoyu\r\n", "个性化发声引擎", "女声", {"女声"}},
        {"[msc]\r\nengine=other\r\nVoicepeople=other\r\n", "个性化发声引擎", "女声", {"女声"}},
        {"", "标准发声引擎", "男声", {"女声", "男声"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msc);
        start(c.msc);
        EXPECT_EQ(window->windowTitle().toStdString(), "关于语音合成：");
        EXPECT_EQ(items("组合框1"), (std::vector<std::string>{"标准发声引擎", "个性化发声引擎"}));
        EXPECT_EQ(shown("组合框1"), c.engine);
        EXPECT_EQ(items("组合框2"), c.voices);
        EXPECT_EQ(shown("组合框2"), c.voice);
        // Reset in this order because the window holds the running trainer's preferences and
        // messages; the next start() builds both afresh.
        window.reset();
        running.reset();
    }
}

TEST_F(SpeechWindowTest, EachPickIsStoredAtOnce) {
    start("[msc]\r\nengine=intp65\r\nVoicepeople=xiaoyu\r\n");
    // pickItem goes through the pop-up and Enter, the learner's way; the picked voice is written
    // without any button.
    pick("组合框2", 0);
    EXPECT_EQ(stored("Voicepeople"), "xiaoyan");
    pick("组合框2", 1);
    EXPECT_EQ(stored("Voicepeople"), "xiaoyu");
    pick("组合框1", 1);
    EXPECT_EQ(stored("engine"), "vivi21");
    EXPECT_EQ(stored("Voicepeople"), "xiaoyu") << "the engine alone changes no voice";
    EXPECT_EQ(items("组合框2"), std::vector<std::string>{"女声"});
    pick("组合框2", 0);
    EXPECT_EQ(stored("Voicepeople"), "vixq");
    // Back on the standard engine the list shows 女声 while Voicepeople stays vixq, as the checks
    // after the exit confirm.
    pick("组合框1", 0);
    EXPECT_EQ(stored("engine"), "intp65");
    EXPECT_EQ(shown("组合框2"), "女声");
    // "退出" writes nothing more; what the lists stored stays.
    click("按钮2");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored("engine"), "intp65");
    EXPECT_EQ(stored("Voicepeople"), "vixq");
    // Neither the picks nor the exit raised a message box.
    EXPECT_TRUE(running->messages.shown.empty());
}

TEST_F(SpeechWindowTest, ConfirmStoresTheEngineAndForTheStandardOneTheVoice) {
    struct Case {
        int engine, voice;
        const char* engineStored;
        const char* voiceStored;
    };
    for (const Case& c :
         {Case{0, 0, "intp65", "xiaoyan"}, Case{0, 1, "intp65", "xiaoyu"}, Case{1, 0, "vivi21", "kept"}}) {
        // Voicepeople starts as kept, a value no list entry maps to, so the vivi21 case shows that
        // confirming the personal engine writes no voice.
        start("[msc]\r\nengine=intp65\r\nVoicepeople=kept\r\n");
        auto* engines = qobject_cast<QComboBox*>(window->control("组合框1"));
        // Set without the learner's pop-up and Enter; had this stored at once, the vivi21 case
        // would find vixq instead of kept, so what is stored comes from 按钮1.
        engines->setCurrentIndex(c.engine);
        window->setSelectedIndex("组合框2", c.voice);
        click("按钮1");
        EXPECT_EQ(stored("engine"), c.engineStored);
        EXPECT_EQ(stored("Voicepeople"), c.voiceStored);
        ASSERT_EQ(running->messages.shown.size(), 1u);
        EXPECT_EQ(utf8(running->messages.shown[0].message), "修改成功，本次改动在下次运行时生效");
        EXPECT_EQ(utf8(running->messages.shown[0].title), "信息：");
        EXPECT_FALSE(window->isVisible());
        window.reset();
        running.reset();
    }
}

TEST_F(SpeechWindowTest, OpeningReloadsTheTrainersEngineAndVoice) {
    start("[msc]\r\nengine=intp65\r\nVoicepeople=xiaoyu\r\n");
    pick("组合框1", 1);
    pick("组合框2", 0);
    // Move-assignment builds the new window before the old one is destroyed; the old one's picks
    // are already stored, and the new one opens on them.
    window = std::make_unique<SpeechWindow>(running->preferences, running->messages);
    // Opening a window takes the stored vivi21 and vixq into the trainer's settings in effect.
    EXPECT_EQ(running->preferences.inEffect().speechEngine, "vivi21");
    EXPECT_EQ(running->preferences.inEffect().speechVoice, "vixq");
    EXPECT_EQ(shown("组合框1"), "个性化发声引擎");
}

TEST_F(SpeechWindowTest, TheMenuOpensAFreshModalWindowEachTime) {
    start("[msc]\r\nengine=intp65\r\nVoicepeople=xiaoyu\r\n");
    // The speech window of start() goes, so the only one left is what the menu opens.
    window.reset();
    for (int opening = 0; opening < 2; ++opening) {
        std::string seen;
        // NonModal until the timer reads it, so a timer that never ran also fails the modality
        // check.
        Qt::WindowModality modality = Qt::NonModal;
        // trigger() below opens the window modally and returns only after it closes, so this timer
        // runs inside that wait and is what closes it.
        QTimer::singleShot(50, [&] {
            auto* opened = qobject_cast<SpeechWindow*>(QApplication::activeModalWidget());
            if (opened == nullptr) {
                ADD_FAILURE() << "no speech window";
                // Any other modal widget is closed so trigger() can return and the test goes on.
                if (QWidget* other = QApplication::activeModalWidget()) {
                    other->close();
                }
                return;
            }
            seen = utf8(opened->caption("组合框2"));
            modality = opened->windowModality();
            // 女声 is selected here without any button; the next opening still shows 男声, so each
            // opening builds a fresh window on the stored xiaoyu.
            opened->setSelectedIndex("组合框2", 0);
            opened->close();
        });
        running->window.menuItem("开始", "关于语音合成")->trigger();
        EXPECT_EQ(seen, "男声") << "opening " << opening;
        EXPECT_EQ(modality, Qt::ApplicationModal);
    }
}

} // namespace
