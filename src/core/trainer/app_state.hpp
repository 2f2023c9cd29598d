#pragma once
// The program state the trainer owns, alive from the start of the program to its end.
#include "core/text/text.hpp"

#include <array>
#include <cstdint>
#include <vector>

// The grid holds at most this many words.
inline constexpr int wordSlotCount = 30;

struct HeldCombination {
    std::int32_t modifierCode = 0;
    std::int32_t keyCode = 0;
};

struct AppState {
    // The text last rendered into the synthesis output, exactly as it was passed.
    Text lastSpokenText;
    Text speechEngine;
    Text speechVoice;
    // 64 once the learner accepted the agreement in this run.
    std::int32_t agreementAccepted = 0;
    Text chapterNo;
    Text resumeTopic;
    Text logText;
    Text sknText;
    Text inputText;
    Text initializationText;
    std::int32_t caseSensitive = 0;
    Text playText;
    Text beepText;
    std::int32_t toneFrequency = 0;
    std::int32_t toneDuration = 0;
    std::int32_t playTone = 0;
    std::int32_t toneSynthesized = 0;
    std::int32_t resetOnWrong = 0;
    std::int32_t inputMode = 0;
    std::int32_t rememberPosition = 0;
    Text speechForReading;
    std::int32_t answerFile = 0;
    std::int32_t questionFile = 0;
    // The code of the skin last applied, 0 to 3; 0 at the start though nothing is attached then.
    std::int32_t skinState = 0;
    std::int32_t currentIndex = 0;
    std::int32_t lastLineTaken = 0;
    // Indexed from 1 by the logic: question i is element i - 1.
    std::vector<Text> answers;
    std::vector<Text> questions;
    std::int32_t atChapterStart = 0;

    // The hotkeys' settings as read at start-up, untrimmed; the hotkey window shows these.
    Text readHotkeyModifiers;
    Text readHotkeyKey;
    Text submitHotkeyModifiers;
    Text submitHotkeyKey;
    // 0 while the hotkey is not held.
    std::int32_t readHotkeyId = 0;
    std::int32_t submitHotkeyId = 0;
    // What each held id stands for, to take back when a new combination is refused.
    HeldCombination readHotkeyHeld;
    HeldCombination submitHotkeyHeld;
    // The hotkey window shows the code of each key pressed on its capture button.
    std::int32_t keyCaptureOn = 0;

    // Items of the question list: the chapter's questions as counted when it was opened.
    std::int32_t questionCount = 0;
    // The expected sentence was revealed and not hidden again since.
    bool answerRevealed = false;
    bool wordGridHidden = false;
    // Slot i holds wordSlots[i - 1]; an empty word leaves the slot empty.
    std::array<Text, wordSlotCount> wordSlots{};
    // A question was resumed on screen: only then is there a position worth storing.
    bool positionResumed = false;
};
