#pragma once
// Every preference the settings file keeps, by name; the table of settings says where each one
// lives and how it is read and written.
#include "core/settings/preferences.hpp"
#include "core/text/text.hpp"

#include <variant>

enum class Setting {
    chapter,
    question,
    rememberPosition,
    skin,
    inputMode,
    resetOnWrong,
    caseSensitive,
    playTone,
    toneSynthesized,
    toneFrequency,
    toneDuration,
    speechForReading,
    hotkeyMemory,
    speechEngine,
    speechVoice,
    readAloudModifiers,
    readAloudKey,
    submitModifiers,
    submitKey,
    dictation,
    dictationPlays,
    dictationPause,
    dictationPace,
    shuffleWords,
    lenientTypographicMarks,
    lenientContractions,
    lenientNumbers,
    lenientSpellings,
    lenientFullWidthPunctuation,
    lenientLineBreaks,
    retypeToCorrect,
    speedAsSignal,
};

// A value as the program works with it: a flag, a whole number, a real number, or a text.
using SettingValue = std::variant<bool, int, double, Text>;

// The two settings of a hotkey: its modifier code and its key code.
Setting modifiersOf(Hotkey hotkey);
Setting keyOf(Hotkey hotkey);
