#include "core/trainer/question_screen.hpp"

#include "core/answering/error_sound.hpp"
#include "core/text/codec.hpp"

QuestionScreen::QuestionScreen(TrainerView& view, const ScreenServices& services, const InstallFolder& folder,
                               PreferencesStore& preferences, Recorder& recorder, Leaving& leaving)
    : view_(view), services_(services), folder_(folder), preferences_(preferences), recorder_(recorder),
      leaving_(leaving), readAloud_(folder, services.sound, services.speech, services.events, view),
      dictation_(preferences), correction_(view, preferences, recorder, services.messages) {}

void QuestionScreen::showPresentation() {
    view_.showDictation(dictation_.on());
    view_.showWordGrid(!presentation().wordGridRefusal() && grid_.shown());
}

void QuestionScreen::show(const QuestionSource& source, const Text& status) {
    // The sentence of the question before is not heard over the next one.
    if (questionShownBefore_) {
        services_.sound.stopAll();
    }
    questionShownBefore_ = true;
    question_ = source.question();
    // The recorder hears of each visit, whether or not the chapter has a question to show.
    if (question_.present) {
        recorder_.questionShown({question_.chapterNo, question_.number, question_.answer, question_.prompt,
                                 question_.reviewing, dictation_.on()});
    } else {
        recorder_.noQuestion();
    }
    showTopic(source);
    view_.showPrompt(promptShown());
    // The expected answer is cleared before correction begins, so no answer from the question
    // before stays shown.
    view_.showExpectedAnswer("");
    correction_.begin(question_);
    if (fillsWordGrid()) {
        refillWordGrid();
    }
    view_.setStatus(status);
    view_.focusAnswer();
    if (const std::optional<SentencePlay> plan = presentation().playOnShow(); plan && question_.present) {
        dictate(*plan);
    }
}

void QuestionScreen::showTopic(const QuestionSource& source) {
    if (const std::optional<Topic> topic = source.topic()) {
        view_.showTopic(topic->text +
                        (topic->quote.empty() ? Text() : presentation().standIn().value_or(topic->quote)));
    }
}

Text QuestionScreen::promptShown() {
    const std::optional<Text> standIn = presentation().standIn();
    promptHeldBack_ = standIn ? std::optional(question_.prompt) : std::nullopt;
    return standIn.value_or(question_.prompt);
}

void QuestionScreen::givePromptBack() {
    if (promptHeldBack_) {
        // std::exchange empties the held prompt as it is shown, so it is given back at most once.
        view_.showPrompt(*std::exchange(promptHeldBack_, std::nullopt));
    }
}

void QuestionScreen::clearAnswerAndHideIt() {
    view_.setAnswerText("");
    revealAnswer(false);
}

void QuestionScreen::revealAnswer(bool revealed) {
    answerRevealed_ = revealed;
    view_.showAnswerRevealed(revealed);
}

bool QuestionScreen::submit(const Text& typed) {
    // An answer of only spaces is refused before the retyping check, so it is neither judged nor
    // kept.
    if (text::removeSpaces(typed).empty()) {
        services_.messages.show(MessageKind::information, codec::gbk("你还没有填写答案呢！"),
                                defaultMessageTitle());
        return false;
    }
    if (correction_.retyping()) {
        correction_.retype(typed);
        return false;
    }
    // The prompt comes back before judging, whether the answer proves right or wrong.
    givePromptBack();
    const Verdict verdict = correction_.judge(typed);
    const bool correct = verdict.right;
    correction_.judged(typed, verdict);
    // Kept before the trainer reacts: an answer that showed its result is never lost.
    const SpeedSignal speed =
        preferences_.inEffect().speedAsSignal ? SpeedSignal::counts : SpeedSignal::ignored;
    if (!recorder_.keepSubmission(typed, correct, speed)) {
        view_.setStatus(codec::gbk("学习记录无法保存，本次运行中的答题不再记录"));
        view_.showRecordKept(false);
    } else if (!verdict.rules.empty()) {
        // Rules named in the verdict appear in the status only when the record was kept; a failed
        // keep shows its own status instead.
        view_.setStatus(codec::fromUnicode(lenientStatus(verdict.rules)));
    }
    if (correct) {
        return true;
    }
    const Preferences& p = preferences_.inEffect();
    if (p.playTone) {
        playErrorSound(p, folder_, services_.sound);
    }
    // Resetting on a wrong answer refills the grid, which also empties the answer box and hides
    // the answer.
    if (p.resetOnWrong) {
        refillWordGrid();
        view_.showExpectedAnswer("");
    }
    services_.messages.show(MessageKind::information, codec::gbk("对不起，答案错误，请再仔细思考一下！"),
                            defaultMessageTitle());
    return false;
}

void QuestionScreen::toggleAnswer() {
    const bool reveal = !answerRevealed_;
    // Hiding clears the shown answer first. Revealing records the reveal and gives the prompt back
    // before correction decides what to show.
    if (!reveal) {
        view_.showExpectedAnswer(Text());
    } else {
        recorder_.answerRevealed();
        givePromptBack();
    }
    correction_.answerShown(reveal);
    revealAnswer(reveal);
}

bool QuestionScreen::fillsWordGrid() const {
    return preferences_.inEffect().inputMode == InputMode::wordGrid && !presentation().wordGridRefusal();
}

void QuestionScreen::refillWordGrid() {
    view_.setAnswerText("");
    grid_.fill(question_.answer,
               preferences_.inEffect().shuffleWords ? WordOrder::shuffled : WordOrder::fixed);
    revealAnswer(false);
    showWordSlots();
}

void QuestionScreen::restoreWordGrid(const Text& answerSoFar) {
    grid_.restore(question_.answer, answerSoFar);
    revealAnswer(false);
    showWordSlots();
}

void QuestionScreen::showWordSlots() {
    for (int slot = 1; slot <= wordSlotCount; ++slot) {
        view_.setWordSlot(slot, grid_.word(slot));
    }
}

void QuestionScreen::takeWord(int slot) {
    // A slot with nothing to take gives nullopt and changes nothing, not even the record.
    if (const std::optional<Text> words = grid_.take(slot)) {
        recorder_.wordTaken();
        view_.appendToAnswer(*words);
        view_.setWordSlot(slot, grid_.word(slot));
    }
}

void QuestionScreen::toggleWordGrid() {
    // While the presentation refuses the grid, the toggle only shows why, and the grid's shown
    // flag stays as it was.
    if (const std::optional<Text> refusal = presentation().wordGridRefusal()) {
        view_.setStatus(*refusal);
        return;
    }
    grid_.toggleShown();
    view_.showWordGrid(grid_.shown());
}

void QuestionScreen::readAloud() {
    say(presentation().readAloudPlan());
}

void QuestionScreen::slowReplay() {
    say(dictation_.slowReplay());
}

bool QuestionScreen::say(const std::optional<SentencePlay>& plan) {
    // The recording is chosen by chapter and number, with no check that a question is present.
    if (!preferences_.inEffect().speechForReading) {
        return readAloud_.playRecording(question_.chapterNo, question_.number, plan);
    }
    // Nothing is there to speak where the chapter has no question to show.
    return question_.present && speak(question_.answer, plan);
}

void QuestionScreen::speakText(Text text) {
    speak(std::move(text), std::nullopt);
}

bool QuestionScreen::speak(Text text, const std::optional<SentencePlay>& plan) {
    const Preferences& p = preferences_.inEffect();
    const ReadAloud::Spoken spoken = readAloud_.speak(std::move(text), p.speechEngine, p.speechVoice, plan);
    if (spoken.fatal) {
        // The program cannot go on without it; what the learner did is kept, as on leaving.
        services_.messages.show(MessageKind::error, *spoken.fatal, defaultMessageTitle());
        leaving_.leave();
    }
    return spoken.played;
}

void QuestionScreen::dictate(const SentencePlay& plan) {
    if (!say(plan)) {
        // A sentence that cannot be heard cannot be written down: the prompt is given instead.
        view_.setStatus(codec::gbk("无法朗读本题"));
        givePromptBack();
    }
}

void QuestionScreen::switchDictation(const QuestionSource& source) {
    // Dictation is flipped first, since the presentation, the topic and the grid below all depend
    // on it.
    dictation_.switchOn(!dictation_.on());
    showPresentation();
    showTopic(source);
    // The held prompt is given back before a new one may be held, so switching never loses the
    // real prompt.
    givePromptBack();
    if (fillsWordGrid()) {
        refillWordGrid();
    }
    const std::optional<SentencePlay> plan = presentation().playOnShow();
    // Only a present question whose answer is not revealed resets the prompt box and plays, so a
    // revealed answer keeps the real prompt in view.
    if (plan && question_.present && !answerRevealed_) {
        view_.showPrompt(promptShown());
        dictate(*plan);
    }
}
