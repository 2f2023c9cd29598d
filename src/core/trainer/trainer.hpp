#pragma once
// The trainer: the learner's actions, each wiring the parts that own the state (chapter, word grid,
// read aloud, learning record, preferences, skins, hotkeys) to the main window and the platform
// services it is handed when it is made.
#include "core/answering/word_grid.hpp"
#include "core/chapter/chapter.hpp"
#include "core/dictation/dictation.hpp"
#include "core/hotkeys/hotkeys.hpp"
#include "core/record/recorder.hpp"
#include "core/review/review.hpp"
#include "core/services/services.hpp"
#include "core/settings/preferences_store.hpp"
#include "core/skins/skins.hpp"
#include "core/speech/read_aloud.hpp"
#include "core/trainer/trainer_view.hpp"

#include <functional>

struct TrainerServices {
    MessageBoxService& messages;
    SoundService& sound;
    ProgramEndService& end;
    EventPumpService& events;
    SpeechLibrary& speech;
    AgreementService& agreement;
    LearningRecord& record;
    ClockService& clock;
};

// The parts the settings windows share with the trainer.
struct SharedParts {
    PreferencesStore& preferences;
    Skins& skins;
    Hotkeys& hotkeys;
};

class Trainer {
public:
    Trainer(TrainerView& view, const TrainerServices& services, const InstallFolder& folder,
            const SharedParts& parts);

    // The window's created event, its first activation, and leaving the program.
    void startUp();
    void resumeStoredPosition();
    void saveAndExit();

    void nextQuestion();
    void previousQuestion();
    // `item`: the question list's selection, 0-based; -1 when nothing is selected.
    void goToQuestion(int item);
    void toggleAnswer();
    void nextChapter();
    void previousChapter();
    // Opens chapter `number` at its first question, as a chapter just imported is.
    void goToChapter(int number);

    void submitAnswer(const Text& typed);
    // `slot` from 1 to wordSlotCount.
    void takeWord(int slot);
    // Puts back the words that `answerSoFar` does not hold yet.
    void restoreWordGrid(const Text& answerSoFar);
    void toggleWordGrid();

    void readAloud();
    void speakText(Text text);
    // Dictation on or off, and the sentence on screen once more at the slow pace.
    void switchDictation();
    void slowReplay();
    // A hotkey pressed; `typed` is the answer box's text. The read-aloud hotkey with Shift
    // replays slowly.
    void dispatchHotkey(HotkeyPress press, const Text& typed);

    // Reviews the sentences due now, earliest first, or these sentences of the mistakes book; the
    // chapter waits where it was, and endReview returns to it.
    void startDueReview();
    void reviewMistakes(const std::vector<Text>& sentences);
    void endReview();

private:
    // True once the agreement is accepted, now or on an earlier start; otherwise the program ends.
    bool ensureAgreement();
    // False when a file of the chapter cannot be opened; the program ends then.
    bool openChapter(const Text& number);
    void enterChapter(const Text& number);
    void showChapterHeading();
    void showNewTopic();
    void showTopicOf(const QuestionPair& pair);
    // Then the status `status` tells, before the question is dictated.
    void showQuestion(int question, const std::function<Text()>& status);
    Text currentPosition() const;
    void leaveQuestion();
    void beginReview(Review review);
    void showReviewQuestion();
    // After a step within the review: the question stepped to, or `atEnd` (UTF-8) when there was none.
    void stepReview(bool moved, const char* atEnd);
    // The sentence expected of the question on screen, the review's or the chapter's.
    LetterCase letterCase() const;
    const Text& answerOnScreen() const;
    // Empties the answer box and puts the expected answer back out of sight.
    void clearAnswerAndHideIt();
    void revealAnswer(bool revealed);
    void showMarkedAnswer(const Text& wrong);
    // Reads the question on screen aloud as 朗 读 chooses: its recording or speech; once as ever,
    // or as `plan` says. True when it plays.
    bool sayQuestion(const std::optional<SentencePlay>& plan);
    bool speak(Text text, const std::optional<SentencePlay>& plan);
    // As a question appears while dictating: read aloud, or its prompt shown when it cannot be.
    void dictate();
    void givePromptBack();
    bool questionOnScreen() const;
    const Text& promptOnScreen() const;
    // Empties the answer box and gives the grid the words of the question on screen.
    void refillWordGrid();
    void showWordSlots();
    // "第 <number> 道题目" for the question on screen, or the no-question text when there is none.
    Text positionStatus(const Text& number) const;
    MessageAnswer showMessage(MessageKind kind, const Text& message,
                              const Text& title = defaultMessageTitle());

    TrainerView& view_;
    TrainerServices services_;
    InstallFolder folder_;
    PreferencesStore& preferences_;
    Skins& skins_;
    Hotkeys& hotkeys_;
    Chapter chapter_;
    WordGrid grid_;
    ReadAloud readAloud_;
    Recorder recorder_;
    Dictation dictation_;
    std::optional<Review> review_;
    bool answerRevealed_ = false;
    bool questionShownBefore_ = false;
    // The last wrong answer to the question on screen: 显示答案 sets it against the sentence.
    std::optional<Text> wrongAnswer_;
    // A question was resumed on screen: only then is there a position worth storing.
    bool positionResumed_ = false;
};
