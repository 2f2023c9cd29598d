#pragma once
// The glossary at hand: a click on a word of the answer shown opens a small popup under it with what
// the dictionary says of it, and 朗读 to hear it with the current voice.
#include "core/glossary/glossary.hpp"

#include <QFrame>
#include <functional>

class QLabel;
class QPlainTextEdit;

class WordPopup final : public QFrame {
    Q_OBJECT
public:
    // `readAloud` gets the word when 朗读 is pressed.
    WordPopup(Glossary& glossary, std::function<void(const QString&)> readAloud, QWidget* parent);

    // From now on a click on a word of `box` shows this popup for it; a click that selects text, or
    // one between words, does not.
    void lookUpOnClick(QPlainTextEdit* box);
    // The glossary's entry of `word` (as written in the sentence), under `below` (screen
    // coordinates); a word it does not know, or a glossary that cannot be read, says so.
    void showWord(const QString& word, const QPoint& below);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Glossary& glossary_;
    std::function<void(const QString&)> readAloud_;
    QPlainTextEdit* box_ = nullptr;
    QWidget* viewport_ = nullptr;
    QLabel* heading_;
    QLabel* lines_;
    QString word_;
};
