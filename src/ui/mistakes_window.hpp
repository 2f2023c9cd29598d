#pragma once
// The mistakes book: the sentences answered wrong and not yet mastered, to review, to mark mastered
// (with undo) or to have a sentence's latest wrong answer accepted as right; and the way to the
// answers accepted so far.
#include "core/record/accepted_answers.hpp"
#include "core/record/mistakes_book.hpp"
#include "core/services/message_box_service.hpp"
#include "core/services/program_services.hpp"
#include "platform/widgets/described_window.hpp"

#include <functional>
#include <vector>

class CellTableModel;
class QSortFilterProxyModel;
class QTableView;

// The window's controls, their places and texts.
const WindowDescription& mistakesWindowDescription();

class MistakesWindow final : public DescribedWindow {
    Q_OBJECT
public:
    // `review` gets the sentences (card keys) to review, the window closing after it.
    MistakesWindow(RecordReports& reports, AcceptedAnswers& accepted, ClockService& clock,
                   MessageBoxService& messages, std::function<void(std::vector<Utf8Text> sentences)> review);

private:
    void showEntries();
    void updateControls();
    // In the order shown; all of them with `selectedOnly` false.
    std::vector<const MistakeEntry*> shownEntries(bool selectedOnly) const;
    std::vector<Utf8Text> shownSentences(bool selectedOnly) const;
    void reviewMistakes();
    void markSelectedMastered();
    void undoLastMark();
    void acceptLastWrongAnswer();
    void showAcceptedAnswers();

    MistakesBook book_;
    AcceptedAnswers& accepted_;
    ClockService& clock_;
    MessageBoxService& messages_;
    std::function<void(std::vector<Utf8Text>)> review_;
    CellTableModel* model_;
    QTableView* table_;
    // Made by showSorted, after the table.
    QSortFilterProxyModel* sorted_;
};
