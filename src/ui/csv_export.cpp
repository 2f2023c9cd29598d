/*
 * Exports a list to a CSV file the learner names. askForCsvFile is the usual chooser, a save
 * dialog. exportCsv runs whichever chooser it is given, then the caller's writer under a busy
 * cursor, then reports through the message service. Only the writer knows what goes in the file;
 * exportCsv knows only whether writing succeeded.
 */
#include "ui/csv_export.hpp"

#include "core/text/codec.hpp"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

QString askForCsvFile(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, QStringLiteral("导出 CSV"), suggested, QStringLiteral("CSV 文件 (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // With this suffix, a name typed as "words" comes back as "words.csv".
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(suggested);
    // Cancel, or an accepted dialog with no file, gives the empty string that exportCsv treats as
    // no export.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

void exportCsv(QWidget* parent, const FileChooser& choose, const QString& suggested,
               MessageBoxService& messages, const std::function<bool(const QString& path)>& write) {
    const QString path = choose(parent, suggested);
    if (path.isEmpty()) {
        return;
    }
    // A long list takes a moment to write.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool exported = write(path);
    QApplication::restoreOverrideCursor();
    // The message shows the platform's separators, e.g. backslashes on Windows.
    const QString shown = QDir::toNativeSeparators(path);
    if (exported) {
        messages.show(MessageKind::information, codec::fromUnicode(QStringLiteral("已导出到 ") + shown),
                      defaultMessageTitle());
    } else {
        messages.show(MessageKind::error, codec::fromUnicode(QStringLiteral("导出失败：无法写入 ") + shown),
                      defaultMessageTitle());
    }
}
