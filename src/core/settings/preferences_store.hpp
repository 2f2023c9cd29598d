#pragma once
// The preferences over the settings file, every one read and written through the table of settings:
// which keys must be there, what a missing one falls back to, and when a change takes effect.
#include "core/settings/preferences.hpp"
#include "core/settings/setting.hpp"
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
    // A flag as the file holds it now: on, off, or neither (absent included).
    std::optional<bool> storedFlag(Setting setting) const;

    // Writes the setting at once, in the file's own words; a setting whose change takes effect at
    // once is in effect from now on.
    void store(Setting setting, const SettingValue& value);

private:
    // The text of the setting with its fallback and its spaces as its row says; MISSING when absent
    // and nothing stands for that.
    Text stored(Setting setting) const;
    // The setting read anew into the preferences; false when it is missing.
    bool reread(Setting setting);

    SettingsFile file_;
    Preferences inEffect_;
};
