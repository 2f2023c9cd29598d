#include "core/trainer/trainer.hpp"

#include "core/answering/answer_check.hpp"
#include "core/answering/error_sound.hpp"
#include "core/record/record_time.hpp"
#include "core/text/codec.hpp"

#include <algorithm>
#include <cmath>

namespace {

Text questionStatus(int question) {
    return codec::gbk("第 ") + text::numberToText(question) + codec::gbk(" 题");
}

} // namespace

Trainer::Trainer(TrainerView& view, const TrainerServices& services, const InstallFolder& folder,
                 const SharedParts& parts)
    : view_(view), services_(services), folder_(folder), preferences_(parts.preferences), skins_(parts.skins),
      hotkeys_(parts.hotkeys), chapter_(folder),
      readAloud_(folder, services.sound, services.speech, services.events, view),
      recorder_(services.record, services.clock), dictation_(parts.preferences) {}

void Trainer::startUp() {
    if (!preferences_.present()) {
        showMessage(MessageKind::error, codec::gbk("缺少配置文件log.ini，程序无法继续运行！"));
        services_.end.endProgram();
        return;
    }
    if (!ensureAgreement()) {
        return;
    }
    if (!preferences_.load()) {
        showMessage(MessageKind::error, codec::gbk("读取配置信息失败！"));
        services_.end.endProgram();
        return;
    }
    const Preferences& p = preferences_.inEffect();
    if (!openChapter(p.chapterNo)) {
        return;
    }
    view_.showDictation(p.dictation);
    if (p.dictation) {
        view_.showWordGrid(false);
    }
    skins_.switchSkin(p.skin);
    if (!p.hotkeysComplete) {
        showMessage(MessageKind::information, codec::gbk("获取热键信息失败！"));
    }
    if (const std::optional<Hotkey> refused = hotkeys_.registerStored(p.hotkeys)) {
        showMessage(MessageKind::information, codec::gbk("热键注册失败！可能是因为此热键已被其它程序注册！"),
                    codec::gbk(*refused == Hotkey::readAloud ? "朗读语音" : "提交答案"));
    }
}

bool Trainer::ensureAgreement() {
    if (services_.agreement.accepted()) {
        return true;
    }
    if (!services_.agreement.ask()) {
        services_.end.endProgram();
        return false;
    }
    services_.agreement.remember();
    return true;
}

void Trainer::resumeStoredPosition() {
    // Opened once the window is up: the start does not wait for it.
    if (const std::optional<Text> movedAside = recorder_.open()) {
        showMessage(MessageKind::information, codec::gbk("学习记录无法读取，已原样移到 ") + *movedAside +
                                                  codec::gbk("，并开始新的学习记录。"));
    }
    view_.setStatus(codec::gbk("正在获取题目和答案…"));
    positionResumed_ = true;
    const Text& storedTopic = preferences_.inEffect().resumeTopic;
    const double topic = text::toNumber(storedTopic);
    if (std::abs(topic - 1) <= 1e-7) {
        chapter_.loadNextPair();
        showNewTopic();
        showQuestion(chapter_.loadedCount(), [this] {
            return chapter_.questionOnScreen() ? codec::gbk("已获取题目") : positionStatus(Text());
        });
        return;
    }
    for (double count = 0; count - topic < -1e-7; ++count) {
        if (chapter_.requestNextPair() == PairRequest::exhausted) {
            break;
        }
    }
    // A stored number that names no loaded question shows the nearest one that loaded.
    const int stored = text::realToInteger(topic);
    if (stored < 1 && chapter_.loadedCount() == 0) {
        chapter_.loadNextPair();
    }
    showNewTopic();
    const int loaded = chapter_.loadedCount();
    showQuestion(std::clamp(stored, std::min(1, loaded), loaded), [this, stored, &storedTopic] {
        return positionStatus(chapter_.current() == stored ? storedTopic
                                                           : text::numberToText(chapter_.current()));
    });
}

void Trainer::saveAndExit() {
    services_.events.processPendingEvents();
    // Closed before any question was resumed: the stored position is still the learner's.
    if (preferences_.inEffect().rememberPosition && positionResumed_) {
        preferences_.storePosition(chapter_.number(), chapter_.current());
    }
    recorder_.close();
    services_.end.endProgram();
}

bool Trainer::openChapter(const Text& number) {
    const Chapter::Opening opening = chapter_.open(number);
    if (opening != Chapter::Opening::opened) {
        const char* message = opening == Chapter::Opening::answerFileFailed
                                  ? "打开txt1.txt失败，无法继续运行！"
                                  : "打开txt2.txt失败，无法继续运行！";
        showMessage(MessageKind::error, codec::gbk(message), codec::gbk("第") + number + codec::gbk("章"));
        services_.end.endProgram();
        return false;
    }
    // The list makes its items when they are shown: a chapter of many thousand lines fills it at once.
    view_.setQuestionListLength(chapter_.questionCount());
    showChapterHeading();
    view_.selectQuestionListItem(0);
    return true;
}

void Trainer::showChapterHeading() {
    view_.showChapterHeading(codec::gbk("当前第 ") + chapter_.number() + codec::gbk(" 章，共 ") +
                             text::numberToText(chapter_.questionCount()) + codec::gbk(" 道题目"));
}

void Trainer::showNewTopic() {
    if (const std::optional<QuestionPair> topic = chapter_.takeNewTopic()) {
        showTopicOf(*topic);
    }
}

void Trainer::showTopicOf(const QuestionPair& pair) {
    // Dictating, the topic would give the first sentence away before it is heard.
    const Text named = dictation_.on() ? codec::gbk("（听写）")
                                       : pair.answer + codec::gbk("（") + pair.prompt + codec::gbk("）");
    view_.showTopic(codec::gbk("当前章节主题：") + named);
}

void Trainer::leaveQuestion() {
    // The sentence of the question before is not heard over the next one.
    if (questionShownBefore_) {
        services_.sound.stopAll();
    }
    questionShownBefore_ = true;
}

Text Trainer::currentPosition() const {
    return positionStatus(text::numberToText(chapter_.current()));
}

void Trainer::showQuestion(int question, const std::function<Text()>& status) {
    leaveQuestion();
    chapter_.moveTo(question);
    const QuestionPair& shown = chapter_.pair(question);
    if (chapter_.questionOnScreen()) {
        recorder_.questionShown(
            {chapter_.number(), question, shown.answer, shown.prompt, false, dictation_.on()});
    } else {
        recorder_.noQuestion();
    }
    view_.showPrompt(dictation_.promptShown(shown.prompt));
    view_.showExpectedAnswer("");
    wrongAnswer_.reset();
    if (preferences_.inEffect().inputMode == 1 && !dictation_.on()) {
        refillWordGrid();
    }
    view_.setStatus(status());
    if (dictation_.on() && chapter_.questionOnScreen()) {
        dictate();
    }
}

Text Trainer::positionStatus(const Text& number) const {
    return chapter_.questionOnScreen() ? codec::gbk("第 ") + number + codec::gbk(" 道题目")
                                       : codec::gbk("本章没有可以显示的题目");
}

void Trainer::revealAnswer(bool revealed) {
    answerRevealed_ = revealed;
    view_.showAnswerRevealed(revealed);
}

void Trainer::clearAnswerAndHideIt() {
    view_.setAnswerText("");
    revealAnswer(false);
}

void Trainer::nextQuestion() {
    if (review_) {
        stepReview(review_->next(), "已经是最后一题，没有下一题");
        return;
    }
    if (chapter_.current() == chapter_.loadedCount()) {
        const bool loaded = chapter_.loadNextPair();
        showNewTopic();
        if (!loaded) {
            view_.setStatus(codec::gbk("已经是最后一题，没有下一题"));
            return;
        }
    }
    clearAnswerAndHideIt();
    showQuestion(chapter_.current() + 1, [this] { return questionStatus(chapter_.current()); });
}

void Trainer::previousQuestion() {
    if (review_) {
        stepReview(review_->previous(), "已经是第一题，没有上一题");
        return;
    }
    if (chapter_.current() <= 1) {
        view_.setStatus(codec::gbk("已经是第一题，没有上一题"));
        return;
    }
    clearAnswerAndHideIt();
    showQuestion(chapter_.current() - 1, [this] { return questionStatus(chapter_.current()); });
}

void Trainer::goToQuestion(int item) {
    if (item < 0) {
        return;
    }
    endReview();
    const double target = item + 1.0;
    if (target - chapter_.current() >= -1e-7) {
        for (double k = chapter_.current(); k - target < -1e-7; ++k) {
            if (chapter_.requestNextPair() == PairRequest::exhausted) {
                break;
            }
        }
        showNewTopic();
    }
    // The list may promise more questions than the files can give: stay within what loaded.
    showQuestion(std::min(text::realToInteger(target), chapter_.loadedCount()),
                 [this] { return currentPosition(); });
}

void Trainer::toggleAnswer() {
    const bool reveal = !answerRevealed_;
    if (!reveal) {
        view_.showExpectedAnswer(Text());
    } else {
        recorder_.answerRevealed();
        givePromptBack();
        if (wrongAnswer_) {
            showMarkedAnswer(*wrongAnswer_);
        } else {
            view_.showExpectedAnswer(answerOnScreen());
        }
    }
    revealAnswer(reveal);
}

void Trainer::showMarkedAnswer(const Text& wrong) {
    const std::vector<WordPiece> marks =
        markAnswer(codec::toUnicode(wrong), codec::toUnicode(answerOnScreen()), letterCase());
    view_.showMarkedAnswer(marks);
    if (const std::optional<WordMark> sole = soleDifference(marks)) {
        view_.setStatus(codec::gbk(*sole == WordMark::caseOnly ? "只有大小写不同" : "只有标点不同"));
    }
}

void Trainer::nextChapter() {
    endReview();
    if (!chapter_.exists(chapter_.neighbour(+1))) {
        view_.setStatus(codec::gbk("已经是最后一章了，没有下一章"));
        return;
    }
    enterChapter(chapter_.neighbour(+1));
}

void Trainer::previousChapter() {
    endReview();
    if (chapter_.number() == "1") {
        view_.setStatus(codec::gbk("当前已经是第一章，没有上一章"));
        return;
    }
    enterChapter(chapter_.neighbour(-1));
}

void Trainer::goToChapter(int number) {
    endReview();
    const Text wanted = text::numberToText(number);
    if (!chapter_.exists(wanted)) {
        view_.setStatus(codec::gbk("没有第 ") + wanted + codec::gbk(" 章"));
        return;
    }
    enterChapter(wanted);
}

void Trainer::enterChapter(const Text& number) {
    clearAnswerAndHideIt();
    if (!openChapter(number)) {
        return;
    }
    chapter_.loadNextPair();
    showNewTopic();
    showQuestion(chapter_.loadedCount(), [this] { return currentPosition(); });
}

void Trainer::submitAnswer(const Text& typed) {
    if (text::removeSpaces(typed).empty()) {
        showMessage(MessageKind::information, codec::gbk("你还没有填写答案呢！"));
        return;
    }
    givePromptBack();
    const Preferences& p = preferences_.inEffect();
    const bool correct = answerMatches(typed, answerOnScreen(), letterCase());
    // Kept before the trainer reacts: an answer that showed its result is never lost.
    wrongAnswer_ = correct ? std::nullopt : std::optional<Text>(typed);
    if (!recorder_.keepSubmission(typed, correct)) {
        view_.setStatus(codec::gbk("学习记录无法保存，本次运行中的答题不再记录"));
    }
    if (correct) {
        const Text title = codec::gbk("消息");
        if (review_ && review_->atLast()) {
            showMessage(MessageKind::information,
                        codec::gbk("复习完成！本次复习 ") + text::numberToText(review_->count()) +
                            codec::gbk(" 句，回到刚才学习的章节。"),
                        title);
            endReview();
            return;
        }
        if (!review_ && chapter_.questionCount() == chapter_.current()) {
            std::vector<Text> answers;
            for (int question = 1; question <= chapter_.questionCount(); ++question) {
                answers.push_back(chapter_.pair(question).answer);
            }
            const std::optional<ChapterSummary> summary = recorder_.summarise(answers);
            showMessage(MessageKind::information,
                        codec::gbk("恭喜你已学完本章！") +
                            (summary ? "\r\n" + summaryLine(*summary) : Text()),
                        title);
            return;
        }
        const MessageAnswer goOn = showMessage(
            MessageKind::question, codec::gbk("恭喜你，答案正确，你又进步了哦！是否要进入下一题？"), title);
        if (goOn != MessageAnswer::no) {
            nextQuestion();
        }
        return;
    }
    if (p.playTone) {
        playErrorSound(p, folder_, services_.sound);
    }
    if (p.resetOnWrong) {
        refillWordGrid();
        view_.showExpectedAnswer("");
    }
    showMessage(MessageKind::information, codec::gbk("对不起，答案错误，请再仔细思考一下！"));
}

void Trainer::refillWordGrid() {
    view_.setAnswerText("");
    grid_.fill(answerOnScreen());
    revealAnswer(false);
    showWordSlots();
}

void Trainer::restoreWordGrid(const Text& answerSoFar) {
    grid_.restore(answerOnScreen(), answerSoFar);
    revealAnswer(false);
    showWordSlots();
}

void Trainer::showWordSlots() {
    for (int slot = 1; slot <= wordSlotCount; ++slot) {
        view_.setWordSlot(slot, grid_.word(slot));
    }
}

void Trainer::takeWord(int slot) {
    if (const std::optional<Text> words = grid_.take(slot)) {
        recorder_.wordTaken();
        view_.appendToAnswer(*words);
        view_.setWordSlot(slot, grid_.word(slot));
    }
}

void Trainer::toggleWordGrid() {
    if (dictation_.on()) {
        // The words would give the sentence away.
        view_.setStatus(codec::gbk("听写时不显示单词点阵"));
        return;
    }
    grid_.toggleShown();
    view_.showWordGrid(grid_.shown());
}

void Trainer::readAloud() {
    sayQuestion(dictation_.on() ? std::optional(Dictation::replay()) : std::nullopt);
}

void Trainer::slowReplay() {
    sayQuestion(dictation_.slowReplay());
}

bool Trainer::sayQuestion(const std::optional<SentencePlay>& plan) {
    const Preferences& p = preferences_.inEffect();
    if (review_) {
        const ReviewQuestion& shown = review_->current();
        return p.speechForReading ? speak(shown.answer, plan)
                                  : readAloud_.playRecording(shown.chapterNo, shown.question, plan);
    }
    if (!p.speechForReading) {
        return readAloud_.playRecording(chapter_.number(), chapter_.current(), plan);
    }
    // Nothing is loaded at this index in a chapter without a loadable question.
    return chapter_.questionOnScreen() && speak(chapter_.currentAnswer(), plan);
}

void Trainer::speakText(Text text) {
    speak(std::move(text), std::nullopt);
}

bool Trainer::speak(Text text, const std::optional<SentencePlay>& plan) {
    const Preferences& p = preferences_.inEffect();
    const ReadAloud::Spoken spoken = readAloud_.speak(std::move(text), p.speechEngine, p.speechVoice, plan);
    if (spoken.fatal) {
        // The program cannot go on without it; what the learner did is kept, as on leaving.
        showMessage(MessageKind::error, *spoken.fatal);
        saveAndExit();
    }
    return spoken.played;
}

void Trainer::dictate() {
    if (!sayQuestion(dictation_.firstPlay())) {
        // A sentence that cannot be heard cannot be written down: the prompt is given instead.
        view_.setStatus(codec::gbk("无法朗读本题"));
        givePromptBack();
    }
}

void Trainer::givePromptBack() {
    if (const std::optional<Text> prompt = dictation_.givePromptBack()) {
        view_.showPrompt(*prompt);
    }
}

bool Trainer::questionOnScreen() const {
    return review_ || chapter_.questionOnScreen();
}

const Text& Trainer::promptOnScreen() const {
    return review_ ? review_->current().prompt : chapter_.pair(chapter_.current()).prompt;
}

void Trainer::switchDictation() {
    const bool on = !dictation_.on();
    dictation_.switchOn(on);
    view_.showDictation(on);
    if (!review_ && chapter_.loadedCount() > 0) {
        showTopicOf(chapter_.pair(1));
    }
    view_.showWordGrid(!on && grid_.shown());
    if (!on) {
        givePromptBack();
        if (preferences_.inEffect().inputMode == 1) {
            refillWordGrid();
        }
        return;
    }
    if (questionOnScreen() && !answerRevealed_) {
        view_.showPrompt(dictation_.promptShown(promptOnScreen()));
        dictate();
    }
}

void Trainer::dispatchHotkey(HotkeyPress press, const Text& typed) {
    if (!view_.isForegroundWindow()) {
        return;
    }
    const std::optional<Hotkey> action = hotkeys_.actionOf(press.id);
    if (action == Hotkey::readAloud && press.withShift) {
        slowReplay();
    } else if (action == Hotkey::readAloud) {
        readAloud();
    } else if (action == Hotkey::submit) {
        submitAnswer(typed);
    }
}

void Trainer::startDueReview() {
    std::optional<Review> due =
        Review::ofDueCards(services_.record.cardQueue(), isoUtc(services_.clock.now()));
    if (!due) {
        showMessage(MessageKind::information, codec::gbk("今天没有要复习的句子"));
        return;
    }
    beginReview(std::move(*due));
}

void Trainer::reviewMistakes(const std::vector<Text>& sentences) {
    std::optional<Review> mistakes = Review::ofMistakes(services_.record.cardQueue(), sentences);
    if (!mistakes) {
        showMessage(MessageKind::information, codec::gbk("错题本里没有要复习的句子"));
        return;
    }
    beginReview(std::move(*mistakes));
}

void Trainer::beginReview(Review review) {
    review_.emplace(std::move(review));
    view_.showReviewing(true);
    view_.showChapterHeading(review_->heading());
    clearAnswerAndHideIt();
    showReviewQuestion();
}

void Trainer::stepReview(bool moved, const char* atEnd) {
    if (!moved) {
        view_.setStatus(codec::gbk(atEnd));
        return;
    }
    clearAnswerAndHideIt();
    showReviewQuestion();
}

void Trainer::showReviewQuestion() {
    leaveQuestion();
    const ReviewQuestion& shown = review_->current();
    recorder_.questionShown(
        {shown.chapterNo, shown.question, shown.answer, shown.prompt, true, dictation_.on()});
    view_.showTopic(review_->origin());
    view_.showPrompt(dictation_.promptShown(shown.prompt));
    view_.showExpectedAnswer("");
    wrongAnswer_.reset();
    if (preferences_.inEffect().inputMode == 1 && !dictation_.on()) {
        refillWordGrid();
    }
    view_.setStatus(review_->status());
    if (dictation_.on()) {
        dictate();
    }
}

void Trainer::endReview() {
    if (!review_) {
        return;
    }
    review_.reset();
    view_.showReviewing(false);
    clearAnswerAndHideIt();
    showChapterHeading();
    if (chapter_.loadedCount() > 0) {
        showTopicOf(chapter_.pair(1));
    } else {
        view_.showTopic("");
    }
    showQuestion(chapter_.current(), [this] { return currentPosition(); });
}

LetterCase Trainer::letterCase() const {
    return preferences_.inEffect().caseSensitive ? LetterCase::counts : LetterCase::ignored;
}

const Text& Trainer::answerOnScreen() const {
    return review_ ? review_->current().answer : chapter_.currentAnswer();
}

MessageAnswer Trainer::showMessage(MessageKind kind, const Text& message, const Text& title) {
    return services_.messages.show(kind, message, title);
}
