#pragma once
// The trainer: the learner's actions, wired to the way of studying on screen (the chapter, or a
// detour such as a review), the question screen that shows its questions, the parts the settings
// windows share, the main window and the platform services it is handed when it is made.
#include "core/hotkeys/hotkeys.hpp"
#include "core/record/recorder.hpp"
#include "core/services/agreement_service.hpp"
#include "core/services/message_box_service.hpp"
#include "core/services/program_services.hpp"
#include "core/services/sound_service.hpp"
#include "core/services/speech_library.hpp"
#include "core/settings/preferences_store.hpp"
#include "core/skins/skins.hpp"
#include "core/study/chapter_session.hpp"
#include "core/trainer/leaving.hpp"
#include "core/trainer/question_screen.hpp"
#include "core/trainer/trainer_view.hpp"

#include <memory>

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
    void nextChapter();
    void previousChapter();
    // Opens chapter `number` at its first question, as a chapter just imported is.
    void goToChapter(int number);

    void submitAnswer(const Text& typed);
    void toggleAnswer() { screen_.toggleAnswer(); }
    // 我的答案也对 for the wrong answer marked.
    void acceptOwnAnswer() { screen_.acceptOwnAnswer(); }
    // `slot` from 1 to wordSlotCount.
    void takeWord(int slot) { screen_.takeWord(slot); }
    // Puts back the words that `answerSoFar` does not hold yet.
    void restoreWordGrid(const Text& answerSoFar) { screen_.restoreWordGrid(answerSoFar); }
    void toggleWordGrid() { screen_.toggleWordGrid(); }
    void readAloud() { screen_.readAloud(); }
    void speakText(Text text) { screen_.speakText(std::move(text)); }
    // The sentence on screen once more at the slow pace.
    void slowReplay() { screen_.slowReplay(); }
    void switchDictation();
    // The answers (GBK) of the chapter open, whatever is on screen: its word list's sentences.
    std::vector<Text> chapterAnswers() { return chapter_.answers(); }

    // Studies `detour` (not empty) while the chapter waits where it was; endReview returns to it.
    void study(std::unique_ptr<QuestionSource> detour);
    // Reviews the sentences due now, earliest first, or these sentences of the mistakes book.
    void startDueReview();
    void reviewMistakes(const std::vector<Utf8Text>& sentences);
    void endReview();

private:
    // The one place that picks the way of studying on screen.
    QuestionSource& onScreen();
    // What the status line says first when the chapter is chosen during a detour: it ends then.
    Text reviewLeft() const;
    // False when a file of the chapter cannot be opened; the program ends then, but for a stored
    // chapter whose folder is gone `atStart`: the lowest chapter that opens stands in for it.
    bool openChapter(const Text& number, bool atStart = false);
    void enterChapter(const ChapterChoice& choice);
    void takeStep(const Step& step);

    TrainerView& view_;
    TrainerServices services_;
    PreferencesStore& preferences_;
    Skins& skins_;
    Hotkeys& hotkeys_;
    Recorder recorder_;
    ChapterSession chapter_;
    Leaving leaving_;
    QuestionScreen screen_;
    std::unique_ptr<QuestionSource> detour_;
};
