#include "core/settings/preferences_store.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// "true" or "false" (or the two texts given) as a flag; anything else is neither.
std::optional<bool> flag(const Text& value, const char* on, const char* off) {
    if (value == on) {
        return true;
    }
    if (value == off) {
        return false;
    }
    return std::nullopt;
}

struct SwitchKey {
    const char* key;
    const char* on;
    const char* off;
};

const SwitchKey& keyOf(PersonalSwitch setting) {
    static const std::array<SwitchKey, 4> keys{{
        {"initialization", "true", "false"},
        {"fit", "1", "0"},
        {"play", "true", "false"},
        {"video", "true", "false"},
    }};
    return keys[static_cast<std::size_t>(setting)];
}

const char* sectionOf(Hotkey hotkey) {
    return hotkey == Hotkey::readAloud ? "reading" : "submit";
}

} // namespace

PreferencesStore::PreferencesStore(std::filesystem::path file) : file_(std::move(file)) {}

bool PreferencesStore::present() const {
    return file_.present();
}

Text PreferencesStore::loginfo(const char* key, const Text& fallback) const {
    return text::removeSpaces(file_.readSetting("loginfo", key, fallback));
}

bool PreferencesStore::load() {
    file_.load();
    Preferences& p = inEffect_;
    p.chapterNo = file_.readSetting("loginfo", "section", MISSING());
    p.resumeQuestion.written = file_.readSetting("loginfo", "topic", MISSING());
    const Text log = loginfo("log", MISSING());
    const Text skin = loginfo("skn", MISSING());
    const Text input = loginfo("input", MISSING());
    const Text initialization = loginfo("initialization", MISSING());
    p.caseSensitive = text::toInteger(loginfo("fit", "0")) == 1;
    p.playTone = loginfo("play", "0") == "true";
    p.toneSynthesized = loginfo("beep", "0") == "synthesis";
    p.toneFrequency = text::toInteger(loginfo("beepfrequency", "0"));
    p.toneDuration = text::toInteger(loginfo("beepsleep", "0"));
    reloadReadingMode();
    reloadSpeechEngine();
    readHotkeys();
    readDictation();
    const std::initializer_list<const Text*> required{&initialization, &input,        &skin, &log,
                                                      &p.chapterNo,    &p.resumeQuestion.written};
    for (const Text* value : required) {
        if (*value == MISSING()) {
            return false;
        }
    }
    p.resetOnWrong = initialization == "true";
    p.inputMode = text::toInteger(input);
    p.skin = text::realToInteger(text::toNumber(skin));
    p.rememberPosition = log != "0";
    return true;
}

void PreferencesStore::readHotkeys() {
    Preferences& p = inEffect_;
    p.hotkeys = {};
    p.hotkeysComplete = true;
    for (const Hotkey hotkey : {Hotkey::readAloud, Hotkey::submit}) {
        HotkeyTexts& texts = p.hotkeys[static_cast<std::size_t>(hotkey)];
        for (const auto& [key, field] :
             {std::pair{"function", &texts.modifiers}, std::pair{"main", &texts.key}}) {
            *field = file_.readSetting(sectionOf(hotkey), key, MISSING());
            if (*field == MISSING()) {
                field->clear();
                p.hotkeysComplete = false;
                return;
            }
        }
    }
}

void PreferencesStore::reloadReadingMode() {
    inEffect_.speechForReading = file_.readSetting("loginfo", "video", MISSING()) == "true";
}

void PreferencesStore::reloadSpeechEngine() {
    const Text engine = text::removeSpaces(file_.readSetting("msc", "engine", MISSING()));
    inEffect_.speechEngine = engine == MISSING() ? Text("intp65") : engine;
    const Text voice = text::removeSpaces(file_.readSetting("msc", "Voicepeople", MISSING()));
    inEffect_.speechVoice = voice == MISSING() ? Text("xiaoyu") : voice;
}

PersonalSettings PreferencesStore::reloadPersonalSettings() {
    Preferences& p = inEffect_;
    PersonalSettings shown;
    shown.toneFrequency = loginfo("beepfrequency", "0");
    shown.toneDuration = loginfo("beepsleep", "0");
    shown.toneSynthesized = flag(loginfo("beep", MISSING()), "synthesis", "custom");
    shown.playTone = flag(loginfo("play", MISSING()), "true", "false");
    shown.resetOnWrong = flag(loginfo("initialization", MISSING()), "true", "false");
    p.caseSensitive = text::toInteger(loginfo("fit", "0")) == 1;
    p.toneFrequency = text::toInteger(shown.toneFrequency);
    p.toneDuration = text::toInteger(shown.toneDuration);
    // A value the setting does not know keeps what was in effect.
    p.toneSynthesized = shown.toneSynthesized.value_or(p.toneSynthesized);
    p.playTone = shown.playTone.value_or(p.playTone);
    p.resetOnWrong = shown.resetOnWrong.value_or(p.resetOnWrong);
    reloadReadingMode();
    shown.caseSensitive = p.caseSensitive;
    shown.speechForReading = p.speechForReading;
    shown.wordGrid = p.inputMode != 0;
    shown.rememberPosition = p.rememberPosition;
    return shown;
}

bool PreferencesStore::hotkeyMemory() const {
    return loginfo("HotkeyMemory", "") == "true";
}

void PreferencesStore::storePosition(const Text& chapterNo, int question) {
    file_.writeSetting("loginfo", "section", chapterNo);
    file_.writeSetting("loginfo", "topic", text::numberToText(question));
}

void PreferencesStore::storeRememberPosition(bool remember) {
    file_.writeSetting("loginfo", "log", remember ? "1" : "0");
    inEffect_.rememberPosition = remember;
}

void PreferencesStore::storeSkin(int skin) {
    file_.writeSetting("loginfo", "skn", text::numberToText(skin));
}

void PreferencesStore::storeSwitch(PersonalSwitch setting, bool on) {
    const SwitchKey& key = keyOf(setting);
    file_.writeSetting("loginfo", key.key, on ? key.on : key.off);
}

void PreferencesStore::storeToneKind(bool synthesized) {
    file_.writeSetting("loginfo", "beep", synthesized ? "synthesis" : "custom");
}

void PreferencesStore::storeTone(const Text& frequency, const Text& duration) {
    file_.writeSetting("loginfo", "beepfrequency", frequency);
    file_.writeSetting("loginfo", "beepsleep", duration);
}

void PreferencesStore::storeInputMode(int mode) {
    file_.writeSetting("loginfo", "input", text::numberToText(mode));
}

void PreferencesStore::storeSpeechEngine(const Text& engine) {
    file_.writeSetting("msc", "engine", engine);
}

void PreferencesStore::storeSpeechVoice(const Text& voice) {
    file_.writeSetting("msc", "Voicepeople", voice);
}

void PreferencesStore::storeHotkey(Hotkey hotkey, const Text& modifiers, const Text& key) {
    file_.writeSetting(sectionOf(hotkey), "function", modifiers);
    file_.writeSetting(sectionOf(hotkey), "main", key);
}

void PreferencesStore::readDictation() {
    Preferences& p = inEffect_;
    p.dictation = loginfo("dictation", "0") == "1";
    const DictationPlay fallback;
    const Text plays = loginfo("dictationplays", MISSING());
    const Text pause = loginfo("dictationpause", MISSING());
    const Text pace = loginfo("dictationpace", MISSING());
    // A hand-edited value out of range is brought within it rather than read as nonsense.
    p.dictationPlay.plays =
        plays == MISSING()
            ? fallback.plays
            : std::clamp(text::toInteger(plays), DictationPlay::fewestPlays, DictationPlay::mostPlays);
    p.dictationPlay.pauseSeconds =
        pause == MISSING() ? fallback.pauseSeconds
                           : std::clamp(text::toInteger(pause), 0, DictationPlay::longestPauseSeconds);
    const double paceRead = text::toNumber(pace);
    p.dictationPlay.slowPace = pace == MISSING() || std::isnan(paceRead)
                                   ? fallback.slowPace
                                   : std::clamp(paceRead, DictationPlay::slowestPace, 1.0);
}

void PreferencesStore::storeDictation(bool on) {
    file_.writeSetting("loginfo", "dictation", on ? "1" : "0");
    inEffect_.dictation = on;
}

void PreferencesStore::storeDictationPlay(const DictationPlay& play) {
    file_.writeSetting("loginfo", "dictationplays", text::numberToText(play.plays));
    file_.writeSetting("loginfo", "dictationpause", text::numberToText(play.pauseSeconds));
    file_.writeSetting("loginfo", "dictationpace", text::numberToText(play.slowPace));
    inEffect_.dictationPlay = play;
}

void PreferencesStore::storeHotkeyMemory(bool remember) {
    file_.writeSetting("loginfo", "HotkeyMemory", remember ? "true" : "false");
}
