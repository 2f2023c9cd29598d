#pragma once
// 已接受的答案: the learner's own answers kept as right, latest first, each to be withdrawn (撤销),
// after which the submission regraded for it is wrong again.
#include "core/record/accepted_answers.hpp"
#include "core/services/message_box_service.hpp"
#include "core/services/program_services.hpp"
#include "platform/widgets/described_window.hpp"

class CellTableModel;
class QSortFilterProxyModel;
class QTableView;

// The window's controls, their places and texts.
const WindowDescription& acceptedAnswersWindowDescription();

class AcceptedAnswersWindow final : public DescribedWindow {
    Q_OBJECT
public:
    AcceptedAnswersWindow(AcceptedAnswers& accepted, ClockService& clock, MessageBoxService& messages);

private:
    void showAnswers();
    void updateControls();
    void withdrawSelected();

    AcceptedAnswers& accepted_;
    ClockService& clock_;
    MessageBoxService& messages_;
    std::vector<AcceptedAnswer> answers_;
    CellTableModel* model_;
    QTableView* table_;
    QSortFilterProxyModel* sorted_;
};
