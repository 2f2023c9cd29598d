#pragma once
// The main window: built from its table, it shows what the trainer tells it and hands the
// learner's actions to the trainer. It alone knows which control plays which part.
#include "core/glossary/glossary.hpp"
#include "core/services/hotkey_service.hpp"
#include "core/services/message_box_service.hpp"
#include "core/services/program_services.hpp"
#include "core/trainer/trainer.hpp"
#include "platform/widgets/described_window.hpp"
#include "platform/widgets/edit_box_ops.hpp"
#include "ui/main_window_description.hpp"

#include <array>

class AnswerBoxMenu;
class ElidedLabel;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class CanvasOps;
class StudySync;
class SyncRunner;
class QuestionListModel;

// What the secondary windows opened from the menu work with, besides the parts they share with the
// trainer.
struct WindowServices {
    MessageBoxService& messages;
    EventPumpService& events;
    const CanvasOps& canvas;
    LearningRecord& record;
    ClockService& clock;
    InstallFolder folder;
    StudySync& sync;
    SyncRunner& syncRunner;
    Glossary& glossary;
};

class MainWindow final : public DescribedWindow, public TrainerView {
    Q_OBJECT
public:
    // Every control the window plays a part with must be in `description`, or the program ends
    // here with the missing name.
    explicit MainWindow(const WindowDescription& description = mainWindowDescription());

    // From now on the learner's actions, the first activation and the close box go to `trainer`;
    // the menu opens the secondary windows on `parts` with `services`.
    void connectTo(Trainer& trainer, const SharedParts& parts, const WindowServices& services);

    // The control of word-grid slot `slot` (1 to 30).
    QPushButton* wordSlotButton(int slot) const;

    void setStatus(const Text& status) override;
    void showChapterHeading(const Text& heading) override;
    void showTopic(const Text& topic) override;
    void showPrompt(const Text& prompt) override;
    void showExpectedAnswer(const Text& answer) override;
    void showMarkedAnswer(const std::vector<WordPiece>& marks) override;
    void showAnswerRevealed(bool revealed) override;
    void offerOwnAnswer(bool offered) override;
    void askToRetype(bool asking) override;
    void setAnswerText(const Text& answer) override;
    void appendToAnswer(const Text& words) override;
    void focusAnswer() override;
    void setQuestionListLength(int count) override;
    void selectQuestionListItem(int index) override;
    void setWordSlot(int slot, const Text& word) override;
    void showWordGrid(bool shown) override;
    void showReviewing(bool reviewing) override;
    void showDictation(bool on) override;
    void showRecordKept(bool kept) override;
    // The learner works in this window: no other window, of this program or another, is in front.
    bool isForegroundWindow() const;
    // Shown, not minimised, in front of the desktop's other windows, and active.
    void bringToFront();

protected:
    // Hotkey presses arrive here as posted events, after the native event that carried them.
    bool event(QEvent* event) override;

private:
    template <typename Control> Control* require(std::string_view name) const;
    QAction* requireMenuItem(std::string_view menu, std::string_view item) const;
    // The learner's answer as typed, line breaks as CR LF.
    Text answerText() const;
    // The answer box and the expected sentence in the font learners read answers in.
    void setAnswerFonts();

    QLabel* status_;
    QLabel* recordNotKept_;
    QLabel* chapterHeading_;
    ElidedLabel* topic_;
    QPlainTextEdit* prompt_;
    QPlainTextEdit* answer_;
    QPlainTextEdit* expectedAnswer_;
    QPushButton* revealButton_;
    QWidget* ownAnswerLink_;
    QPushButton* gridButton_;
    QAction* ownAnswerItem_;
    QAction* endReviewItem_;
    QAction* dictationItem_;
    QAction* shuffleItem_;
    QComboBox* questionList_;
    QuestionListModel* questionListModel_;
    std::array<QPushButton*, 30> wordSlots_{};
    EditBoxOps answerBoxOps_;
    AnswerBoxMenu* answerBoxMenu_ = nullptr;
    std::function<void(HotkeyPress)> hotkeyPressed_;
};
