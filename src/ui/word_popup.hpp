#pragma once
// The glossary at hand: a click on a word of the answer shown opens a small popup under it with what
// the dictionary says of it, 朗读 to hear it with the current voice, and 加入生词本 to keep it with the
// sentence in the learner's new-words book.
#include "core/glossary/glossary.hpp"
#include "core/record/learning_record.hpp"
#include "core/services/program_services.hpp"

#include <QFrame>
#include <functional>

class QLabel;
class QPushButton;
class QPlainTextEdit;

class WordPopup final : public QFrame {
    Q_OBJECT
public:
    // `readAloud` gets the word when 朗读 is pressed.
    WordPopup(Glossary& glossary, LearningRecord& record, ClockService& clock,
              std::function<void(const QString&)> readAloud, QWidget* parent);

    // From now on a click on a word of `box` shows this popup for it; a click that selects text, or
    // one between words, does not.
    void lookUpOnClick(QPlainTextEdit* box);
    // The glossary's entry of `word` (as written in the sentence), under `below` (screen
    // coordinates); a word it does not know, or a glossary that cannot be read, says so.
    void showWord(const QString& word, const QString& sentence, const QPoint& below);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void addToNewWords();

    Glossary& glossary_;
    LearningRecord& record_;
    ClockService& clock_;
    std::function<void(const QString&)> readAloud_;
    QPlainTextEdit* box_ = nullptr;
    QWidget* viewport_ = nullptr;
    QLabel* heading_;
    QLabel* lines_;
    QPushButton* addButton_;
    // The word as the book keeps it: the dictionary's, or as written when it has none.
    QString word_;
    QString sentence_;
};
