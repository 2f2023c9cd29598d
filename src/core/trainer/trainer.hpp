#pragma once
// The trainer: lessons and answering over the program state it owns. It is handed everything it
// acts on when it is made, the window as a TrainerView and the platform as TrainerServices, and
// reaches nothing else.
#include "core/files/chapter_files.hpp"
#include "core/files/install_folder.hpp"
#include "core/settings/settings_file.hpp"
#include "core/trainer/app_state.hpp"
#include "core/trainer/services.hpp"
#include "core/trainer/trainer_view.hpp"

#include <optional>

enum class FillMode { normal, restore };

// What the personal settings show when they open, read anew from the settings file. An empty
// optional is a stored value that is neither of the two the setting knows.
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
enum class PairRequest { added, skipped, exhausted };
enum class Hotkey { readAloud, submit };

class Trainer {
public:
    Trainer(TrainerView& view, const TrainerServices& services, InstallFolder folder, SettingsFile& settings);

    const AppState& state() const { return state_; }

    // Start and end: the window's created and first-activated events, and leaving the program.
    void startUp();
    // True once the agreement is accepted, now or on an earlier start; otherwise the program ends.
    bool ensureAgreement();
    void resumeStoredPosition();
    void saveAndExit();
    void releaseAppState();
    void reloadReadingMode();
    void reloadSpeechEngine();
    // Copies the answering settings from the file into the state, and tells what to show.
    PersonalSettings reloadPersonalSettings();
    void setRememberPosition(bool remember);

    // Lessons.
    void openChapter(const Text& chapterNo);
    int countQuestions();
    bool loadNextPair();
    // loadNextPair for loops that request many pairs: tells when no later request can add one,
    // so that a huge stored question number costs nothing.
    PairRequest requestNextPair();
    void showQuestion();
    void showQuestion(int index);
    void nextQuestion();
    void previousQuestion();
    void goToQuestion();
    void toggleAnswer();
    void nextChapter();
    void previousChapter();
    void stepChapter(int direction);
    // Closes both files of the chapter and forgets everything loaded from them.
    void closeChapter();

    // Answering.
    Text normaliseAnswer(const Text& answer) const;
    void submitAnswer();
    void fillWordGrid(const Text& sentence, FillMode mode = FillMode::normal);
    // `slot` from 1 to wordSlotCount.
    void takeWord(int slot);
    void restoreWordGrid();
    void toggleWordGrid();

    // Skins: 0 the default, 1 vista, 2 silver classic, 3 none. True when the look changed, or for a
    // code outside 0 to 3; false when that skin is applied already.
    bool switchSkin(int code);

    // Reading aloud. `text` is the trainer's own copy: events handled while it is spoken may replace
    // the lists it came from.
    void readAloud();
    void speakText(Text text);

    // Hotkeys: registered at start-up, pressed as the id they were registered under.
    void loadHotkeyKeys();
    void registerStartupHotkeys();
    void dispatchHotkey(int id);
    // The hotkey window's "注册热键": frees the combination held, registers the one in the boxes
    // (spaces removed), stores it when `remember`, and tells the learner. A refused combination
    // gives the hotkey its previous one back.
    void changeHotkey(Hotkey hotkey, const Text& modifierBox, const Text& keyBox, bool remember);
    void setKeyCapture(bool on);

private:
    int loadedCount() const;
    bool questionOnScreen() const;
    // answers[currentIndex], or the empty text when no question is on screen.
    const Text& currentAnswer() const;
    // "第 <number> 道题目" for the question on screen, or the no-question text when there is none.
    Text positionStatus(const Text& number) const;
    // Empties the answer box and puts the expected answer back out of sight.
    void clearAnswerAndHideIt();
    void revealAnswer(bool revealed);
    void changeChapter(int direction);
    void playErrorSound();
    void attachSkin(const Text& fileName, int useName);
    bool readSettings();
    MessageAnswer showMessage(MessageKind kind, const Text& message);
    MessageAnswer showMessage(MessageKind kind, const Text& message, const Text& title);
    void endProgram();

    TrainerView& view_;
    TrainerServices services_;
    InstallFolder folder_;
    SettingsFile& settings_;
    ChapterFiles files_;
    AppState state_;
};
