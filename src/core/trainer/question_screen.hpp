#pragma once
// The question screen: whatever question the way of studying on screen gives, shown, answered,
// checked and kept in the record, read aloud, and presented as read or as dictated. It owns the
// word grid, whether the answer is revealed and the prompt held back while a question is dictated;
// its Correction judges the answers and keeps the last wrong one and any retyping of the sentence.
#include "core/answering/word_grid.hpp"
#include "core/dictation/dictation.hpp"
#include "core/record/recorder.hpp"
#include "core/services/message_box_service.hpp"
#include "core/speech/read_aloud.hpp"
#include "core/study/question_source.hpp"
#include "core/trainer/correction.hpp"
#include "core/trainer/leaving.hpp"
#include "core/trainer/trainer_view.hpp"

#include <optional>

struct ScreenServices {
    MessageBoxService& messages;
    SoundService& sound;
    SpeechLibrary& speech;
    EventPumpService& events;
};

class QuestionScreen {
public:
    QuestionScreen(TrainerView& view, const ScreenServices& services, const InstallFolder& folder,
                   PreferencesStore& preferences, Recorder& recorder, Leaving& leaving);

    // Whether dictation is on, and the word grid as the presentation offers it.
    void showPresentation();
    // The question of `source` shows and a visit to it begins: its topic, its prompt and word grid
    // as presented, then `status`; a dictated question is played.
    void show(const QuestionSource& source, const Text& status);
    // Empties the answer box and puts the expected answer back out of sight.
    void clearAnswerAndHideIt();

    // Checks the answer and keeps it in the record. True when it is right; an empty or a wrong
    // answer, and the sentence typed once more to correct one, are answered here.
    bool submit(const Text& typed);
    // Why the learner may not go on to the next question yet: the sentence is still to be typed
    // once more.
    std::optional<Text> nextQuestionHeldBack() const { return correction_.nextQuestionHeldBack(); }
    void toggleAnswer();
    void acceptOwnAnswer() { correction_.acceptOwnAnswer(); }
    // `slot` from 1 to wordSlotCount.
    void takeWord(int slot);
    // Puts back the words that `answerSoFar` does not hold yet.
    void restoreWordGrid(const Text& answerSoFar);
    void toggleWordGrid();

    void readAloud();
    void slowReplay();
    void speakText(Text text);
    // Dictation on or off; the question of `source` on screen is then presented anew.
    void switchDictation(const QuestionSource& source);

private:
    const Presentation& presentation() const { return dictation_.presentation(); }
    void showTopic(const QuestionSource& source);
    // What the prompt box shows as the question appears; a prompt held back is kept for later.
    Text promptShown();
    // The prompt held back, shown: the answer is in or shown, or the sentence cannot be heard.
    void givePromptBack();
    bool fillsWordGrid() const;
    // Empties the answer box and gives the grid the words of the question on screen.
    void refillWordGrid();
    void showWordSlots();
    void revealAnswer(bool revealed);
    // Reads the question aloud as 朗 读 chooses: its recording or speech; once as ever, or as `plan`
    // says. True when it plays.
    bool say(const std::optional<SentencePlay>& plan);
    bool speak(Text text, const std::optional<SentencePlay>& plan);
    // The question played as it appears, or, when it cannot be heard, its prompt shown instead.
    void dictate(const SentencePlay& plan);

    TrainerView& view_;
    ScreenServices services_;
    InstallFolder folder_;
    PreferencesStore& preferences_;
    Recorder& recorder_;
    Leaving& leaving_;
    ReadAloud readAloud_;
    Dictation dictation_;
    WordGrid grid_;
    Question question_;
    std::optional<Text> promptHeldBack_;
    bool answerRevealed_ = false;
    bool questionShownBefore_ = false;
    Correction correction_;
};
