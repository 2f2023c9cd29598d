/*
 * Holds the preferences in effect and reads and writes them through file_, guided by the
 * SettingRow for each setting. A stored text becomes a SettingValue according to the row's kind
 * and is assigned to the field that row.field picks in inEffect_. load reads the file and then
 * rereads every row, with the hotkeys handled apart. The reload methods refresh selected fields
 * for the settings windows, and store writes one setting's text.
 */
#include "core/settings/preferences_store.hpp"

#include "core/settings/setting_table.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <type_traits>

namespace {

// This is true only for a row without a fallback, when the read equals MISSING(), which stored
// passes to readSetting for such rows.
bool isMissing(const char* fallback, const Text& read) {
    return fallback == nullptr && read == MISSING();
}

// The value a text stands for, as the row reads it.
SettingValue meaningOf(const SettingRow& row, const Text& text) {
    switch (row.kind) {
    case SettingKind::text:
        return text;
    case SettingKind::flag:
        // A text matching neither the on nor the off text gives row.neither.
        return text == row.on ? true : text == row.off ? false : row.neither;
    case SettingKind::numberFlag:
        // The texts are compared as integers, not byte for byte.
        return text::toInteger(text) == text::toInteger(row.on);
    case SettingKind::number:
        // The value is clamped to the row's range; with least 0 and most 10, "25" becomes 10.
        return static_cast<int>(std::clamp<double>(text::toInteger(text), row.least, row.most));
    case SettingKind::real: {
        const double read = text::toNumber(text);
        // A text that reads as NaN skips the clamp. It takes the number of absentMeans, or stays
        // NaN when the row has none.
        if (std::isnan(read)) {
            return row.absentMeans ? text::toNumber(row.absentMeans) : read;
        }
        return std::clamp(read, row.least, row.most);
    }
    }
    // This is reached only with a kind outside the listed enumerators.
    return text;
}

// A number going into an enum field is truncated to its code by realToInteger. A value of the same
// type is copied. Any other pairing asserts and assigns nothing.
template <typename Target, typename Value> void assignTo(Target* target, const Value& value) {
    if constexpr (std::is_enum_v<Target> && std::is_arithmetic_v<Value>) {
        *target = static_cast<Target>(text::realToInteger(static_cast<double>(value)));
    } else if constexpr (std::is_same_v<Target, Value>) {
        *target = value;
    } else {
        assert(!"a setting's value does not fit its field");
    }
}

// Puts a value in the preferences' field of its type; an enum field takes the code the number holds.
void assign(const PreferenceField& field, const SettingValue& value) {
    // A setting without a field in Preferences only lives in the file.
    if (std::holds_alternative<std::monostate>(field)) {
        return;
    }
    // Visiting both variants instantiates every pairing, so the monostate case must be filtered
    // out at compile time.
    std::visit(
        [](auto target, const auto& v) {
            if constexpr (!std::is_same_v<decltype(target), std::monostate>) {
                assignTo(target, v);
            }
        },
        field, value);
}

// The text a value is stored as.
Text storedText(const SettingRow& row, const SettingValue& value) {
    // A flag is stored as the row's on or off text, and a number through numberToText.
    return std::visit(
        [&row](const auto& v) -> Text {
            using Value = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<Value, bool>) {
                return v ? row.on : row.off;
            } else if constexpr (std::is_same_v<Value, Text>) {
                return v;
            } else {
                return text::numberToText(v);
            }
        },
        value);
}

} // namespace

PreferencesStore::PreferencesStore(std::filesystem::path file) : file_(std::move(file)) {}

bool PreferencesStore::present() const {
    return file_.present();
}

Text PreferencesStore::stored(Setting setting) const {
    const SettingRow& row = rowOf(setting);
    // A row with a fallback reads that fallback when the key is absent, so it can never count as
    // missing.
    const Text read = file_.readSetting(row.section, row.key, row.fallback ? Text(row.fallback) : MISSING());
    const Text value = row.keepsSpaces ? read : text::removeSpaces(read);
    // An absent key whose row has absentMeans returns that text, which is then parsed like any
    // stored value.
    return isMissing(row.fallback, value) && row.absentMeans ? Text(row.absentMeans) : value;
}

// A missing value returns false and leaves the field in effect untouched.
bool PreferencesStore::reread(Setting setting) {
    const SettingRow& row = rowOf(setting);
    const Text value = stored(setting);
    if (isMissing(row.fallback, value)) {
        return false;
    }
    assign(row.field(inEffect_), meaningOf(row, value));
    return true;
}

bool PreferencesStore::load() {
    file_.load();
    bool complete = true;
    for (const SettingRow& row : settingRows()) {
        // reread comes first so that every row is still read after one has failed.
        complete = reread(row.setting) && complete;
    }
    // The hotkeys' settings are read in order up to the first one missing; it and every later one
    // stay empty.
    inEffect_.hotkeysComplete = true;
    // The raw read is used here, so an absentMeans does not count as present. If readAloudKey is
    // missing, readAloudModifiers keeps its value and the three later settings are emptied.
    for (const Setting hotkeySetting :
         {Setting::readAloudModifiers, Setting::readAloudKey, Setting::submitModifiers, Setting::submitKey}) {
        const SettingRow& row = rowOf(hotkeySetting);
        inEffect_.hotkeysComplete = inEffect_.hotkeysComplete &&
                                    !isMissing(nullptr, file_.readSetting(row.section, row.key, MISSING()));
        if (!inEffect_.hotkeysComplete) {
            assign(row.field(inEffect_), Text());
        }
    }
    return complete;
}

// This is true or false only for exactly the on or off text once spaces are removed; a missing key
// or any other text gives nullopt.
std::optional<bool> PreferencesStore::storedFlag(Setting setting) const {
    const SettingRow& row = rowOf(setting);
    const Text value = text::removeSpaces(file_.readSetting(row.section, row.key, MISSING()));
    if (value == row.on || value == row.off) {
        return value == row.on;
    }
    return std::nullopt;
}

PersonalSettings PreferencesStore::reloadPersonalSettings() {
    Preferences& p = inEffect_;
    PersonalSettings shown;
    // The window shows the tone numbers as stored texts, before reread clamps them.
    shown.toneFrequency = stored(Setting::toneFrequency);
    shown.toneDuration = stored(Setting::toneDuration);
    shown.toneSynthesized = storedFlag(Setting::toneSynthesized);
    shown.playTone = storedFlag(Setting::playTone);
    shown.resetOnWrong = storedFlag(Setting::resetOnWrong);
    for (const Setting setting :
         {Setting::caseSensitive, Setting::toneFrequency, Setting::toneDuration, Setting::speechForReading}) {
        reread(setting);
    }
    // A value the setting does not know keeps what was in effect.
    p.toneSynthesized = shown.toneSynthesized.value_or(p.toneSynthesized);
    p.playTone = shown.playTone.value_or(p.playTone);
    p.resetOnWrong = shown.resetOnWrong.value_or(p.resetOnWrong);
    shown.caseSensitive = p.caseSensitive;
    shown.speechForReading = p.speechForReading;
    // Any code other than typed shows as the word grid, including codes the enum does not name.
    shown.wordGrid = p.inputMode != InputMode::typed;
    shown.rememberPosition = p.rememberPosition;
    return shown;
}

void PreferencesStore::reloadSpeechEngine() {
    reread(Setting::speechEngine);
    reread(Setting::speechVoice);
}

// The file is always written. Only an atOnce row changes the field now; any other row keeps its
// old value until a later reread.
void PreferencesStore::store(Setting setting, const SettingValue& value) {
    const SettingRow& row = rowOf(setting);
    file_.writeSetting(row.section, row.key, storedText(row, value));
    if (row.effect == SettingEffect::atOnce) {
        assign(row.field(inEffect_), value);
    }
}
