#pragma once
// The table of settings: for each preference its section and key in the settings file, how its text
// is read and written, what it reads as when absent, its range, and when a change takes effect. The
// only place that spells the file's sections and keys.
#include "core/settings/preferences.hpp"
#include "core/settings/setting.hpp"

#include <span>
#include <variant>

// How a stored text is read.
enum class SettingKind {
    // As stored.
    text,
    // The row's `on` or `off` word; any other text reads as `neither`.
    flag,
    // On when its leading whole number is the `on` word's.
    numberFlag,
    // Its leading whole number, within the range.
    number,
    // Its leading real number, within the range.
    real,
};

// When a change the learner makes is what the program works with.
enum class SettingEffect {
    atOnce,
    // When the window that shows it reads the file again.
    whenReloaded,
    atNextStart,
};

// Where a preference is kept in Preferences.
using PreferenceField = std::variant<std::monostate, bool*, int*, double*, Text*, InputMode*, SkinCode*>;

struct SettingRow {
    Setting setting;
    const char* section;
    const char* key;
    SettingKind kind;
    // What a read gives for an absent key; nullptr reads the marker MISSING, which tells it apart.
    const char* fallback;
    // With no fallback: what an absent key stands for; nullptr when the start cannot do without it.
    const char* absentMeans;
    bool keepsSpaces;
    const char* on;
    const char* off;
    bool neither;
    double least;
    double most;
    SettingEffect effect;
    PreferenceField (*field)(Preferences&);
};

std::span<const SettingRow> settingRows();
const SettingRow& rowOf(Setting setting);
