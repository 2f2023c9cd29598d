/*
 * Builds a table of the chapter's words from chapterWords, with one model row per entry of words_,
 * and shows it through a sort/filter proxy whose row order differs from words_. The exam combo box
 * sets a fixed-string filter on the exams column. The CSV export and the new-words book both map
 * proxy rows back to words_ through sorted_. updateLine rewrites the 标签1 caption after
 * construction and after each filter change. A successful add replaces that caption with a count
 * until the next filter change.
 */
#include "ui/word_list_window.hpp"

#include "core/glossary/word_list_csv.hpp"
#include "core/record/record_time.hpp"
#include "core/text/codec.hpp"
#include "ui/cell_table_model.hpp"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace {

// The x positions and widths leave 12-pixel margins against 766: the table spans 12 to 754, and so
// does the close button (654 + 100).
const WindowDescription description{
    "本章词汇",
    766,
    512,
    false,
    {
        {"标签1", ControlKind::label, "", 12, 8, 560, 20, ""},
        {"组合框1", ControlKind::comboBox, "", 636, 6, 118, 22, ""},
        {"表格1", ControlKind::tableView, "", 12, 36, 742, 420, ""},
        {"按钮1", ControlKind::button, "", 12, 468, 120, 32, "导出 CSV"},
        {"按钮3", ControlKind::button, "", 140, 468, 120, 32, "加入生词本"},
        {"按钮2", ControlKind::button, "", 654, 468, 100, 32, "关闭"},
    },
};

// The enum values serve directly as column indexes in wordRow and match the order of the header
// list given to CellTableModel, so the two must change together.
enum Column { wordColumn, phoneticColumn, meaningColumn, examsColumn, sentencesColumn };
// Four widths, one for each column before sentencesColumn; the constructor sizes sentencesColumn
// on its own.
constexpr int columnWidths[] = {110, 110, 300, 110};

// Item 0 means no filter. Every other item's text becomes the fixed filter string, matched as a
// substring of the exams cell, so each must appear exactly as examNames writes it.
const QStringList examChoices{QStringLiteral("全部考试"), QStringLiteral("中考"), QStringLiteral("高考"),
                              QStringLiteral("四级"),     QStringLiteral("六级"), QStringLiteral("考研"),
                              QStringLiteral("托福"),     QStringLiteral("雅思"), QStringLiteral("GRE")};

// A word without a glossary entry gets empty phonetic and exams cells and a notice in the meaning
// cell. The sentences cell carries the count both as text and as a number.
std::vector<TableCell> wordRow(const ChapterWord& w) {
    std::vector<TableCell> row(5);
    row[wordColumn] = textCell(w.word, w.word.toLower());
    if (w.entry) {
        row[phoneticColumn] = textCell(w.entry->phonetic);
        // The same meanings are joined twice: with a full-width semicolon for the cell text and
        // with newlines for the cell's third value.
        row[meaningColumn] =
            textCell(w.entry->meanings.join(QStringLiteral("；")), {}, w.entry->meanings.join(u'\n'));
        row[examsColumn] = textCell(examNames(w.entry->tags).join(u' '));
    } else {
        row[meaningColumn] = textCell(QStringLiteral("词典里没有这个词"));
    }
    row[sentencesColumn] = numberCell(QString::number(w.sentences), w.sentences);
    return row;
}

} // namespace

const WindowDescription& wordListWindowDescription() {
    return description;
}

// Initializers run in member-declaration order. words_ is filled before rows are built from it,
// and table_ is found before showSorted wraps model_ for it. chooseFile_ starts as askForCsvFile
// until setFileChooser replaces it.
WordListWindow::WordListWindow(Glossary& glossary, const QStringList& sentences, NewWords& book,
                               ClockService& clock, MessageBoxService& messages)
    : DescribedWindow(description), words_(chapterWords(glossary, sentences)),
      glossaryAvailable_(glossary.available()), book_(book), clock_(clock), messages_(messages),
      model_(new CellTableModel({QStringLiteral("单词"), QStringLiteral("音标"), QStringLiteral("释义"),
                                 QStringLiteral("考试"), QStringLiteral("句数")},
                                this)),
      table_(qobject_cast<QTableView*>(control("表格1"))),
      sorted_(showSorted(table_, model_, columnWidths, sentencesColumn, Qt::DescendingOrder)),
      chooseFile_(askForCsvFile) {
    std::vector<std::vector<TableCell>> rows;
    rows.reserve(words_.size());
    for (const ChapterWord& w : words_) {
        rows.push_back(wordRow(w));
    }
    // Rows go in words_ order, so model row i is words_[i]. Both shownWords and
    // addSelectedToNewWords index words_ with source rows and rely on this.
    model_->setRows(std::move(rows));
    // The meanings take what the other columns leave: no scroll bar under the table.
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->horizontalHeader()->resizeSection(sentencesColumn, 56);
    table_->horizontalHeader()->setSectionResizeMode(meaningColumn, QHeaderView::Stretch);
    sorted_->setFilterKeyColumn(examsColumn);
    auto* exams = qobject_cast<QComboBox*>(control("组合框1"));
    exams->addItems(examChoices);
    connect(exams, &QComboBox::currentIndexChanged, this, [this](int item) { filterByExam(item); });
    // The words are read when the button is clicked, so the export follows the filter and sort in
    // effect at that moment.
    onClicked("按钮1", [this] {
        exportCsv(this, chooseFile_, QDir::home().filePath(QStringLiteral("venlorin-words.csv")), messages_,
                  [this](const QString& path) { return writeWordList(shownWords(), path); });
    });
    onClicked("按钮2", [this] { close(); });
    onClicked("按钮3", [this] { addSelectedToNewWords(); });
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { setControlEnabled("按钮3", table_->selectionModel()->hasSelection()); });
    setControlEnabled("按钮3", false);
    updateLine();
}

void WordListWindow::filterByExam(int item) {
    // An index of 0, or -1 when the box has no current item, clears the filter with an empty
    // string. An index past the list also yields an empty string through value().
    sorted_->setFilterFixedString(item <= 0 ? QString() : examChoices.value(item));
    updateLine();
}

std::vector<ChapterWord> WordListWindow::shownWords() const {
    std::vector<ChapterWord> shown;
    // Walks the proxy rows in display order and maps each back to its source row, which indexes
    // words_.
    for (int row = 0; row < sorted_->rowCount(); ++row) {
        shown.push_back(words_[static_cast<std::size_t>(sorted_->mapToSource(sorted_->index(row, 0)).row())]);
    }
    return shown;
}

void WordListWindow::addSelectedToNewWords() {
    // One timestamp for the whole batch: every word added by one click carries the same time.
    const Text now = isoUtc(clock_.now());
    bool kept = true;
    int added = 0;
    // Every selected word is tried even after a failure. kept ends true only if all adds succeed,
    // and added counts the successes.
    for (const std::size_t row : selectedModelRows(table_, sorted_)) {
        const ChapterWord& w = words_[row];
        const bool keptThis = book_.add({codec::utf8Of(w.word), codec::utf8Of(w.sentence), now});
        added += keptThis ? 1 : 0;
        kept = kept && keptThis;
    }
    // Any failure shows the error and leaves the caption as it was. Example: three words are
    // selected and two are kept, so the error appears and no count is shown.
    if (!kept) {
        messages_.show(MessageKind::error, codec::gbk("无法加入生词本：学习记录写不进去"),
                       defaultMessageTitle());
    } else {
        setCaption("标签1", codec::fromUnicode(QStringLiteral("已把 %1 个词加入生词本").arg(added)));
    }
}

void WordListWindow::updateLine() {
    QString line = QStringLiteral("本章 %1 个词（变形算在原形下）").arg(words_.size());
    // The pattern is empty only when the filter is cleared, so the count of shown rows is added
    // only while an exam is chosen. Example: 120 words with 45 shown gives "本章 120 个词…，其中 45 个".
    if (!sorted_->filterRegularExpression().pattern().isEmpty()) {
        line += QStringLiteral("，其中 %1 个").arg(sorted_->rowCount());
    }
    if (!glossaryAvailable_) {
        line += QStringLiteral("；词典不可用");
    }
    setCaption("标签1", codec::fromUnicode(line));
}
