/*
 * Maps each Setting to one row that says where it lives in the settings file, how its text is
 * read, what it falls back to, its range, when a change takes effect, and where it lands in
 * Preferences. The rows sit in the order of the Setting enum, so a setting's row is found by its
 * enum position, and rowOf checks that match. A row's field function is handed a Preferences
 * object and returns a pointer to that setting's member inside it, or monostate when no member
 * keeps the value.
 */
#include "core/settings/setting_table.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>

namespace {

// Used as the range for rows that have no real limit: least -anyNumber and most anyNumber leave
// every finite value as it is read.
constexpr double anyNumber = std::numeric_limits<double>::infinity();

// Turns a pointer to a direct member of Preferences into the row's field function, and the variant
// alternative comes from the member's type. Nested members such as dictationPlay.plays or
// hotkeys[0].key cannot be named this way, which is why those rows use lambdas.
template <auto member> PreferenceField fieldOf(Preferences& p) {
    return &(p.*member);
}

// The field function for a setting whose value is read from the file each time it is needed and
// kept nowhere in Preferences, here hotkeyMemory.
PreferenceField none(Preferences&) {
    return std::monostate{};
}

using K = SettingKind;
using E = SettingEffect;
using S = Setting;

// section, key, kind, fallback, absent means, keeps spaces, on, off, neither, least, most, effect, field
const std::array<SettingRow, 32> rows{{
    {S::chapter, "loginfo", "section", K::text, nullptr, nullptr, true, "", "", false, 0, 0, E::atNextStart,
     fieldOf<&Preferences::chapterNo>},
    {S::question, "loginfo", "topic", K::text, nullptr, nullptr, true, "", "", false, 0, 0, E::atNextStart,
     [](Preferences& p) -> PreferenceField { return &p.resumeQuestion.written; }},
    // Any text but "0" remembers the position.
    {S::rememberPosition, "loginfo", "log", K::flag, nullptr, nullptr, false, "1", "0", true, 0, 0, E::atOnce,
     fieldOf<&Preferences::rememberPosition>},
    {S::skin, "loginfo", "skn", K::real, nullptr, nullptr, false, "", "", false, -anyNumber, anyNumber,
     E::atNextStart, fieldOf<&Preferences::skin>},
    {S::inputMode, "loginfo", "input", K::number, nullptr, nullptr, false, "", "", false, -anyNumber,
     anyNumber, E::atNextStart, fieldOf<&Preferences::inputMode>},
    {S::resetOnWrong, "loginfo", "initialization", K::flag, nullptr, nullptr, false, "true", "false", false,
     0, 0, E::whenReloaded, fieldOf<&Preferences::resetOnWrong>},
    {S::caseSensitive, "loginfo", "fit", K::numberFlag, "0", nullptr, false, "1", "0", false, 0, 0,
     E::whenReloaded, fieldOf<&Preferences::caseSensitive>},
    {S::playTone, "loginfo", "play", K::flag, "0", nullptr, false, "true", "false", false, 0, 0,
     E::whenReloaded, fieldOf<&Preferences::playTone>},
    {S::toneSynthesized, "loginfo", "beep", K::flag, "0", nullptr, false, "synthesis", "custom", false, 0, 0,
     E::whenReloaded, fieldOf<&Preferences::toneSynthesized>},
    {S::toneFrequency, "loginfo", "beepfrequency", K::number, "0", nullptr, false, "", "", false, -anyNumber,
     anyNumber, E::whenReloaded, fieldOf<&Preferences::toneFrequency>},
    {S::toneDuration, "loginfo", "beepsleep", K::number, "0", nullptr, false, "", "", false, -anyNumber,
     anyNumber, E::whenReloaded, fieldOf<&Preferences::toneDuration>},
    {S::speechForReading, "loginfo", "video", K::flag, nullptr, "", true, "true", "false", false, 0, 0,
     E::whenReloaded, fieldOf<&Preferences::speechForReading>},
    // Read anew whenever the hotkey window opens; the program keeps nothing of it.
    {S::hotkeyMemory, "loginfo", "HotkeyMemory", K::flag, "", nullptr, false, "true", "false", false, 0, 0,
     E::whenReloaded, none},
    {S::speechEngine, "msc", "engine", K::text, nullptr, "intp65", false, "", "", false, 0, 0,
     E::whenReloaded, fieldOf<&Preferences::speechEngine>},
    {S::speechVoice, "msc", "Voicepeople", K::text, nullptr, "xiaoyu", false, "", "", false, 0, 0,
     E::whenReloaded, fieldOf<&Preferences::speechVoice>},
    // The four hotkey settings are read in this order, and the first one missing ends the reading.
    {S::readAloudModifiers, "reading", "function", K::text, nullptr, "", true, "", "", false, 0, 0,
     E::atNextStart, [](Preferences& p) -> PreferenceField { return &p.hotkeys[0].modifiers; }},
    {S::readAloudKey, "reading", "main", K::text, nullptr, "", true, "", "", false, 0, 0, E::atNextStart,
     [](Preferences& p) -> PreferenceField { return &p.hotkeys[0].key; }},
    {S::submitModifiers, "submit", "function", K::text, nullptr, "", true, "", "", false, 0, 0,
     E::atNextStart, [](Preferences& p) -> PreferenceField { return &p.hotkeys[1].modifiers; }},
    {S::submitKey, "submit", "main", K::text, nullptr, "", true, "", "", false, 0, 0, E::atNextStart,
     [](Preferences& p) -> PreferenceField { return &p.hotkeys[1].key; }},
    {S::dictation, "loginfo", "dictation", K::flag, "0", nullptr, false, "1", "0", false, 0, 0, E::atOnce,
     fieldOf<&Preferences::dictation>},
    // A hand-edited value out of range is brought within it rather than read as nonsense.
    {S::dictationPlays, "loginfo", "dictationplays", K::number, nullptr, "1", false, "", "", false,
     DictationPlay::fewestPlays, DictationPlay::mostPlays, E::atOnce,
     [](Preferences& p) -> PreferenceField { return &p.dictationPlay.plays; }},
    {S::dictationPause, "loginfo", "dictationpause", K::number, nullptr, "2", false, "", "", false, 0,
     DictationPlay::longestPauseSeconds, E::atOnce,
     [](Preferences& p) -> PreferenceField { return &p.dictationPlay.pauseSeconds; }},
    {S::dictationPace, "loginfo", "dictationpace", K::real, nullptr, "0.75", false, "", "", false,
     DictationPlay::slowestPace, 1.0, E::atOnce,
     [](Preferences& p) -> PreferenceField { return &p.dictationPlay.slowPace; }},
    {S::shuffleWords, "loginfo", "shufflewords", K::flag, "0", nullptr, false, "1", "0", false, 0, 0,
     E::atOnce, fieldOf<&Preferences::shuffleWords>},
    {S::lenientTypographicMarks, "judge", "quotes", K::flag, "0", nullptr, false, "1", "0", false, 0, 0,
     E::atOnce, [](Preferences& p) -> PreferenceField { return &p.lenient.typographicMarks; }},
    {S::lenientContractions, "judge", "contractions", K::flag, "0", nullptr, false, "1", "0", false, 0, 0,
     E::atOnce, [](Preferences& p) -> PreferenceField { return &p.lenient.contractions; }},
    {S::lenientNumbers, "judge", "numbers", K::flag, "0", nullptr, false, "1", "0", false, 0, 0, E::atOnce,
     [](Preferences& p) -> PreferenceField { return &p.lenient.numbers; }},
    {S::lenientSpellings, "judge", "spellings", K::flag, "0", nullptr, false, "1", "0", false, 0, 0,
     E::atOnce, [](Preferences& p) -> PreferenceField { return &p.lenient.spellings; }},
    {S::lenientFullWidthPunctuation, "judge", "fullwidth", K::flag, "0", nullptr, false, "1", "0", false, 0,
     0, E::atOnce, [](Preferences& p) -> PreferenceField { return &p.lenient.fullWidthPunctuation; }},
    {S::lenientLineBreaks, "judge", "linebreaks", K::flag, "0", nullptr, false, "1", "0", false, 0, 0,
     E::atOnce, [](Preferences& p) -> PreferenceField { return &p.lenient.lineBreaks; }},
    {S::retypeToCorrect, "judge", "retype", K::flag, "0", nullptr, false, "1", "0", false, 0, 0, E::atOnce,
     fieldOf<&Preferences::retypeToCorrect>},
    {S::speedAsSignal, "judge", "speed", K::flag, "0", nullptr, false, "1", "0", false, 0, 0, E::atOnce,
     fieldOf<&Preferences::speedAsSignal>},
}};

} // namespace

// Gives every row in table order, one for each of the 32 Setting values. A row added or moved here
// must keep the enum's order and the array's size in step.
std::span<const SettingRow> settingRows() {
    return rows;
}

const SettingRow& rowOf(Setting setting) {
    // Indexes by the enum's numeric position. For example Setting::skin is the fourth enumerator,
    // so it casts to 3, and rows[3] is the skin row. This holds only while the rows follow the
    // enum exactly.
    const SettingRow& row = rows[static_cast<std::size_t>(setting)];
    // Catches a table whose order has drifted from the enum, but only in builds where assert is
    // active. Otherwise the wrong row comes back without any warning.
    assert(row.setting == setting);
    return row;
}

// Any hotkey other than readAloud maps to the submit settings.
Setting modifiersOf(Hotkey hotkey) {
    return hotkey == Hotkey::readAloud ? Setting::readAloudModifiers : Setting::submitModifiers;
}

Setting keyOf(Hotkey hotkey) {
    return hotkey == Hotkey::readAloud ? Setting::readAloudKey : Setting::submitKey;
}
