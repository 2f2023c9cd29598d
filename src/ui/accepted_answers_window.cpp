/*
 * Lists the accepted answers in a sortable table, newest acceptance first, and lets the learner
 * withdraw several at once. showAnswers reloads everything from the store into answers_ and the
 * model, so model row i is answers_[i]. withdrawSelected maps the selected view rows back through
 * the sort proxy to those indices, withdraws each one stamped with the current UTC time, and then
 * reloads. updateControls keeps the caption's count and the withdraw button in step with the list
 * and the selection.
 */
#include "ui/accepted_answers_window.hpp"

#include "core/record/record_time.hpp"
#include "core/text/codec.hpp"
#include "ui/cell_table_model.hpp"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace {

const WindowDescription description{
    "已接受的答案",
    706,
    420,
    false,
    {
        {"标签1", ControlKind::label, "", 12, 8, 676, 20, ""},
        {"表格1", ControlKind::tableView, "", 12, 32, 676, 300, ""},
        {"按钮1", ControlKind::button, "", 12, 344, 100, 32, "撤销"},
        {"按钮2", ControlKind::button, "", 588, 344, 100, 32, "关闭"},
    },
};

enum Column { promptColumn, sentenceColumn, answerColumn, acceptedAtColumn };
// There are three widths for four columns; the width of the accepted-time column is left to
// showSorted.
constexpr int columnWidths[] = {160, 180, 180};

} // namespace

const WindowDescription& acceptedAnswersWindowDescription() {
    return description;
}

AcceptedAnswersWindow::AcceptedAnswersWindow(AcceptedAnswers& accepted, ClockService& clock,
                                             MessageBoxService& messages)
    : DescribedWindow(description), accepted_(accepted), clock_(clock), messages_(messages),
      model_(new CellTableModel({QStringLiteral("题目"), QStringLiteral("句子"), QStringLiteral("接受的答案"),
                                 QStringLiteral("接受时间")},
                                this)),
      table_(qobject_cast<QTableView*>(control("表格1"))),
      sorted_(showSorted(table_, model_, columnWidths, acceptedAtColumn, Qt::DescendingOrder)) {
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Every selection change re-runs updateControls, which enables the withdraw button only while
    // at least one row is selected.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateControls(); });
    control("按钮1")->setToolTip(QStringLiteral("选中的答案不再算对，当初改判的那次回答恢复为答错"));
    onClicked("按钮1", [this] { withdrawSelected(); });
    onClicked("按钮2", [this] { close(); });
    showAnswers();
}

void AcceptedAnswersWindow::showAnswers() {
    answers_ = accepted_.all();
    std::vector<std::vector<TableCell>> rows;
    rows.reserve(answers_.size());
    for (const AcceptedAnswer& a : answers_) {
        std::vector<TableCell> row(4);
        row[promptColumn] = wholeOnHover(codec::toUnicode(a.prompt));
        row[sentenceColumn] = wholeOnHover(codec::toUnicode(a.expected));
        row[answerColumn] = wholeOnHover(codec::toUnicode(a.answer));
        row[acceptedAtColumn] = localTimeCell(a.at);
        rows.push_back(std::move(row));
    }
    model_->setRows(std::move(rows));
    updateControls();
}

void AcceptedAnswersWindow::updateControls() {
    const auto selected = table_->selectionModel()->selectedRows().size();
    setCaption("标签1",
               codec::fromUnicode(
                   answers_.empty()
                       ? QStringLiteral("还没有接受过你自己的答案：答错后按“显示答案”，再按“我的答案也对”")
                       : QStringLiteral("你自己的答案中，有 %1 个算作正确答案").arg(answers_.size())));
    setControlEnabled("按钮1", selected > 0);
}

void AcceptedAnswersWindow::withdrawSelected() {
    const Text now = isoUtc(clock_.now());
    bool kept = true;
    for (const std::size_t row : selectedModelRows(table_, sorted_)) {
        // withdraw is called before the && so that one failed write does not skip the remaining
        // rows. kept ends false if any write failed, and then a single error message covers the
        // whole batch.
        kept = accepted_.withdraw(answers_[row].sentence, answers_[row].answer, now) && kept;
    }
    if (!kept) {
        messages_.show(MessageKind::error, codec::gbk("无法撤销：学习记录写不进去"), defaultMessageTitle());
    }
    // The list is reloaded even after a failure, so it shows what the store now holds.
    showAnswers();
}
