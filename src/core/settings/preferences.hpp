#pragma once
// What the settings file says, as values that mean something: flags, numbers and names, read once
// at the start and partly again when a settings window opens.
#include "core/answering/lenient_profile.hpp"
#include "core/text/text.hpp"

#include <array>

// The question to resume at as the settings file keeps it: a number that may be a real one ("2.5"),
// or no number at all (read as 0), and its text exactly as written, which the status line repeats.
struct StoredQuestion {
    Text written;

    double number() const { return text::toNumber(written); }
    // The first question, within a tolerance for how real numbers were once written.
    bool isFirst() const;
    // How many line pairs are asked of the chapter to reach it: one per whole question up to it, a
    // fraction counting as a whole one.
    int pairsToRequest() const;
    // The question shown: the number truncated toward zero.
    int question() const { return text::realToInteger(number()); }
};

// A hotkey's two settings exactly as stored, spaces and all.
struct HotkeyTexts {
    Text modifiers;
    Text key;
};

enum class Hotkey { readAloud, submit };

// How the answer is put together: typed, or also from the word grid filled for every question. A
// stored code that is neither stands for itself and fills no grid.
enum class InputMode : int { typed = 0, wordGrid = 1 };

// The look, as the settings window's list offers them. Any other code applies nothing.
enum class SkinCode : int { standard = 0, vista = 1, silverClassic = 2, none = 3 };

// How dictation reads a sentence: how often, the pause between the plays, and the pace of a slow
// replay, each within its range.
struct DictationPlay {
    static constexpr int fewestPlays = 1, mostPlays = 4;
    static constexpr int longestPauseSeconds = 10;
    static constexpr double slowestPace = 0.5;
    int plays = 1;
    int pauseSeconds = 2;
    double slowPace = 0.75;
};

struct Preferences {
    // Where to resume: the chapter number as stored (it names the chapter's folder) and the question.
    Text chapterNo;
    StoredQuestion resumeQuestion;
    bool rememberPosition = false;
    SkinCode skin = SkinCode::standard;
    InputMode inputMode = InputMode::typed;
    bool resetOnWrong = false;
    bool caseSensitive = false;
    bool playTone = false;
    // The error sound is a tone of toneFrequency Hz for toneDuration ms, else the sound file.
    bool toneSynthesized = false;
    int toneFrequency = 0;
    int toneDuration = 0;
    bool speechForReading = false;
    Text speechEngine = "intp65";
    Text speechVoice = "xiaoyu";
    // Dictation: each question read aloud as it appears, its prompt hidden until the answer is in.
    bool dictation = false;
    // The word grid's words in a random order rather than in the grid's fixed order.
    bool shuffleWords = false;
    DictationPlay dictationPlay{};
    // How answers are judged beyond the check: the lenient profile's rules; after a wrong answer
    // and 显示答案 the sentence typed once more before the next question; a right first answer
    // much slower than the learner's usual one graded Hard.
    LenientProfile lenient{};
    bool retypeToCorrect = false;
    bool speedAsSignal = false;
    // Indexed by Hotkey. A key missing from the file leaves its texts and every later one empty.
    std::array<HotkeyTexts, 2> hotkeys{};
    bool hotkeysComplete = true;
};

inline const HotkeyTexts& storedHotkey(const Preferences& preferences, Hotkey hotkey) {
    return preferences.hotkeys[static_cast<std::size_t>(hotkey)];
}
