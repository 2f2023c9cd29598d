/*
 * Runs the new-words window: a sortable table of the NewWords book, with meanings looked up in the
 * glossary, and buttons to remove the selected words, undo removals, and export CSV. showWords
 * copies the book's words into words_, and the model's rows follow that order, so the model rows
 * from selectedModelRows index words_ directly. Each click's removals form one batch in removed_,
 * a stack undone from the newest; every change ends in showWords, which refreshes the table and
 * the buttons.
 */
#include "ui/new_words_window.hpp"

#include "core/glossary/new_words_csv.hpp"
#include "core/record/record_time.hpp"
#include "core/text/codec.hpp"
#include "ui/cell_table_model.hpp"

#include <QDir>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace {

const WindowDescription description{
    "生词本",
    766,
    499,
    false,
    {
        {"标签1", ControlKind::label, "", 12, 8, 736, 20, ""},
        {"表格1", ControlKind::tableView, "", 12, 32, 736, 380, ""},
        {"按钮1", ControlKind::button, "", 12, 424, 100, 32, "删除"},
        {"按钮2", ControlKind::button, "", 120, 424, 100, 32, "撤销"},
        {"按钮3", ControlKind::button, "", 228, 424, 120, 32, "导出 CSV"},
        {"按钮4", ControlKind::button, "", 648, 424, 100, 32, "关闭"},
    },
};

// The order must match the headers given to CellTableModel in the constructor and the cells
// showWords fills.
enum Column { wordColumn, meaningColumn, sentenceColumn, addedColumn };
constexpr int columnWidths[] = {120, 240, 230};

} // namespace

const WindowDescription& newWordsWindowDescription() {
    return description;
}

// chooseFile_ starts as askForCsvFile, the chooser handed to exportCsv; rows start sorted by the
// time each word was added, newest first.
NewWordsWindow::NewWordsWindow(NewWords& book, Glossary& glossary, ClockService& clock,
                               MessageBoxService& messages)
    : DescribedWindow(description), book_(book), glossary_(glossary), clock_(clock), messages_(messages),
      model_(new CellTableModel({QStringLiteral("单词"), QStringLiteral("释义"), QStringLiteral("句子"),
                                 QStringLiteral("加入时间")},
                                this)),
      table_(qobject_cast<QTableView*>(control("表格1"))),
      sorted_(showSorted(table_, model_, columnWidths, addedColumn, Qt::DescendingOrder)),
      chooseFile_(askForCsvFile) {
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateControls(); });
    onClicked("按钮1", [this] { removeSelected(); });
    onClicked("按钮2", [this] { undoLastRemoval(); });
    onClicked("按钮3", [this] {
        // The export writes words_ as last shown, not a fresh read of the book, and offers a
        // default file in the home folder.
        exportCsv(this, chooseFile_, QDir::home().filePath(QStringLiteral("venlorin-new-words.csv")),
                  messages_, [this](const QString& path) { return writeNewWords(words_, glossary_, path); });
    });
    onClicked("按钮4", [this] { close(); });
    showWords();
}

void NewWordsWindow::showWords() {
    words_ = book_.words();
    std::vector<std::vector<TableCell>> rows;
    rows.reserve(words_.size());
    for (const NewWord& w : words_) {
        const QString word = codec::toUnicode(w.word);
        std::vector<TableCell> row(4);
        // The word cell gets its lower-case form as a second value beside the word as shown.
        row[wordColumn] = textCell(word, word.toLower());
        row[meaningColumn] = wholeOnHover(meaningOf(glossary_, word));
        row[sentenceColumn] = wholeOnHover(codec::toUnicode(w.sentence));
        row[addedColumn] = localTimeCell(w.at);
        rows.push_back(std::move(row));
    }
    model_->setRows(std::move(rows));
    updateControls();
}

void NewWordsWindow::updateControls() {
    setCaption("标签1",
               codec::fromUnicode(words_.empty()
                                      ? QStringLiteral("生词本是空的：在词典窗口或本章词汇里按“加入生词本”")
                                      : QStringLiteral("生词本里有 %1 个词").arg(words_.size())));
    // Removal needs a selection, undo a kept batch, and export at least one word.
    setControlEnabled("按钮1", !table_->selectionModel()->selectedRows().isEmpty());
    setControlEnabled("按钮2", !removed_.empty());
    setControlEnabled("按钮3", !words_.empty());
}

// Every removal from one click shares one time stamp, and only words the book reports as removed
// join the batch. Any failure is reported once: with 3 words chosen and 2 removed, one message
// appears and the batch holds 2. words_ is indexed before showWords replaces it.
void NewWordsWindow::removeSelected() {
    const Text now = isoUtc(clock_.now());
    const std::vector<std::size_t> chosen = selectedModelRows(table_, sorted_);
    std::vector<NewWord> taken;
    for (const std::size_t row : chosen) {
        if (book_.remove(words_[row].word, now)) {
            taken.push_back(words_[row]);
        }
    }
    if (taken.size() != chosen.size()) {
        messages_.show(MessageKind::error, codec::gbk("无法删除：学习记录写不进去"), defaultMessageTitle());
    }
    if (!taken.empty()) {
        removed_.push_back(std::move(taken));
    }
    showWords();
}

// Only the newest batch is undone, and it stays on the stack if any word fails to go back, so a
// later undo tries the whole batch again; add comes before "&& kept", so every word is tried even
// after a failure.
void NewWordsWindow::undoLastRemoval() {
    if (removed_.empty()) {
        return;
    }
    bool kept = true;
    for (const NewWord& w : removed_.back()) {
        // Added now, with its sentence: an addition older than the removal would not count.
        kept = book_.add({w.word, w.sentence, isoUtc(clock_.now())}) && kept;
    }
    if (kept) {
        removed_.pop_back();
    } else {
        messages_.show(MessageKind::error, codec::gbk("无法撤销：学习记录写不进去"), defaultMessageTitle());
    }
    showWords();
}
