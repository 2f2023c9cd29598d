/*
 * Implements the main training window over a control description. The constructor looks up every
 * named control and menu item it uses, caches them, and stops the program at once if one is
 * missing or of another type. connectTo then wires controls, menu items and hotkeys to the
 * Trainer; the trainer and the hotkeys and preferences it refers to must outlive the window. Each
 * settings or list window opens modally as a local object in its handler. The remaining methods
 * are display outputs that set captions, marks, visibility, fonts and selection on the cached
 * controls.
 */
#include "ui/main_window.hpp"

#include "core/text/codec.hpp"
#include "platform/hotkeys/system_hotkeys.hpp"
#include "platform/sync/sync_runner.hpp"
#include "platform/widgets/elided_label.hpp"
#include "platform/widgets/fonts.hpp"
#include "ui/about_window.hpp"
#include "ui/answer_box_menu.hpp"
#include "ui/dictation_window.hpp"
#include "ui/hotkey_window.hpp"
#include "ui/judging_window.hpp"
#include "ui/marked_answer.hpp"
#include "ui/mistakes_window.hpp"
#include "ui/new_words_window.hpp"
#include "ui/question_list_model.hpp"
#include "ui/record_window.hpp"
#include "ui/sentence_import_flow.hpp"
#include "ui/settings_window.hpp"
#include "ui/speech_window.hpp"
#include "ui/sync_window.hpp"
#include "ui/word_list_window.hpp"
#include "ui/word_popup.hpp"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <string>

namespace {

// Slot i of the word grid is the button numbered i + 6.
std::string wordSlotName(int slot) {
    // Slot 1 gives "按钮7".
    return "按钮" + std::to_string(slot + 6);
}

// What the learner typed and picked when an action runs.
struct LearnerInput {
    Text answer;
    int selectedItem;
};

// One learner control: its name, whether it fires on click or on press, and the trainer call it
// makes with the input read at that moment.
struct Action {
    std::string_view control;
    enum { clicked, pressed } event;
    void (*operation)(Trainer& trainer, const LearnerInput& input);
};

// Keeping these in a table lets the constructor check every name and lets connectTo wire them all
// in one loop. The 超级链接框 controls fire on press, the buttons on click.
const Action learnerActions[] = {
    {"按钮5", Action::clicked, [](Trainer& t, const LearnerInput& in) { t.submitAnswer(in.answer); }},
    {"按钮6", Action::clicked, [](Trainer& t, const LearnerInput&) { t.toggleAnswer(); }},
    {"超级链接框3", Action::pressed, [](Trainer& t, const LearnerInput&) { t.acceptOwnAnswer(); }},
    {"按钮1", Action::clicked, [](Trainer& t, const LearnerInput&) { t.previousQuestion(); }},
    {"按钮2", Action::clicked, [](Trainer& t, const LearnerInput&) { t.nextQuestion(); }},
    {"超级链接框2", Action::pressed,
     [](Trainer& t, const LearnerInput& in) { t.goToQuestion(in.selectedItem); }},
    {"按钮3", Action::clicked, [](Trainer& t, const LearnerInput&) { t.previousChapter(); }},
    {"按钮4", Action::clicked, [](Trainer& t, const LearnerInput&) { t.nextChapter(); }},
    {"按钮37", Action::clicked, [](Trainer& t, const LearnerInput& in) { t.restoreWordGrid(in.answer); }},
    {"按钮38", Action::clicked, [](Trainer& t, const LearnerInput&) { t.toggleWordGrid(); }},
    {"超级链接框1", Action::pressed, [](Trainer& t, const LearnerInput&) { t.readAloud(); }},
};

// A hotkey acts as the control it stands for.
struct HotkeyOperation {
    HotkeyAction action;
    void (*operation)(Trainer& trainer, const LearnerInput& input);
};

// Each hotkey action calls the same trainer method as the control it stands for, with input read
// the same way.
const HotkeyOperation hotkeyOperations[] = {
    {HotkeyAction::readAloud, [](Trainer& t, const LearnerInput&) { t.readAloud(); }},
    {HotkeyAction::slowReplay, [](Trainer& t, const LearnerInput&) { t.slowReplay(); }},
    {HotkeyAction::submit, [](Trainer& t, const LearnerInput& in) { t.submitAnswer(in.answer); }},
};

} // namespace

// qobject_cast also yields null when the name exists with another class. The fatal message then
// names both the control and the expected class.
template <typename Control> Control* MainWindow::require(std::string_view name) const {
    auto* found = qobject_cast<Control*>(control(name));
    if (found == nullptr) {
        qFatal("The control \"%s\" of the main window is not a %s", std::string(name).c_str(),
               Control::staticMetaObject.className());
    }
    return found;
}

QAction* MainWindow::requireMenuItem(std::string_view menu, std::string_view item) const {
    QAction* found = menuItem(menu, item);
    if (found == nullptr) {
        qFatal("The main window has no menu item \"%s\" in \"%s\"", std::string(item).c_str(),
               std::string(menu).c_str());
    }
    return found;
}

MainWindow::MainWindow(const WindowDescription& description)
    : DescribedWindow(description), status_(require<QLabel>("状态条")),
      recordNotKept_(require<QLabel>("标签4")), chapterHeading_(require<QLabel>("标签3")),
      topic_(require<ElidedLabel>("标签2")), prompt_(require<QPlainTextEdit>("编辑框1")),
      answer_(require<QPlainTextEdit>("编辑框3")), expectedAnswer_(require<QPlainTextEdit>("编辑框2")),
      revealButton_(require<QPushButton>("按钮6")), ownAnswerLink_(control("超级链接框3")),
      gridButton_(require<QPushButton>("按钮38")),
      ownAnswerItem_(requireMenuItem("编辑框右键", "我的答案也对")),
      endReviewItem_(requireMenuItem("学习", "结束复习")),
      dictationItem_(requireMenuItem("学习", "听写模式")),
      shuffleItem_(requireMenuItem("学习", "打乱单词顺序")), questionList_(require<QComboBox>("组合框1")),
      questionListModel_(new QuestionListModel(this)) {
    const auto editItem = [this](std::string_view item) { return requireMenuItem("编辑框右键", item); };
    answerBoxMenu_ = new AnswerBoxMenu(answer_, menu("编辑框右键"),
                                       {editItem("语音朗读"), editItem("剪切"), editItem("复制"),
                                        editItem("删除"), editItem("粘贴"), editItem("全选")},
                                       answerBoxOps_, this);
    // Slots are numbered from 1; slot s is kept at index s - 1 and fetched back through
    // wordSlotButton.
    for (int slot = 1; slot <= wordSlotCount; ++slot) {
        wordSlots_[static_cast<std::size_t>(slot - 1)] = require<QPushButton>(wordSlotName(slot));
    }
    // Checked now, not at the learner's first click.
    for (const Action& action : learnerActions) {
        (void)control(action.control);
    }
    // Items are made when shown; nothing needs measuring all of them.
    questionList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (auto* popup = qobject_cast<QListView*>(questionList_->view())) {
        popup->setUniformItemSizes(true);
    }
    questionList_->setModel(questionListModel_);
    // Initial state: no review to end, no warning that the record is not kept, and no own-answer
    // offer.
    showReviewing(false);
    showRecordKept(true);
    offerOwnAnswer(false);
    recordNotKept_->setToolTip(QStringLiteral("学习记录无法保存，本次运行中的答题不再记录"));
    dictationItem_->setCheckable(true);
    shuffleItem_->setCheckable(true);
    centreOnScreen();
}

void MainWindow::connectTo(Trainer& trainer, const SharedParts& parts, const WindowServices& services) {
    for (const Action& action : learnerActions) {
        // The answer text and the selected list item are read when the control fires, not when it
        // is wired.
        auto run = [this, &trainer, operation = action.operation] {
            operation(trainer, {answerText(), questionList_->currentIndex()});
        };
        if (action.event == Action::clicked) {
            onClicked(action.control, run);
        } else {
            onPressed(action.control, run);
        }
    }
    for (int slot = 1; slot <= wordSlotCount; ++slot) {
        // slot is captured by value, so each button passes its own number to takeWord.
        connect(wordSlotButton(slot), &QPushButton::clicked, this,
                [&trainer, slot] { trainer.takeWord(slot); });
    }
    // parts and services are captured by value. Each window is built when its item is chosen and
    // destroyed when runModal returns.
    onMenuItem("开始", "关于语音合成", [parts, services] {
        SpeechWindow window(parts.preferences, services.messages);
        window.runModal();
    });
    onMenuItem("开始", "个人设置", [parts, services] {
        SettingsWindow window(parts.preferences, parts.skins, services.messages, services.events);
        window.runModal();
    });
    onMenuItem("开始", "热键注册", [parts, services] {
        HotkeyWindow window(parts.hotkeys, parts.preferences, services.messages);
        window.runModal();
    });
    onMenuItem("开始", "关于", [services] {
        AboutWindow window(services.canvas);
        window.runModal();
    });
    onMenuItem("开始", "退出", [&trainer] { trainer.saveAndExit(); });
    onMenuItem("学习", "今日复习", [&trainer] { trainer.startDueReview(); });
    onMenuItem("学习", "结束复习", [&trainer] { trainer.endReview(); });
    onMenuItem("学习", "错题本", [&trainer, services] {
        // Sentences chosen in the mistakes window are handed to trainer.reviewMistakes.
        MistakesWindow window(
            services.record.reports(), services.record.acceptedAnswers(), services.clock, services.messages,
            [&trainer](const std::vector<Utf8Text>& sentences) { trainer.reviewMistakes(sentences); });
        window.runModal();
    });
    onMenuItem("学习", "学习记录", [services] {
        RecordWindow window(services.record.reports(), services.clock, services.folder, services.messages);
        window.runModal();
    });
    onMenuItem("学习", "听写模式", [&trainer] { trainer.switchDictation(); });
    onMenuItem("学习", "慢速重播", [&trainer] { trainer.slowReplay(); });
    onMenuItem("学习", "听写设置…", [parts, services] {
        DictationWindow window(parts.preferences);
        window.runModal();
    });
    // Taken up at the next fill of the grid.
    onMenuItem("学习", "打乱单词顺序", [this, &preferences = parts.preferences] {
        preferences.store(Setting::shuffleWords, shuffleItem_->isChecked());
    });
    onMenuItem("学习", "判分设置…", [&preferences = parts.preferences] {
        JudgingWindow window(preferences);
        window.runModal();
    });
    onMenuItem("学习", "本章词汇", [&trainer, services] {
        QStringList sentences;
        for (const Text& answer : trainer.chapterAnswers()) {
            sentences.push_back(codec::toUnicode(answer));
        }
        WordListWindow window(services.glossary, sentences, services.record.newWords(), services.clock,
                              services.messages);
        window.runModal();
    });
    onMenuItem("学习", "生词本", [services] {
        NewWordsWindow window(services.record.newWords(), services.glossary, services.clock,
                              services.messages);
        window.runModal();
    });
    onMenuItem("学习", "导入句子…", [this, &trainer, services] {
        // A chapter number comes back only from a completed import; the trainer then moves to that
        // chapter.
        if (const std::optional<int> chapter = importSentences(this, services.folder, services.messages)) {
            trainer.goToChapter(*chapter);
        }
    });
    onMenuItem("学习", "多台电脑同步…", [services] {
        // A change of the sync folder made in that window is passed on to the sync runner.
        SyncWindow window(services.sync, services.messages,
                          [services] { services.syncRunner.folderChanged(); });
        window.runModal();
    });
    connect(ownAnswerItem_, &QAction::triggered, this, [&trainer] { trainer.acceptOwnAnswer(); });
    // The expected sentence holds text only once it is shown: nothing is looked up before then.
    auto* popup = new WordPopup(
        services.glossary, services.record, services.clock,
        [&trainer](const QString& word) { trainer.speakText(codec::fromUnicode(word)); }, this);
    popup->lookUpOnClick(expectedAnswer_);
    answerBoxMenu_->onReadAloud([&trainer](Text selected) { trainer.speakText(std::move(selected)); });
    // Runs when the window is first activated: fonts are set, the shuffle item is checked as in
    // effect, and the trainer resumes its stored position.
    onFirstActivated([this, &trainer, &preferences = parts.preferences] {
        setAnswerFonts();
        shuffleItem_->setChecked(preferences.inEffect().shuffleWords);
        trainer.resumeStoredPosition();
    });
    onCloseRequested([&trainer] { trainer.saveAndExit(); });
    // Kept as a member rather than connected, because hotkey presses arrive as custom events that
    // event() hands to it.
    hotkeyPressed_ = [this, &trainer, &hotkeys = parts.hotkeys](HotkeyPress press) {
        // A press acts only while this window is active with no modal dialog or popup open;
        // otherwise it is dropped.
        if (!isForegroundWindow()) {
            return;
        }
        const std::optional<HotkeyAction> action = hotkeys.actionOf(press);
        // A press with no action gives an empty optional, which matches no entry, so nothing runs.
        for (const HotkeyOperation& hotkey : hotkeyOperations) {
            if (action == hotkey.action) {
                hotkey.operation(trainer, {answerText(), questionList_->currentIndex()});
            }
        }
    };
}

bool MainWindow::event(QEvent* event) {
    // Hotkey events are consumed even before connectTo has set the handler; they are then simply
    // dropped.
    if (event->type() == HotkeyPressEvent::eventType()) {
        if (hotkeyPressed_) {
            hotkeyPressed_(static_cast<HotkeyPressEvent*>(event)->press());
        }
        return true;
    }
    return DescribedWindow::event(event);
}

QPushButton* MainWindow::wordSlotButton(int slot) const {
    // at() throws std::out_of_range for a slot outside 1 to wordSlotCount.
    return wordSlots_.at(static_cast<std::size_t>(slot - 1));
}

void MainWindow::setStatus(const Text& status) {
    setCaption(status_, status);
}

void MainWindow::showChapterHeading(const Text& heading) {
    setCaption(chapterHeading_, heading);
}

void MainWindow::showTopic(const Text& topic) {
    setCaption(topic_, topic);
}

void MainWindow::showPrompt(const Text& prompt) {
    setCaption(prompt_, prompt);
}

void MainWindow::showExpectedAnswer(const Text& answer) {
    setCaption(expectedAnswer_, answer);
    // Any tooltip left on the box is cleared along with the new text.
    expectedAnswer_->setToolTip(QString());
}

void MainWindow::showMarkedAnswer(const std::vector<WordPiece>& marks) {
    showMarks(expectedAnswer_, marks);
}

void MainWindow::showAnswerRevealed(bool revealed) {
    setCaption(revealButton_, codec::gbk(revealed ? "隐藏答案" : "显示答案"));
}

void MainWindow::offerOwnAnswer(bool offered) {
    ownAnswerLink_->setVisible(offered);
    // The answer box's menu is as ever unless there is an answer to accept.
    ownAnswerItem_->setVisible(offered);
}

// Asking clears the box and shows the placeholder. Stopping keeps whatever was typed and removes
// the placeholder.
void MainWindow::askToRetype(bool asking) {
    if (asking) {
        answer_->clear();
    }
    answer_->setPlaceholderText(asking ? QStringLiteral("请照下面的正确答案再输入一遍") : QString());
}

Text MainWindow::answerText() const {
    return caption(answer_);
}

void MainWindow::setAnswerText(const Text& answer) {
    setCaption(answer_, answer);
}

void MainWindow::appendToAnswer(const Text& words) {
    appendToEditBox(answer_, words);
}

void MainWindow::focusAnswer() {
    answer_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::setAnswerFonts() {
    const QFont answerFont = fonts::withCellHeight(QStringLiteral("微软雅黑"), 23, false, true, false);
    answer_->setFont(answerFont);
    expectedAnswer_->setFont(answerFont);
}

void MainWindow::setQuestionListLength(int count) {
    // Blocking keeps the combo box from emitting index-change signals while its model is resized.
    const QSignalBlocker quiet(questionList_);
    questionListModel_->setLength(count);
}

void MainWindow::selectQuestionListItem(int index) {
    const QSignalBlocker quiet(questionList_);
    const int count = questionList_->count();
    // An out-of-range index is clamped: with 5 items, 7 selects item 4 and -3 selects nothing
    // (-1). An empty list always selects nothing.
    questionList_->setCurrentIndex(count == 0 ? -1 : std::clamp(index, -1, count - 1));
}

void MainWindow::setWordSlot(int slot, const Text& word) {
    setCaption(wordSlotButton(slot), word);
}

bool MainWindow::isForegroundWindow() const {
    // True only when this window is active and no modal dialog or popup is open; the hotkey
    // handler relies on this.
    return QApplication::activeWindow() == this && QApplication::activeModalWidget() == nullptr &&
           QApplication::activePopupWidget() == nullptr;
}

void MainWindow::bringToFront() {
    // Clearing the minimised flag restores a minimised window. Setting it active, then show, raise
    // and activateWindow, asks the platform to bring it forward.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MainWindow::showReviewing(bool reviewing) {
    endReviewItem_->setEnabled(reviewing);
}

void MainWindow::showRecordKept(bool kept) {
    recordNotKept_->setVisible(!kept);
    // The status line gives the mark its end.
    status_->resize(kept ? recordNotKept_->geometry().right() - status_->x() + 1
                         : recordNotKept_->x() - status_->x() - 8,
                    status_->height());
}

void MainWindow::showDictation(bool on) {
    dictationItem_->setChecked(on);
}

void MainWindow::showWordGrid(bool shown) {
    // Every slot button is shown or hidden together; their captions are kept.
    for (QPushButton* button : wordSlots_) {
        button->setVisible(shown);
    }
    // The grid button's caption always offers the opposite of the current state.
    setCaption(gridButton_, codec::gbk(shown ? "隐藏点阵图" : "显示点阵图"));
}
