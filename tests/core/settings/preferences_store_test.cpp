// The preferences as read from the settings file: required keys, fallbacks, what each text means,
// what a settings window's reload changes, and what each store writes.
#include "core/settings/preferences_store.hpp"
#include "core/settings/setting_table.hpp"
#include "support/installation.hpp"

#include <QString>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// Each test gets its own Installation. `loaded` writes the given lines as the settings file, loads
// a store from it and returns the store even when the load failed. `loadedOk` holds only the
// result of the latest call.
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
    // Each pair is a line of the valid settings and what replaces it. An empty replacement removes
    // a required key; the others store the value 假, which this test names the marker. Blanks
    // around it ("section = 假 ") still count as the marker.
    const std::pair<const char*, const char*> broken[] = {
        {"section=1\r\n", ""},       {"topic=1\r\n", ""},
        {"log=1\r\n", ""},           {"skn=0\r\n", ""},
        {"input=0\r\n", ""},         {"initialization=false\r\n", ""},
        {"skn=0\r\n", "skn=假\r\n"}, {"section=1\r\n", "section = 假 \r\n"},
        {"log=1\r\n", "log=假\r\n"}};
    for (const auto& [line, replacement] : broken) {
        // Every case starts again from the full valid settings, so exactly one required key is
        // broken at a time.
        loaded(replaced(validSettings(), line, replacement));
        EXPECT_FALSE(loadedOk) << line << " -> " << replacement;
    }
    loaded(validSettings());
    EXPECT_TRUE(loadedOk);
    // A settings file that does not exist also fails the load.
    EXPECT_FALSE(PreferencesStore(installation.folder().locate("\\absent.ini")).load());
}

TEST_F(PreferencesStoreTest, AnEmptyRequiredKeyIsNotMissingAndOptionalKeysFallBack) {
    // "input=" is present but empty, and the load still succeeds. None of the optional keys is
    // given, and there are no [msc] or hotkey sections.
    const PreferencesStore store =
        loaded("[loginfo]\r\nsection=1\r\ntopic=1\r\nlog=1\r\nskn=0\r\ninput=\r\ninitialization=x\r\n");
    ASSERT_TRUE(loadedOk);
    const Preferences& p = store.inEffect();
    // The empty input value reads as typed, the engine and voice take their defaults, and
    // hotkeysComplete is false because no hotkey section exists.
    EXPECT_EQ(p.inputMode, InputMode::typed);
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
    // Reads one preference as an int, so booleans, the skin code and numbers fit in one table.
    std::function<int(const Preferences&)> read;
    int expected;
};

// Each key has its own rule. For play, "true" must match with case, though blanks inside it are
// dropped, so " t r u e " counts. For video, inner blanks make it false. fit is on for "1" and for
// one multibyte form given as bytes, and off for "2". A number keeps its digits with inner blanks
// removed ("8 00" is 800), and trailing text after the digits is dropped ("250ms" is 250).
TEST_F(PreferencesStoreTest, TextsMeanWhatTheyStandForExactly) {
    const auto playTone = [](const Preferences& p) { return int(p.playTone); };
    const auto synthesized = [](const Preferences& p) { return int(p.toneSynthesized); };
    const auto caseSensitive = [](const Preferences& p) { return int(p.caseSensitive); };
    const auto remember = [](const Preferences& p) { return int(p.rememberPosition); };
    const auto skin = [](const Preferences& p) { return static_cast<int>(p.skin); };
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
    // Remembering the position is off only when the trimmed text is "0"; "yes" and an empty value
    // leave it on.
    const std::pair<const char*, int> logs[] = {{"log=yes", 1}, {"log=0", 0}, {"log= 0 ", 0}, {"log=", 1}};
    for (const auto& [line, expected] : logs) {
        EXPECT_EQ(remember(loaded(replaced(validSettings(), "log=1", line)).inEffect()), expected) << line;
    }
    // The skin is read as a whole number: "1.9" gives 1, a negative number is kept, and text that
    // is not a number gives 0.
    const std::pair<const char*, int> skins[] = {{"skn=2", 2}, {"skn=1.9", 1}, {"skn=-1", -1}, {"skn=x", 0}};
    for (const auto& [line, expected] : skins) {
        EXPECT_EQ(skin(loaded(replaced(validSettings(), "skn=0", line)).inEffect()), expected) << line;
    }
}

// Read from the first [msc] block, whose section and key names are matched case-insensitively,
// with blanks removed from the voice: "xiao yan" becomes "xiaoyan". A key that is present but
// empty stays empty. Absent keys, or the 假 value (also after a full-width blank), fall back to
// intp65 and xiaoyu. A second [msc] block is ignored.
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
        // Cuts the whole [msc] block, up to [reading], out of the valid settings, then appends the
        // case's own block at the end. This relies on [msc] coming before [reading] in
        // validSettings.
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
    // The values a settings window would show. Frequency text loses its inner blanks ("900"), a
    // missing duration shows "0", and play=maybe gives nullopt because it is neither true nor
    // false. initialization=true and input=0 show as resetOnWrong on and word grid off.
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
    // store writes to the file, but inEffect keeps the old value until reloadPersonalSettings,
    // which then puts the stored false in effect.
    store.store(Setting::playTone, false);
    EXPECT_TRUE(store.inEffect().playTone) << "a store takes effect at the reload";
    EXPECT_FALSE(store.reloadPersonalSettings().playTone.value());
    EXPECT_FALSE(store.inEffect().playTone);

    // "yes" and "tone" are not words these keys know. The load still reads play as off, but the
    // reload leaves both fields empty instead of showing a value that saving would write back
    // differently.
    installation.writeSettings(validSettings("play=yes\r\nbeep=tone\r\n"));
    PreferencesStore other(path());
    ASSERT_TRUE(other.load());
    EXPECT_FALSE(other.inEffect().playTone);
    const PersonalSettings shown = other.reloadPersonalSettings();
    EXPECT_FALSE(shown.playTone.has_value());
    EXPECT_FALSE(shown.toneSynthesized.has_value());
}

// Every setting goes through the table: stored in the file's own words, read back as stored, and
// in effect at once only where the table says so.
TEST_F(PreferencesStoreTest, EverySettingIsStoredInItsOwnWordsAndReadBack) {
    // A null `readBack` marks a setting with no Preferences field; it is checked through
    // storedFlag instead. `atOnce` says whether inEffect changes without a reload.
    struct Write {
        Setting setting;
        SettingValue value;
        const char* section;
        const char* key;
        const char* written;
        std::function<bool(const Preferences&)> readBack;
        bool atOnce;
    };
    // The values travel as SettingValue of different types (Text, int, bool, double). Booleans are
    // written in each key's own words: "true", "1", "0" or "synthesis".
    const Write writes[] = {
        {Setting::chapter, Text("3"), "loginfo", "section", "3",
         [](const Preferences& p) { return p.chapterNo == "3"; }, false},
        {Setting::question, 7, "loginfo", "topic", "7",
         [](const Preferences& p) { return p.resumeQuestion.written == "7"; }, false},
        {Setting::rememberPosition, false, "loginfo", "log", "0",
         [](const Preferences& p) { return !p.rememberPosition; }, true},
        {Setting::skin, 2, "loginfo", "skn", "2",
         [](const Preferences& p) { return p.skin == SkinCode::silverClassic; }, false},
        {Setting::inputMode, 1, "loginfo", "input", "1",
         [](const Preferences& p) { return p.inputMode == InputMode::wordGrid; }, false},
        {Setting::resetOnWrong, true, "loginfo", "initialization", "true",
         [](const Preferences& p) { return p.resetOnWrong; }, false},
        {Setting::caseSensitive, true, "loginfo", "fit", "1",
         [](const Preferences& p) { return p.caseSensitive; }, false},
        {Setting::playTone, true, "loginfo", "play", "true", [](const Preferences& p) { return p.playTone; },
         false},
        {Setting::toneSynthesized, true, "loginfo", "beep", "synthesis",
         [](const Preferences& p) { return p.toneSynthesized; }, false},
        {Setting::toneFrequency, Text("440"), "loginfo", "beepfrequency", "440",
         [](const Preferences& p) { return p.toneFrequency == 440; }, false},
        {Setting::toneDuration, Text("120"), "loginfo", "beepsleep", "120",
         [](const Preferences& p) { return p.toneDuration == 120; }, false},
        {Setting::speechForReading, true, "loginfo", "video", "true",
         [](const Preferences& p) { return p.speechForReading; }, false},
        {Setting::hotkeyMemory, true, "loginfo", "HotkeyMemory", "true", nullptr, false},
        {Setting::speechEngine, Text("vivi21"), "msc", "engine", "vivi21",
         [](const Preferences& p) { return p.speechEngine == "vivi21"; }, false},
        {Setting::speechVoice, Text("vixq"), "msc", "Voicepeople", "vixq",
         [](const Preferences& p) { return p.speechVoice == "vixq"; }, false},
        {Setting::readAloudModifiers, Text("1"), "reading", "function", "1",
         [](const Preferences& p) { return storedHotkey(p, Hotkey::readAloud).modifiers == "1"; }, false},
        {Setting::readAloudKey, Text("75"), "reading", "main", "75",
         [](const Preferences& p) { return storedHotkey(p, Hotkey::readAloud).key == "75"; }, false},
        {Setting::submitModifiers, Text("3"), "submit", "function", "3",
         [](const Preferences& p) { return storedHotkey(p, Hotkey::submit).modifiers == "3"; }, false},
        {Setting::submitKey, Text("70"), "submit", "main", "70",
         [](const Preferences& p) { return storedHotkey(p, Hotkey::submit).key == "70"; }, false},
        {Setting::dictation, true, "loginfo", "dictation", "1",
         [](const Preferences& p) { return p.dictation; }, true},
        {Setting::dictationPlays, 3, "loginfo", "dictationplays", "3",
         [](const Preferences& p) { return p.dictationPlay.plays == 3; }, true},
        {Setting::dictationPause, 4, "loginfo", "dictationpause", "4",
         [](const Preferences& p) { return p.dictationPlay.pauseSeconds == 4; }, true},
        {Setting::dictationPace, 0.6, "loginfo", "dictationpace", "0.6",
         [](const Preferences& p) { return p.dictationPlay.slowPace == 0.6; }, true},
    };
    std::set<Setting> covered;
    for (const Write& w : writes) {
        SCOPED_TRACE(w.key);
        covered.insert(w.setting);
        // A fresh store from the valid settings for each row, so an earlier row's write cannot
        // hide a later one.
        PreferencesStore store = loaded(validSettings());
        store.store(w.setting, w.value);
        EXPECT_EQ(installation.storedSetting(w.section, w.key), w.written);
        EXPECT_EQ(installation.storedSetting("loginfo", "section"), w.setting == Setting::chapter ? "3" : "1")
            << "every other key stays";
        if (!w.readBack) {
            EXPECT_EQ(store.storedFlag(w.setting), true) << "read anew";
            continue;
        }
        // For rows that take effect only later, readBack must be false on the current preferences.
        // So each written value has to differ from what validSettings loads, or the row would
        // fail.
        EXPECT_EQ(w.readBack(store.inEffect()), w.atOnce) << "in effect at once, or only when read again";
        PreferencesStore reread(path());
        ASSERT_TRUE(reread.load());
        EXPECT_TRUE(w.readBack(reread.inEffect())) << "read back at the next start";
    }
    // Counts distinct settings, so a repeated row would lower the count. A new setting needs a row
    // here and this number raised.
    EXPECT_EQ(covered.size(), 23u) << "every row of the table";
}

// An absent setting reads as what the program starts from, and a number out of its row's range is
// brought within it: the table and the preferences agree.
TEST_F(PreferencesStoreTest, EachRowReadsAsItsDefaultWhenAbsentAndWithinItsRange) {
    // Only the six required keys, so every other row must read as its default.
    const std::string required =
        "[loginfo]\r\nsection=1\r\ntopic=1\r\nlog=1\r\nskn=0\r\ninput=0\r\ninitialization=false\r\n";
    PreferencesStore store = loaded(required);
    ASSERT_TRUE(loadedOk);
    // A default-constructed Preferences, with the four fields the required lines set to
    // non-default values adjusted to match.
    Preferences defaults;
    defaults.chapterNo = "1";
    defaults.resumeQuestion.written = "1";
    defaults.rememberPosition = true;
    defaults.hotkeysComplete = false;
    // Returns the int or double a field points to, widened to double, and NaN for any other kind;
    // it is only used on number and real rows.
    const auto numberIn = [](const PreferenceField& field) {
        return std::visit(
            [](auto target) -> double {
                using Target = std::remove_pointer_t<decltype(target)>;
                if constexpr (std::is_same_v<Target, int> || std::is_same_v<Target, double>) {
                    return *target;
                }
                return std::nan("");
            },
            field);
    };
    for (const SettingRow& row : settingRows()) {
        SCOPED_TRACE(row.key);
        Preferences read = store.inEffect();
        // The same row applied to two Preferences gives pointers of the same alternative, so
        // std::get with the pointer type of `got` picks the matching field in `wanted`.
        PreferenceField got = row.field(read);
        PreferenceField wanted = row.field(defaults);
        EXPECT_EQ(got.index(), wanted.index());
        std::visit(
            [&wanted](auto target) {
                // A row without a field yields monostate, which has nothing to compare.
                if constexpr (!std::is_same_v<decltype(target), std::monostate>) {
                    EXPECT_EQ(*target, *std::get<decltype(target)>(wanted)) << "absent";
                }
            },
            got);
        if (row.kind != SettingKind::number && row.kind != SettingKind::real) {
            continue;
        }
        // Writes each bound moved 7 outward. For example, a least of 1 writes "-6", which must
        // read as clamp(-6, least, most) = 1. An infinite bound means no limit on that side and is
        // skipped.
        for (const double beyond : {row.least - 7, row.most + 7}) {
            if (std::isinf(beyond)) {
                continue;
            }
            PreferencesStore edited =
                loaded(required + row.key + "=" + QString::number(beyond).toStdString() + "\r\n");
            Preferences afterEdit = edited.inEffect();
            EXPECT_EQ(numberIn(row.field(afterEdit)), std::clamp(beyond, row.least, row.most)) << beyond;
        }
    }
}

// Dictation's settings as a learner may have edited them: within their ranges, else brought there.
TEST_F(PreferencesStoreTest, DictationSettingsAreReadWithinTheirRanges) {
    // Defaults are off, 1 play, 2 seconds and pace 0.75. dictation=true still reads as off. Plays
    // are kept within 1..4, the pause within 0..10 and the pace within 0.5..1.0, so 9 gives 4, -4
    // gives 0 and 0.1 gives 0.5.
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
    // Unlike most settings, the dictation ones take effect without a reload, and they are also in
    // the file for the next start.
    store.store(Setting::dictation, true);
    store.store(Setting::dictationPause, 5);
    store.store(Setting::dictationPace, 0.8);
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
    // `written` is the stored text. "1" and "1.00000001" count as the first question, "0.99999995"
    // does not. Pairs are rounded up past that tolerance ("3.0000002" requests 4, "2.5" requests
    // 3), while the question shown is rounded down ("2.5" shows 2). Below zero no pairs are
    // requested, though -4 is still shown. Text that is not a number gives 0, and an overflowing
    // number gives INT_MAX.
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
