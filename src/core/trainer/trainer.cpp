/*
 * Wires the learner's actions to the chapter session, an optional detour such as a review, and the
 * question screen. onScreen gives the detour while detour_ is set, else the chapter. Stepping,
 * submitting and dictation go to it, while choosing a question or chapter first ends any detour
 * and starts the status with reviewLeft's text. startUp must run first: it checks the settings
 * file, the agreement and the settings, then opens the stored chapter; resumeStoredPosition later
 * opens the learning record and shows the resumed question.
 */
#include "core/trainer/trainer.hpp"

#include "core/study/review_session.hpp"
#include "core/text/codec.hpp"

namespace {

// True once the agreement is accepted, now or on an earlier start; otherwise the program ends.
bool agreementAccepted(AgreementService& agreement, ProgramEndService& end) {
    if (agreement.accepted()) {
        return true;
    }
    if (!agreement.ask()) {
        end.endProgram();
        return false;
    }
    // Remembered only after a yes; a refusal has already ended the program, so the question comes
    // again at the next start.
    agreement.remember();
    return true;
}

} // namespace

// Members are built in declaration order, so recorder_ exists before chapter_, leaving_ and
// screen_ are handed it, and leaving_ exists before screen_ is.
Trainer::Trainer(TrainerView& view, const TrainerServices& services, const InstallFolder& folder,
                 const SharedParts& parts)
    : view_(view), services_(services), preferences_(parts.preferences), skins_(parts.skins),
      hotkeys_(parts.hotkeys), recorder_(services.record, services.clock), chapter_(folder, recorder_),
      leaving_(parts.preferences, chapter_, recorder_, services.events, services.end),
      screen_(view, {services.messages, services.sound, services.speech, services.events}, folder,
              parts.preferences, recorder_, leaving_) {}

void Trainer::startUp() {
    MessageBoxService& messages = services_.messages;
    if (!preferences_.present()) {
        messages.show(MessageKind::error, codec::gbk("缺少配置文件log.ini，程序无法继续运行！"),
                      defaultMessageTitle());
        services_.end.endProgram();
        return;
    }
    if (!agreementAccepted(services_.agreement, services_.end)) {
        return;
    }
    if (!preferences_.load()) {
        messages.show(MessageKind::error, codec::gbk("读取配置信息失败！"), defaultMessageTitle());
        services_.end.endProgram();
        return;
    }
    const Preferences& p = preferences_.inEffect();
    // A false here means openChapter has already shown the error and ended the program.
    if (!openChapter(p.chapterNo, true)) {
        return;
    }
    screen_.showPresentation();
    skins_.switchSkin(p.skin);
    if (!p.hotkeysComplete) {
        messages.show(MessageKind::information, codec::gbk("获取热键信息失败！"), defaultMessageTitle());
    }
    // The message title names the action whose hotkey was refused.
    if (const std::optional<Hotkey> refused = hotkeys_.registerStored(p.hotkeys)) {
        messages.show(MessageKind::information,
                      codec::gbk("热键注册失败！可能是因为此热键已被其它程序注册！"),
                      codec::gbk(*refused == Hotkey::readAloud ? "朗读语音" : "提交答案"));
    }
}

void Trainer::resumeStoredPosition() {
    // Opened once the window is up: the start does not wait for it.
    if (const std::optional<Text> movedAside = recorder_.open()) {
        services_.messages.show(MessageKind::information,
                                codec::gbk("学习记录无法读取，已原样移到 ") + *movedAside +
                                    codec::gbk("，并开始新的学习记录。"),
                                defaultMessageTitle());
    }
    view_.showRecordKept(recorder_.keeping());
    view_.setStatus(codec::gbk("正在获取题目和答案…"));
    // resume's result is passed as the status text, as status() is in the other calls.
    screen_.show(chapter_, chapter_.resume(preferences_.inEffect().resumeQuestion));
}

void Trainer::saveAndExit() {
    leaving_.leave();
}

Text Trainer::reviewLeft() const {
    // Non-empty only during a detour; callers read it before endReview, which clears detour_.
    return detour_ ? codec::gbk("已结束复习，") : Text();
}

QuestionSource& Trainer::onScreen() {
    return detour_ ? *detour_ : static_cast<QuestionSource&>(chapter_);
}

// The error names the file that failed and is titled with the chapter number. Only at start may
// replaceMissing open another chapter in its place, whose list is then filled; otherwise, or when
// that fails, the program ends and false is returned.
bool Trainer::openChapter(const Text& number, bool atStart) {
    const Chapter::Opening opening = chapter_.open(number);
    if (opening != Chapter::Opening::opened) {
        const char* message = opening == Chapter::Opening::answerFileFailed
                                  ? "打开txt1.txt失败，无法继续运行！"
                                  : "打开txt2.txt失败，无法继续运行！";
        services_.messages.show(MessageKind::error, codec::gbk(message),
                                codec::gbk("第") + number + codec::gbk("章"));
        if (!atStart || !chapter_.replaceMissing(number)) {
            services_.end.endProgram();
            return false;
        }
    }
    // The list makes its items when they are shown: a chapter of many thousand lines fills it at once.
    view_.setQuestionListLength(chapter_.questionCount());
    view_.showChapterHeading(chapter_.heading());
    view_.selectQuestionListItem(0);
    return true;
}

// A step that did not move only updates the status; one that moved clears and hides the old answer
// before the new question is shown.
void Trainer::takeStep(const Step& step) {
    if (!step.moved) {
        view_.setStatus(step.status);
        return;
    }
    screen_.clearAnswerAndHideIt();
    screen_.show(onScreen(), step.status);
}

void Trainer::nextQuestion() {
    // A held-back message keeps the question on screen and is shown as the status instead.
    if (const std::optional<Text> heldBack = screen_.nextQuestionHeldBack()) {
        view_.setStatus(*heldBack);
        return;
    }
    takeStep(onScreen().next());
}

void Trainer::previousQuestion() {
    takeStep(onScreen().previous());
}

void Trainer::goToQuestion(int item) {
    if (item < 0) {
        return;
    }
    const Text left = reviewLeft();
    endReview();
    chapter_.goTo(item + 1);
    screen_.show(chapter_, left + chapter_.status());
}

void Trainer::nextChapter() {
    enterChapter(chapter_.neighbour(+1));
}

void Trainer::previousChapter() {
    enterChapter(chapter_.neighbour(-1));
}

void Trainer::goToChapter(int number) {
    enterChapter(chapter_.numbered(number));
}

// Any detour ends even when the choice is refused, and the refusal then follows reviewLeft's text.
// The chapter is started only when it opened.
void Trainer::enterChapter(const ChapterChoice& choice) {
    const Text left = reviewLeft();
    endReview();
    if (!choice.number) {
        view_.setStatus(left + choice.refusal);
        return;
    }
    screen_.clearAnswerAndHideIt();
    if (!openChapter(*choice.number)) {
        return;
    }
    chapter_.start();
    screen_.show(chapter_, left + chapter_.status());
}

void Trainer::submitAnswer(const Text& typed) {
    if (!screen_.submit(typed)) {
        return;
    }
    // The source decides what follows: asking to go on, where any answer but no moves on, or its
    // message, followed for leave by ending the detour.
    const AfterRightAnswer after = onScreen().afterRightAnswer();
    const Text title = codec::gbk("消息");
    if (after.next == AfterRightAnswer::Next::askToGoOn) {
        if (services_.messages.show(MessageKind::question,
                                    codec::gbk("恭喜你，答案正确，你又进步了哦！是否要进入下一题？"),
                                    title) != MessageAnswer::no) {
            nextQuestion();
        }
        return;
    }
    services_.messages.show(MessageKind::information, after.message, title);
    if (after.next == AfterRightAnswer::Next::leave) {
        endReview();
    }
}

void Trainer::switchDictation() {
    screen_.switchDictation(onScreen());
}

// Replaces any earlier detour; chapter_ is not touched, so it keeps its place.
void Trainer::study(std::unique_ptr<QuestionSource> detour) {
    detour_ = std::move(detour);
    view_.showReviewing(true);
    view_.showChapterHeading(detour_->heading());
    screen_.clearAnswerAndHideIt();
    screen_.show(*detour_, detour_->status());
}

void Trainer::startDueReview() {
    if (std::unique_ptr<ReviewSession> due = ReviewSession::dueAt(services_.record, services_.clock.now())) {
        study(std::move(due));
        return;
    }
    services_.messages.show(MessageKind::information, codec::gbk("今天没有要复习的句子"),
                            defaultMessageTitle());
}

void Trainer::reviewMistakes(const std::vector<Utf8Text>& sentences) {
    if (std::unique_ptr<ReviewSession> review = ReviewSession::ofMistakes(services_.record, sentences)) {
        study(std::move(review));
        return;
    }
    services_.messages.show(MessageKind::information, codec::gbk("错题本里没有要复习的句子"),
                            defaultMessageTitle());
}

// Does nothing without a detour, so callers may call it either way. Otherwise the chapter's
// heading and status return.
void Trainer::endReview() {
    if (!detour_) {
        return;
    }
    detour_.reset();
    view_.showReviewing(false);
    screen_.clearAnswerAndHideIt();
    view_.showChapterHeading(chapter_.heading());
    // The chapter names its topic again, or none when it has not loaded one.
    view_.showTopic(Text());
    screen_.show(chapter_, chapter_.status());
}
