/*
 * Writes the header and then one row per attempt, in the order the reports walk them, into a
 * QSaveFile that is committed only when every row was written.
 */
#include "core/record/attempts_csv.hpp"

#include "core/text/csv_field.hpp"

#include <QByteArray>
#include <QLocale>
#include <QSaveFile>

namespace {

void appendField(QByteArray& row, const std::string& text) {
    appendCsvField(row, QByteArray::fromStdString(text));
}

} // namespace

bool exportAttempts(RecordReports& reports, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write("\xEF\xBB\xBF"
               "id,at,chapter,question,sentence,typed,correct,mode,seconds,graded\r\n");
    // The id column numbers the rows from 1 in the order the walk gives them.
    qint64 id = 0;
    QByteArray row;
    const bool read = reports.forEachAttempt([&](const Attempt& attempt) {
        // The buffer is reused for each row and is cleared first so that rows do not run together.
        row.clear();
        row += QByteArray::number(++id) + ',';
        appendField(row, attempt.at);
        row += ',' + QByteArray::number(attempt.chapter) + ',' + QByteArray::number(attempt.question) + ',';
        appendField(row, attempt.sentence.bytes());
        row += ',';
        appendField(row, attempt.typed.bytes());
        row += attempt.correct ? ",1," : ",0,";
        appendField(row, attempt.mode);
        // Seconds are written in the shortest form that reads back as the same double, with a dot
        // whatever the locale.
        row += ',' + QByteArray::number(attempt.seconds, 'g', QLocale::FloatingPointShortest) +
               (attempt.graded ? ",1\r\n" : ",0\r\n");
        // A failed write stays failed: QSaveFile will not commit it, so the walk can stop here.
        return file.write(row) == row.size();
    });
    // A failed walk or write drops the temporary file, so whatever is at `path` stays as it was.
    if (!read) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
