/*
 * Runs the mistakes book window: a sortable table of MistakesBook entries, with buttons to review,
 * mark mastered, undo, accept a sentence's latest wrong answer, and open the accepted answers. The
 * constructor wraps the table in a sorting proxy and wires selection changes to updateControls and
 * each button to its action. Every action that can change the book ends in showEntries, which
 * rebuilds all rows from book_.entries() and refreshes the caption and the buttons. shownEntries
 * maps proxy rows back to book entries, so the actions work in the order the learner sees; failed
 * writes are reported in a message box and the table is reloaded either way.
 */
#include "ui/mistakes_window.hpp"

#include "core/text/codec.hpp"
#include "ui/accepted_answers_window.hpp"
#include "ui/cell_table_model.hpp"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <algorithm>

namespace {

const WindowDescription description{
    "错题本",
    766,
    499,
    // Modal: a minimised one would leave the trainer blocked with nothing to see.
    false,
    {
        {"标签1", ControlKind::label, "", 12, 8, 736, 20, ""},
        {"表格1", ControlKind::tableView, "", 12, 32, 736, 380, ""},
        {"按钮1", ControlKind::button, "", 12, 424, 100, 32, "复习错题"},
        {"按钮2", ControlKind::button, "", 120, 424, 100, 32, "已掌握"},
        {"按钮3", ControlKind::button, "", 228, 424, 100, 32, "撤销"},
        {"按钮5", ControlKind::button, "", 336, 424, 112, 32, "我的答案也对"},
        {"按钮6", ControlKind::button, "", 456, 424, 120, 32, "已接受的答案…"},
        {"按钮4", ControlKind::button, "", 648, 424, 100, 32, "关闭"},
    },
};

// The order must match the headers given to CellTableModel in the constructor and the cells
// entryRow fills.
enum Column { promptColumn, answerColumn, timesWrongColumn, lastWrongColumn, lastSeenColumn };
constexpr int columnWidths[] = {170, 190, 64, 160};

// Text cells show their whole text on hover; the times-wrong cell gets the count as a number
// beside its text.
std::vector<TableCell> entryRow(const MistakeEntry& e) {
    std::vector<TableCell> row(5);
    row[promptColumn] = wholeOnHover(codec::toUnicode(e.prompt));
    row[answerColumn] = wholeOnHover(codec::toUnicode(e.answer));
    row[timesWrongColumn] = numberCell(QString::number(e.timesWrong), e.timesWrong);
    row[lastWrongColumn] = wholeOnHover(codec::toUnicode(e.lastWrongAnswer));
    row[lastSeenColumn] = localTimeCell(e.lastSeen);
    return row;
}

} // namespace

const WindowDescription& mistakesWindowDescription() {
    return description;
}

// model_, table_ and sorted_ are initialised in declaration order, which showSorted relies on,
// since it needs both the table and the model; rows start sorted by last seen, newest first.
// table_ comes from a qobject_cast and is used unchecked, so "表格1" must be a table view in the
// description.
MistakesWindow::MistakesWindow(RecordReports& reports, AcceptedAnswers& accepted, ClockService& clock,
                               MessageBoxService& messages,
                               std::function<void(std::vector<Utf8Text> sentences)> review)
    : DescribedWindow(description), book_(reports, accepted, clock), accepted_(accepted), clock_(clock),
      messages_(messages), review_(std::move(review)),
      model_(new CellTableModel({QStringLiteral("题目"), QStringLiteral("句子"), QStringLiteral("答错次数"),
                                 QStringLiteral("最近错误答案"), QStringLiteral("最近练习")},
                                this)),
      table_(qobject_cast<QTableView*>(control("表格1"))),
      sorted_(showSorted(table_, model_, columnWidths, lastSeenColumn, Qt::DescendingOrder)) {
    // Extended selection lets the learner pick several rows to review or mark at once; the accept
    // button still needs exactly one.
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The selection model is taken only after showSorted has given the table its model, so this
    // connection follows the initialisers.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateControls(); });
    control("按钮1")->setToolTip(QStringLiteral("复习选中的句子；什么都不选时复习全部"));
    control("按钮5")->setToolTip(QStringLiteral("把选中句子最近的错误答案也算作正确答案"));

    onClicked("按钮1", [this] { reviewMistakes(); });
    onClicked("按钮2", [this] { markSelectedMastered(); });
    onClicked("按钮3", [this] { undoLastMark(); });
    onClicked("按钮4", [this] { close(); });
    onClicked("按钮5", [this] { acceptLastWrongAnswer(); });
    onClicked("按钮6", [this] { showAcceptedAnswers(); });
    // Filled last, after the connections, so the first caption and button states are computed from
    // the real entries.
    showEntries();
}

void MistakesWindow::showEntries() {
    std::vector<std::vector<TableCell>> rows;
    rows.reserve(book_.entries().size());
    for (const MistakeEntry& e : book_.entries()) {
        rows.push_back(entryRow(e));
    }
    model_->setRows(std::move(rows));
    updateControls();
}

// Review needs any entry, since with nothing selected it reviews all; mastered needs a selection,
// accept exactly one, and undo whatever the book allows. With 12 entries and 3 selected, the
// caption names both counts, review and mastered are on, and accept is off.
void MistakesWindow::updateControls() {
    const int count = static_cast<int>(book_.entries().size());
    const int selected = static_cast<int>(table_->selectionModel()->selectedRows().size());
    QString line;
    if (count == 0) {
        line = QStringLiteral("错题本是空的：答错的句子会记在这里");
    } else if (selected == 0) {
        line = QStringLiteral("错题本里有 %1 句").arg(count);
    } else {
        line = QStringLiteral("错题本里有 %1 句，已选 %2 句").arg(count).arg(selected);
    }
    setCaption("标签1", codec::fromUnicode(line));
    setControlEnabled("按钮1", count > 0);
    setControlEnabled("按钮2", selected > 0);
    setControlEnabled("按钮3", book_.canUndo());
    setControlEnabled("按钮5", selected == 1);
}

// Selection is tested by proxy row, because the selection model belongs to the proxy; the mapped
// source row then indexes book_.entries(), and a row out of range is skipped. The pointers stay
// valid only until the book's entries change.
std::vector<const MistakeEntry*> MistakesWindow::shownEntries(bool selectedOnly) const {
    const QItemSelectionModel* selection = table_->selectionModel();
    std::vector<const MistakeEntry*> entries;
    for (int row = 0; row < sorted_->rowCount(); ++row) {
        const QModelIndex shown = sorted_->index(row, 0);
        if (selectedOnly && !selection->isRowSelected(row, QModelIndex())) {
            continue;
        }
        const int entry = sorted_->mapToSource(shown).row();
        if (entry >= 0 && entry < static_cast<int>(book_.entries().size())) {
            entries.push_back(&book_.entries()[static_cast<std::size_t>(entry)]);
        }
    }
    return entries;
}

std::vector<Utf8Text> MistakesWindow::shownSentences(bool selectedOnly) const {
    std::vector<Utf8Text> sentences;
    for (const MistakeEntry* entry : shownEntries(selectedOnly)) {
        sentences.push_back(entry->sentence);
    }
    return sentences;
}

// Selected sentences come first, falling back to all shown, so with nothing selected the whole
// book is reviewed. An empty book does nothing and leaves the window open; otherwise the window
// closes only after review_ has the sentences.
void MistakesWindow::reviewMistakes() {
    std::vector<Utf8Text> sentences = shownSentences(true);
    if (sentences.empty()) {
        sentences = shownSentences(false);
    }
    if (sentences.empty()) {
        return;
    }
    review_(std::move(sentences));
    close();
}

// All selected sentences go to the book in one call; the table is reloaded even after a failed
// write, so it shows what the book holds.
void MistakesWindow::markSelectedMastered() {
    const std::vector<Utf8Text> sentences = shownSentences(true);
    if (sentences.empty()) {
        return;
    }
    if (!book_.markMastered(sentences)) {
        messages_.show(MessageKind::error, codec::gbk("无法标记为已掌握：学习记录写不进去"),
                       defaultMessageTitle());
    }
    showEntries();
}

// The guard repeats the button's rule, so a call with nothing to undo neither writes nor
// refreshes.
void MistakesWindow::undoLastMark() {
    if (!book_.canUndo()) {
        return;
    }
    if (!book_.undo()) {
        messages_.show(MessageKind::error, codec::gbk("无法撤销：学习记录写不进去"), defaultMessageTitle());
    }
    showEntries();
}

void MistakesWindow::acceptLastWrongAnswer() {
    const std::vector<const MistakeEntry*> selected = shownEntries(true);
    if (selected.size() != 1) {
        return;
    }
    // Copied by value, since accepting the answer and the later showEntries may change the entries
    // the pointer points into.
    const MistakeEntry entry = *selected.front();
    const Text question = codec::fromUnicode(
        QStringLiteral(
            "把最近的错误答案\n\n%1\n\n也算作“%2”的正确答案吗？那次回答改判为答对，以后这样回答也算对。")
            .arg(codec::toUnicode(entry.lastWrongAnswer), codec::toUnicode(entry.answer)));
    // The question comes before any change, and any answer but yes leaves the book untouched.
    if (messages_.show(MessageKind::question, question, defaultMessageTitle()) != MessageAnswer::yes) {
        return;
    }
    if (!book_.acceptLastWrongAnswer(entry)) {
        messages_.show(MessageKind::error, codec::gbk("无法接受这个答案：学习记录写不进去"),
                       defaultMessageTitle());
    }
    showEntries();
}

void MistakesWindow::showAcceptedAnswers() {
    {
        // The block ends this window's life before book_ reloads, so the book reads the record
        // only after the accepted answers are done with.
        AcceptedAnswersWindow window(accepted_, clock_, messages_);
        window.runModal();
    }
    // A withdrawal puts its sentence back in the book.
    book_.reload();
    showEntries();
}
