// The preferences as read from the settings file: required keys, fallbacks, what each text means,
// what a settings window's reload changes, and what each store writes.
#include "core/settings/preferences_store.hpp"
#include "support/installation.hpp"

#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {

class PreferencesStoreTest : public ::testing::Test {
protected:
    // The preferences read from a settings file of these lines.
    PreferencesStore loaded(const std::string& utf8Lines) {
        installation.writeSettings(utf8Lines);
        PreferencesStore store(path());
        loadedOk = store.load();
        return store;
    }
    std::filesystem::path path() const { return installation.folder().locate("\\log.ini"); }
    Installation installation;
    bool loadedOk = false;
};

TEST_F(PreferencesStoreTest, EachRequiredKeyAbsentOrStoredAsTheMarkerFailsTheLoad) {
    const std::pair<const char*, const char*> broken[] = {
        {"section=1\r\n", ""},       {"topic=1\r\n", ""},
        {"log=1\r\n", ""},           {"skn=0\r\n", ""},
        {"input=0\r\n", ""},         {"initialization=false\r\n", ""},
        {"skn=0\r\n", "skn=假\r\n"}, {"section=1\r\n", "section = 假 \r\n"},
        {"log=1\r\n", "log=假\r\n"}};
    for (const auto& [line, replacement] : broken) {
        loaded(replaced(validSettings(), line, replacement));
        EXPECT_FALSE(loadedOk) << line << " -> " << replacement;
    }
    loaded(validSettings());
    EXPECT_TRUE(loadedOk);
    EXPECT_FALSE(PreferencesStore(installation.folder().locate("\\absent.ini")).load());
}

TEST_F(PreferencesStoreTest, AnEmptyRequiredKeyIsNotMissingAndOptionalKeysFallBack) {
    const PreferencesStore store =
        loaded("[loginfo]\r\nsection=1\r\ntopic=1\r\nlog=1\r\nskn=0\r\ninput=\r\ninitialization=x\r\n");
    ASSERT_TRUE(loadedOk);
    const Preferences& p = store.inEffect();
    EXPECT_EQ(p.inputMode, 0);
    EXPECT_FALSE(p.resetOnWrong);
    EXPECT_FALSE(p.speechForReading);
    EXPECT_FALSE(p.playTone);
    EXPECT_FALSE(p.toneSynthesized);
    EXPECT_EQ(p.speechEngine, "intp65");
    EXPECT_EQ(p.speechVoice, "xiaoyu");
    EXPECT_FALSE(p.hotkeysComplete);
}

// Each setting as the program understands it.
struct Meaning {
    const char* lines;
    std::function<int(const Preferences&)> read;
    int expected;
};

TEST_F(PreferencesStoreTest, TextsMeanWhatTheyStandForExactly) {
    const auto playTone = [](const Preferences& p) { return int(p.playTone); };
    const auto synthesized = [](const Preferences& p) { return int(p.toneSynthesized); };
    const auto caseSensitive = [](const Preferences& p) { return int(p.caseSensitive); };
    const auto remember = [](const Preferences& p) { return int(p.rememberPosition); };
    const auto skin = [](const Preferences& p) { return p.skin; };
    const auto reading = [](const Preferences& p) { return int(p.speechForReading); };
    const Meaning cases[] = {
        {"play=true\r\n", playTone, 1},
        {"play=True\r\n", playTone, 0},
        {"play= t r u e \r\n", playTone, 1},
        {"beep=synthesis\r\n", synthesized, 1},
        {"beep=custom\r\n", synthesized, 0},
        {"fit=1\r\n", caseSensitive, 1},
        {"fit=\xEF\xBC\x91\r\n", caseSensitive, 1},
        {"fit=2\r\n", caseSensitive, 0},
        {"beepfrequency=8 00\r\n", [](const Preferences& p) { return p.toneFrequency; }, 800},
        {"beepsleep=250ms\r\n", [](const Preferences& p) { return p.toneDuration; }, 250},
        {"video=true\r\n", reading, 1},
        {"video= tr ue \r\n", reading, 0},
        {"video=假\r\n", reading, 0},
    };
    for (const Meaning& c : cases) {
        const PreferencesStore store = loaded(validSettings(c.lines));
        EXPECT_EQ(c.read(store.inEffect()), c.expected) << c.lines;
    }
    const std::pair<const char*, int> logs[] = {{"log=yes", 1}, {"log=0", 0}, {"log= 0 ", 0}, {"log=", 1}};
    for (const auto& [line, expected] : logs) {
        EXPECT_EQ(remember(loaded(replaced(validSettings(), "log=1", line)).inEffect()), expected) << line;
    }
    const std::pair<const char*, int> skins[] = {{"skn=2", 2}, {"skn=1.9", 1}, {"skn=-1", -1}, {"skn=x", 0}};
    for (const auto& [line, expected] : skins) {
        EXPECT_EQ(skin(loaded(replaced(validSettings(), "skn=0", line)).inEffect()), expected) << line;
    }
}

TEST_F(PreferencesStoreTest, SpeechEngineRemovesSpacesAndFillsDefaultsTheFirstBlockWinning) {
    struct Case {
        const char* msc;
        Text engine;
        Text voice;
    };
    const Case cases[] = {
        {"", "intp65", "xiaoyu"},
        {"[msc]\r\nVoicepeople=vixq\r\n", "intp65", "vixq"},
        {"[msc]\r\nengine=vivi21\r\n", "vivi21", "xiaoyu"},
        {"[MSC]\r\nEngine=intp65 \r\nvoicepeople=xiao yan\r\n", "intp65", "xiaoyan"},
        {"[msc]\r\nengine=\r\nVoicepeople=\r\n", "", ""},
        {"[msc]\r\nengine=假\r\nVoicepeople=　假\r\n", "intp65", "xiaoyu"},
        {"[msc]\r\nengine=intp65\r\n[msc]\r\nengine = vivi21\r\n", "intp65", "xiaoyu"},
    };
    for (const Case& c : cases) {
        std::string settings = validSettings();
        settings.erase(settings.find("[msc]"), settings.find("[reading]") - settings.find("[msc]"));
        const PreferencesStore store = loaded(settings + c.msc);
        EXPECT_EQ(store.inEffect().speechEngine, c.engine) << c.msc;
        EXPECT_EQ(store.inEffect().speechVoice, c.voice) << c.msc;
    }
}

TEST_F(PreferencesStoreTest, ReloadingThePersonalSettingsPutsWhatTheyKnowInEffect) {
    PreferencesStore store = loaded(
        replaced(validSettings("play=maybe\r\nbeep=custom\r\nfit=1\r\nvideo=true\r\nbeepfrequency= 9 00\r\n"),
                 "initialization=false", "initialization=true"));
    const PersonalSettings shown = store.reloadPersonalSettings();
    EXPECT_EQ(shown.toneFrequency, "900");
    EXPECT_EQ(shown.toneDuration, "0");
    EXPECT_EQ(shown.toneSynthesized, false);
    EXPECT_EQ(shown.playTone, std::nullopt) << "neither true nor false";
    EXPECT_EQ(shown.resetOnWrong, true);
    EXPECT_TRUE(shown.caseSensitive);
    EXPECT_TRUE(shown.speechForReading);
    EXPECT_FALSE(shown.wordGrid);
    EXPECT_TRUE(shown.rememberPosition);
}

TEST_F(PreferencesStoreTest, AReloadKeepsWhatAValueTheSettingDoesNotKnowWouldChange) {
    PreferencesStore store = loaded(validSettings("play=true\r\nbeep=synthesis\r\n"));
    store.storeSwitch(PersonalSwitch::playTone, false);
    EXPECT_TRUE(store.inEffect().playTone) << "a store takes effect at the reload";
    EXPECT_FALSE(store.reloadPersonalSettings().playTone.value());
    EXPECT_FALSE(store.inEffect().playTone);

    installation.writeSettings(validSettings("play=yes\r\nbeep=tone\r\n"));
    PreferencesStore other(path());
    ASSERT_TRUE(other.load());
    EXPECT_FALSE(other.inEffect().playTone);
    const PersonalSettings shown = other.reloadPersonalSettings();
    EXPECT_FALSE(shown.playTone.has_value());
    EXPECT_FALSE(shown.toneSynthesized.has_value());
}

// Each store writes its key at once, in the file's own way, and leaves every other line.
struct Write {
    const char* name;
    std::function<void(PreferencesStore&)> store;
    const char* section;
    const char* key;
    const char* value;
};

TEST_F(PreferencesStoreTest, EachStoreWritesItsKey) {
    const Write writes[] = {
        {"position", [](PreferencesStore& s) { s.storePosition("3", 7); }, "loginfo", "topic", "7"},
        {"remember", [](PreferencesStore& s) { s.storeRememberPosition(false); }, "loginfo", "log", "0"},
        {"skin", [](PreferencesStore& s) { s.storeSkin(2); }, "loginfo", "skn", "2"},
        {"reset", [](PreferencesStore& s) { s.storeSwitch(PersonalSwitch::resetOnWrong, true); }, "loginfo",
         "initialization", "true"},
        {"case", [](PreferencesStore& s) { s.storeSwitch(PersonalSwitch::caseSensitive, true); }, "loginfo",
         "fit", "1"},
        {"play", [](PreferencesStore& s) { s.storeSwitch(PersonalSwitch::playTone, false); }, "loginfo",
         "play", "false"},
        {"video", [](PreferencesStore& s) { s.storeSwitch(PersonalSwitch::speechForReading, true); },
         "loginfo", "video", "true"},
        {"tone kind", [](PreferencesStore& s) { s.storeToneKind(false); }, "loginfo", "beep", "custom"},
        {"tone", [](PreferencesStore& s) { s.storeTone("440", "120"); }, "loginfo", "beepsleep", "120"},
        {"input", [](PreferencesStore& s) { s.storeInputMode(1); }, "loginfo", "input", "1"},
        {"engine", [](PreferencesStore& s) { s.storeSpeechEngine("vivi21"); }, "msc", "engine", "vivi21"},
        {"voice", [](PreferencesStore& s) { s.storeSpeechVoice("vixq"); }, "msc", "Voicepeople", "vixq"},
        {"hotkey", [](PreferencesStore& s) { s.storeHotkey(Hotkey::submit, "3", "70"); }, "submit", "main",
         "70"},
        {"memory", [](PreferencesStore& s) { s.storeHotkeyMemory(true); }, "loginfo", "HotkeyMemory", "true"},
        {"dictation", [](PreferencesStore& s) { s.storeDictation(true); }, "loginfo", "dictation", "1"},
        {"plays",
         [](PreferencesStore& s) {
             s.storeDictationPlay({3, 4, 0.6});
         },
         "loginfo", "dictationplays", "3"},
        {"pace",
         [](PreferencesStore& s) {
             s.storeDictationPlay({3, 4, 0.6});
         },
         "loginfo", "dictationpace", "0.6"},
    };
    for (const Write& w : writes) {
        PreferencesStore store = loaded(validSettings());
        w.store(store);
        EXPECT_EQ(installation.storedSetting(w.section, w.key), w.value) << w.name;
        EXPECT_EQ(installation.storedSetting("loginfo", "section"),
                  std::string(w.name) == "position" ? "3" : "1")
            << w.name;
    }
    PreferencesStore store = loaded(validSettings());
    store.storeHotkeyMemory(true);
    EXPECT_TRUE(store.hotkeyMemory()) << "read anew";
    store.storeRememberPosition(false);
    EXPECT_FALSE(store.inEffect().rememberPosition) << "in effect at once";
}

// Dictation's settings as a learner may have edited them: within their ranges, else brought there.
TEST_F(PreferencesStoreTest, DictationSettingsAreReadWithinTheirRanges) {
    const struct {
        const char* lines;
        bool on;
        int plays;
        int pause;
        double pace;
    } cases[] = {
        {"", false, 1, 2, 0.75},
        {"dictation=1\r\ndictationplays=3\r\ndictationpause=0\r\ndictationpace=0.5\r\n", true, 3, 0, 0.5},
        {"dictation=true\r\ndictationplays=9\r\ndictationpause=-4\r\ndictationpace=2\r\n", false, 4, 0, 1.0},
        {"dictationplays=0\r\ndictationpause=60\r\ndictationpace=0.1\r\n", false, 1, 10, 0.5},
    };
    for (const auto& c : cases) {
        const PreferencesStore store = loaded(validSettings(c.lines));
        const Preferences& p = store.inEffect();
        EXPECT_EQ(p.dictation, c.on) << c.lines;
        EXPECT_EQ(p.dictationPlay.plays, c.plays) << c.lines;
        EXPECT_EQ(p.dictationPlay.pauseSeconds, c.pause) << c.lines;
        EXPECT_DOUBLE_EQ(p.dictationPlay.slowPace, c.pace) << c.lines;
    }
    PreferencesStore store = loaded(validSettings());
    store.storeDictation(true);
    store.storeDictationPlay({2, 5, 0.8});
    EXPECT_TRUE(store.inEffect().dictation) << "in effect at once";
    EXPECT_EQ(store.inEffect().dictationPlay.pauseSeconds, 5);
    PreferencesStore reread(path());
    ASSERT_TRUE(reread.load());
    EXPECT_TRUE(reread.inEffect().dictation);
    EXPECT_DOUBLE_EQ(reread.inEffect().dictationPlay.slowPace, 0.8);
}

} // namespace

namespace {

// The stored question is counted in whole questions; how near a real number must come to a whole
// one to count as it is kept from when it was counted in real numbers.
TEST(StoredQuestionTest, CountsTheQuestionsToLoadAndTheOneToShow) {
    struct Case {
        const char* written;
        bool first;
        int pairsToRequest;
        int question;
    };
    const Case cases[] = {
        {"1", true, 1, 1},    {"1.00000001", true, 1, 1},  {"0.99999995", true, 1, 0},
        {"3", false, 3, 3},   {"3.00000005", false, 3, 3}, {"3.0000002", false, 4, 3},
        {"2.5", false, 3, 2}, {"0.00000005", false, 0, 0}, {"0", false, 0, 0},
        {"-4", false, 0, -4}, {"abc", false, 0, 0},        {"99999999999999999999", false, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        const StoredQuestion stored{c.written};
        EXPECT_EQ(stored.isFirst(), c.first) << c.written;
        EXPECT_EQ(stored.pairsToRequest(), c.pairsToRequest) << c.written;
        EXPECT_EQ(stored.question(), c.question) << c.written;
    }
}

} // namespace
