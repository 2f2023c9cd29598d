#pragma once
// The preferences over the settings file: the only code that knows its sections and keys, which
// keys must be there, what a missing one falls back to, and when each one is written.
#include "core/settings/preferences.hpp"
#include "core/settings/settings_file.hpp"

#include <filesystem>
#include <optional>

// What the personal settings window shows when it opens. An empty optional is a stored value that
// is neither of the two the setting knows.
struct PersonalSettings {
    Text toneFrequency;
    Text toneDuration;
    std::optional<bool> toneSynthesized;
    std::optional<bool> playTone;
    std::optional<bool> resetOnWrong;
    bool caseSensitive = false;
    bool speechForReading = false;
    bool wordGrid = false;
    bool rememberPosition = false;
};

// The check boxes of the personal settings, each stored the moment it changes.
enum class PersonalSwitch { resetOnWrong, caseSensitive, playTone, speechForReading };

class PreferencesStore {
public:
    explicit PreferencesStore(std::filesystem::path file);

    // The settings file is there (as a file or a folder).
    bool present() const;
    // Reads the file. False when one of the keys a start needs is missing.
    bool load();
    // The preferences the program works with now.
    const Preferences& inEffect() const { return inEffect_; }

    // The personal settings and the speech engine read anew: what they say is in effect from now on.
    PersonalSettings reloadPersonalSettings();
    void reloadSpeechEngine();
    // "记忆当前热键", read anew.
    bool hotkeyMemory() const;

    // Writes; each stores one choice at once. Only rememberPosition also takes effect at once.
    void storePosition(const Text& chapterNo, int question);
    void storeRememberPosition(bool remember);
    void storeSkin(int skin);
    void storeSwitch(PersonalSwitch setting, bool on);
    void storeToneKind(bool synthesized);
    void storeTone(const Text& frequency, const Text& duration);
    void storeInputMode(int mode);
    void storeSpeechEngine(const Text& engine);
    void storeSpeechVoice(const Text& voice);
    void storeHotkey(Hotkey hotkey, const Text& modifiers, const Text& key);
    void storeHotkeyMemory(bool remember);
    // Take effect at once.
    void storeDictation(bool on);
    void storeDictationPlay(const DictationPlay& play);

private:
    Text loginfo(const char* key, const Text& fallback) const;
    void reloadReadingMode();
    void readHotkeys();
    void readDictation();

    SettingsFile file_;
    Preferences inEffect_;
};
