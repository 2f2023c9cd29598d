/*
 * Shows, before anything is written, what reading the import files produced. One sortable table
 * lists the sentence pairs, numbered in reading order. Another lists the skipped lines with their
 * place, reason and text, under a summary naming the files, counts, destination chapter, folder
 * and encoding. The window only reports: the caller runs it modally and then reads accepted(). 导入
 * sets that flag before closing and is disabled when no pair was found. 取消 and Esc close without
 * it, and typed characters are kept from searching either table.
 */
#include "ui/import_window.hpp"

#include "core/text/codec.hpp"
#include "ui/cell_table_model.hpp"

#include <QKeyEvent>
#include <QTableView>
#include <algorithm>

namespace {

const WindowDescription description{
    "导入句子",
    766,
    560,
    false,
    {
        {"标签1", ControlKind::label, "", 12, 8, 736, 20, ""},
        {"表格1", ControlKind::tableView, "", 12, 32, 736, 290, ""},
        {"标签2", ControlKind::label, "", 12, 332, 736, 20, ""},
        {"表格2", ControlKind::tableView, "", 12, 356, 736, 120, ""},
        {"按钮1", ControlKind::button, "", 540, 486, 100, 32, "导入"},
        {"按钮2", ControlKind::button, "", 648, 486, 100, 32, "取消"},
    },
};

// Widths for the first two columns of the pairs table and of the skipped table.
constexpr int pairWidths[] = {60, 360};
constexpr int skippedWidths[] = {170, 220};

// Gives each reason its sentence. A value outside the enumeration falls through to an empty text.
QString reasonInChinese(importing::SkipReason reason) {
    using importing::SkipReason;
    switch (reason) {
    case SkipReason::tooFewColumns:
        return QStringLiteral("列数不够");
    case SkipReason::notAPair:
        return QStringLiteral("不是含 english 和 chinese 的对象");
    case SkipReason::columnNames:
        return QStringLiteral("是列名，不是句子");
    case SkipReason::oneLanguage:
        return QStringLiteral("字幕没有同时含英文和中文");
    case SkipReason::noOverlap:
        return QStringLiteral("另一个文件没有同一时间的字幕");
    case SkipReason::noPartnerLine:
        return QStringLiteral("另一个文件没有对应的行");
    case SkipReason::emptySide:
        return QStringLiteral("有一边是空的");
    case SkipReason::tooLong:
        return QStringLiteral("英文比答案框能容纳的长");
    case SkipReason::duplicate:
        return QStringLiteral("与前面的句子重复");
    case SkipReason::badAlternatives:
        return QStringLiteral("also 既不是文本，也不是文本列表");
    case SkipReason::separatorInAlternative:
        return QStringLiteral("其他答案中含有“ | ”（句子本身照常导入）");
    }
    return {};
}

QString encodingInChinese(importing::ChapterEncoding encoding) {
    return encoding == importing::ChapterEncoding::gbk ? QStringLiteral("GBK 编码")
                                                       : QStringLiteral("带 BOM 的 UTF-8 编码");
}

// Two files give "a.srt 和 b.srt", and one file gives just its name.
QString fileNames(const std::vector<std::filesystem::path>& files) {
    QStringList names;
    for (const auto& file : files) {
        names << QString::fromStdString(file.filename().string());
    }
    return names.join(QStringLiteral(" 和 "));
}

std::vector<std::vector<TableCell>> pairRows(const importing::PreparedChapter& chapter) {
    std::vector<std::vector<TableCell>> rows;
    rows.reserve(chapter.pairs.size());
    qint64 number = 0;
    for (const importing::SentencePair& pair : chapter.pairs) {
        ++number;
        const QString english = pair.also.isEmpty() ? pair.english
                                                    : pair.english + QStringLiteral("\n其他答案：") +
                                                          pair.also.join(QStringLiteral(" | "));
        // The number is passed both as text and as a value, and pairs are numbered in the
        // chapter's order, so sorting column 0 ascending shows them as read.
        rows.push_back({numberCell(QString::number(number), number), textCell(pair.english, {}, english),
                        wholeOnHover(pair.chinese)});
    }
    return rows;
}

std::vector<std::vector<TableCell>> skippedRows(const importing::ImportReading& reading) {
    std::vector<std::vector<TableCell>> rows;
    rows.reserve(reading.chapter.skipped.size());
    qint64 order = 0;
    for (const importing::Skipped& s : reading.chapter.skipped) {
        // When a skipped line repeats an earlier one, the earlier line's number follows the
        // reason, e.g. 与前面的句子重复（同第 3 行）.
        const QString repeats = s.repeats ? QStringLiteral("（同第 %1 行）").arg(s.repeats->line) : QString();
        rows.push_back({textCell(placeInFiles(s.source, reading.files), ++order),
                        textCell(reasonInChinese(s.reason) + repeats), wholeOnHover(s.text)});
    }
    return rows;
}

QString summary(const importing::ImportReading& reading, const ImportDestination& destination) {
    const QString names = fileNames(reading.files);
    // With no pairs, the summary says nothing can be imported and names no destination.
    if (reading.chapter.pairs.empty()) {
        return QStringLiteral("%1 中没有找到句子对，无法导入").arg(names);
    }
    const auto& pairs = reading.chapter.pairs;
    QString found = QStringLiteral("%1 对句子").arg(pairs.size());
    // For example, 12 pairs, 2 of them with alternatives, give "12 对句子（2 对另有可接受的答案）".
    const auto withAlternatives = std::count_if(
        pairs.begin(), pairs.end(), [](const importing::SentencePair& pair) { return !pair.also.isEmpty(); });
    if (withAlternatives > 0) {
        found += QStringLiteral("（%1 对另有可接受的答案）").arg(withAlternatives);
    }
    // In one pass, so that a "%1" in a file name stays as it is.
    return QStringLiteral("%1：找到 %2，将写入第 %3 章（%4，%5）")
        .arg(names, found, QString::number(destination.chapter),
             QString::fromStdString(destination.folder.string()),
             encodingInChinese(reading.chapter.encoding()));
}

} // namespace

const WindowDescription& importWindowDescription() {
    return description;
}

QString nameInFiles(int file, const std::vector<std::filesystem::path>& files) {
    // A negative index becomes a very large size_t, so it also fails the bound check and gives
    // "?".
    const auto index = static_cast<std::size_t>(file);
    return index < files.size() ? QString::fromStdString(files[index].filename().string())
                                : QStringLiteral("?");
}

QString placeInFiles(const importing::SourceLine& place, const std::vector<std::filesystem::path>& files) {
    return QStringLiteral("%1 第 %2 行").arg(nameInFiles(place.file, files)).arg(place.line);
}

ImportWindow::ImportWindow(const importing::ImportReading& reading, const ImportDestination& destination)
    : DescribedWindow(description) {
    auto* pairs =
        new CellTableModel({QStringLiteral("序号"), QStringLiteral("英文"), QStringLiteral("中文")}, this);
    pairs->setRows(pairRows(reading.chapter));
    // Both tables open sorted ascending on their first column.
    showSorted(qobject_cast<QTableView*>(control("表格1")), pairs, pairWidths, 0, Qt::AscendingOrder);

    auto* skipped =
        new CellTableModel({QStringLiteral("位置"), QStringLiteral("原因"), QStringLiteral("内容")}, this);
    skipped->setRows(skippedRows(reading));
    showSorted(qobject_cast<QTableView*>(control("表格2")), skipped, skippedWidths, 0, Qt::AscendingOrder);

    setCaption("标签1", codec::fromUnicode(summary(reading, destination)));
    const std::size_t skippedCount = reading.chapter.skipped.size();
    // Zero skipped lines get their own wording instead of "跳过 0 行".
    setCaption("标签2", codec::fromUnicode(skippedCount == 0
                                               ? QStringLiteral("没有跳过的行")
                                               : QStringLiteral("跳过 %1 行，不会导入：").arg(skippedCount)));
    for (const char* name : {"表格1", "表格2"}) {
        QWidget* table = control(name);
        // Key presses in either table pass through eventFilter first.
        table->installEventFilter(this);
        // Nothing in them is edited; a committed input method text would search them too.
        table->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    // An empty reading still shows the skipped lines, but 导入 cannot be pressed.
    setControlEnabled("按钮1", !reading.chapter.pairs.empty());
    onClicked("按钮1", [this] {
        accepted_ = true;
        close();
    });
    onClicked("按钮2", [this] { close(); });
}

void ImportWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Esc closes the window; with a modifier, the key goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    DescribedWindow::keyPressEvent(event);
}

bool ImportWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const QString text = key->text();
        // Space still selects, and shortcuts with Ctrl or Alt still work.
        const bool typed = !text.isEmpty() && text.front().isPrint() && text.front() != u' ' &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (typed) {
            return true;
        }
    }
    return DescribedWindow::eventFilter(watched, event);
}
