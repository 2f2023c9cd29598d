/*
 * Builds the learning-record window from one report, computed in the constructor from the record,
 * the clock's current time and the chapters installed. The chapter table, the calendar and
 * accuracy charts and the due-reviews caption are all filled from that report and are not rebuilt
 * while the window is open. Only the export button reads the record again, through exportAttempts,
 * writing to the file the chooser returns.
 */
#include "ui/record_window.hpp"

#include "core/chapter/chapter_catalogue.hpp"
#include "core/record/attempts_csv.hpp"
#include "core/record/record_time.hpp"
#include "core/text/codec.hpp"
#include "ui/cell_table_model.hpp"
#include "ui/charts/accuracy_chart.hpp"
#include "ui/charts/calendar_chart.hpp"
#include "ui/csv_export.hpp"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTableView>

namespace {

ControlProperties heading() {
    ControlProperties p;
    p.bold = true;
    return p;
}

const WindowDescription description{
    "学习记录",
    766,
    541,
    // Modal: a minimised one would leave the trainer blocked with nothing to see.
    false,
    {
        {"标签1", ControlKind::label, "", 12, 8, 300, 20, "各章进度", heading()},
        {"表格1", ControlKind::tableView, "", 12, 30, 736, 196, ""},
        {"标签2", ControlKind::label, "", 12, 236, 352, 20, "最近 16 周的答题", heading()},
        {"区域1", ControlKind::area, "", 12, 258, 352, 196, ""},
        {"标签3", ControlKind::label, "", 376, 236, 372, 20, "每周一次答对率", heading()},
        {"区域2", ControlKind::area, "", 376, 258, 372, 196, ""},
        {"标签4", ControlKind::label, "", 12, 472, 560, 24, ""},
        {"按钮1", ControlKind::button, "", 628, 466, 120, 32, "导出 CSV"},
    },
};

// The order matches both the header names given to CellTableModel in the constructor and the
// indices chapterRow fills. columnWidths names widths for the first four columns only.
enum Column { chapterColumn, questionsColumn, metColumn, firstTryColumn, lastStudiedColumn };
constexpr int columnWidths[] = {110, 90, 90, 110};

const QString none = QStringLiteral("—");

std::vector<TableCell> chapterRow(const ChapterProgress& c) {
    // A missing count is shown as a dash with an explanatory text and sorts as -1. In ascending
    // order, a chapter no longer installed therefore comes before one with 0 questions.
    std::vector<TableCell> row(5);
    row[chapterColumn] = textCell(QStringLiteral("第 %1 章").arg(c.chapter), c.chapter);
    row[questionsColumn] = c.questions ? numberCell(QString::number(*c.questions), *c.questions)
                                       : numberCell(none, -1, QStringLiteral("这一章已不在安装目录中"));
    row[metColumn] = numberCell(QString::number(c.questionsMet), c.questionsMet);
    row[firstTryColumn] = c.firstTryPercent
                              ? numberCell(QStringLiteral("%1%").arg(*c.firstTryPercent), *c.firstTryPercent)
                              : numberCell(none, -1, QStringLiteral("还没有首次作答"));
    // An ISO day sorts as a date; a chapter never studied comes first.
    const QString day = QString::fromStdString(c.lastStudied);
    row[lastStudiedColumn] = textCell(day.isEmpty() ? none : day, day);
    return row;
}

} // namespace

const WindowDescription& recordWindowDescription() {
    return description;
}

RecordWindow::RecordWindow(RecordReports& reports, ClockService& clock, const InstallFolder& folder,
                           MessageBoxService& messages)
    : DescribedWindow(description), reports_(reports), clock_(clock), messages_(messages),
      report_(buildReport(reports, clock.now(), installedChapters(folder))),
      chapters_(new CellTableModel({QStringLiteral("章节"), QStringLiteral("题数"), QStringLiteral("已练习"),
                                    QStringLiteral("一次答对率（按次）"), QStringLiteral("最近学习")},
                                   this)),
      calendar_(new CalendarChart), accuracy_(new AccuracyChart), chooseFile_(askForCsvFile) {
    // showChapters reads report_, which the initializer list has already built because report_ is
    // declared before the models and charts.
    showChapters();
    calendar_->setDays(report_.days);
    fillArea("区域1", calendar_);
    accuracy_->setWeeks(report_.weeks);
    fillArea("区域2", accuracy_);
    setCaption(
        "标签4",
        codec::fromUnicode(
            QStringLiteral("今天待复习 %1 句，明天 %2 句").arg(report_.dueToday).arg(report_.dueTomorrow)));
    onClicked("按钮1", [this] { exportToChosenFile(); });
}

void RecordWindow::showChapters() {
    std::vector<std::vector<TableCell>> rows;
    // The table gets exactly one row per chapter in the report, in report order; the view then
    // sorts them.
    rows.reserve(report_.chapters.size());
    for (const ChapterProgress& c : report_.chapters) {
        rows.push_back(chapterRow(c));
    }
    chapters_->setRows(std::move(rows));

    auto* table = qobject_cast<QTableView*>(control("表格1"));
    // The table opens sorted by chapter number, ascending, and allows only one selected row.
    showSorted(table, chapters_, columnWidths, chapterColumn, Qt::AscendingOrder);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
}

void RecordWindow::exportToChosenFile() {
    // The suggestion is a file in the home folder named with today's local day, so exports made on
    // different days do not share a default name. The export itself is passed to exportCsv as a
    // callable that takes the path chosen.
    const QString suggested = QDir::home().filePath(
        QStringLiteral("venlorin-attempts-%1.csv").arg(QString::fromStdString(localDay(clock_.now()))));
    exportCsv(this, chooseFile_, suggested, messages_,
              [this](const QString& path) { return exportAttempts(reports_, path); });
}
