/*
 * Rereads the loginfo settings into the app state and returns the values the settings window
 * shows.
 */
#include "core/trainer/trainer.hpp"

namespace {

// "true" or "false" (or the two texts given) as a flag; anything else is neither.
std::optional<bool> flag(const Text& value, const char* on, const char* off) {
    // Only exact matches count; the caller has already removed spaces, but letter case still
    // matters.
    if (value == on) {
        return true;
    }
    if (value == off) {
        return false;
    }
    return std::nullopt;
}

} // namespace

PersonalSettings Trainer::reloadPersonalSettings() {
    AppState& s = state_;
    auto loginfo = [this](const char* key, const Text& fallback) {
        return text::removeSpaces(settings_.readSetting("loginfo", key, fallback));
    };
    PersonalSettings shown;
    // The tone frequency and duration go to the window as the texts read, and to the state as
    // integers.
    shown.toneFrequency = loginfo("beepfrequency", "0");
    shown.toneDuration = loginfo("beepsleep", "0");
    // A value other than the two texts leaves the shown flag empty and the state's flag as it was.
    shown.toneSynthesized = flag(loginfo("beep", MISSING()), "synthesis", "custom");
    shown.playTone = flag(loginfo("play", MISSING()), "true", "false");
    shown.resetOnWrong = flag(loginfo("initialization", MISSING()), "true", "false");
    s.caseSensitive = text::toInteger(loginfo("fit", "0"));
    s.toneFrequency = text::toInteger(shown.toneFrequency);
    s.toneDuration = text::toInteger(shown.toneDuration);
    if (shown.toneSynthesized) {
        s.toneSynthesized = *shown.toneSynthesized ? 1 : 0;
    }
    if (shown.playTone) {
        s.playTone = *shown.playTone ? 1 : 0;
    }
    if (shown.resetOnWrong) {
        s.resetOnWrong = *shown.resetOnWrong ? 1 : 0;
    }
    reloadReadingMode();
    // Case sensitivity shows as on only when the stored integer is exactly 1, so a value of 2
    // shows as off.
    shown.caseSensitive = s.caseSensitive == 1;
    shown.speechForReading = s.speechForReading == "true";
    shown.wordGrid = s.inputMode != 0;
    shown.rememberPosition = s.rememberPosition == 1;
    return shown;
}

void Trainer::setRememberPosition(bool remember) {
    state_.rememberPosition = remember ? 1 : 0;
}
