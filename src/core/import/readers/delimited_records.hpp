#pragma once
// The records of a delimited file (CSV, TSV) as RFC 4180 has them: a field in double quotes may
// hold the separator, a line break and doubled quotes. Leniencies for hand-made files: spaces
// around a quoted field, and a field whose quotes do not close it (`"Hi," she said.`) taken as
// it stands.
#include <QString>
#include <QStringView>
#include <vector>

namespace importing {

class DelimitedRecords {
public:
    DelimitedRecords(QStringView text, QChar separator, qsizetype from = 0, int firstLine = 1);

    struct Record {
        std::vector<QString> fields;
        int line = 0; // where it starts
    };
    enum class Step { record, end, unclosedQuote };
    // The next record; at unclosedQuote, line() is where the quote opened.
    Step next(Record& record);
    int line() const { return line_; }
    qsizetype position() const { return position_; }

private:
    // Reads the field at position_; false when its quote never closes.
    bool readField(QString& field);
    bool endsField(qsizetype at) const;

    QStringView text_;
    QChar separator_;
    qsizetype position_;
    int line_;
};

// A record holding nothing but blanks: an empty line, or ",,".
bool isBlank(const DelimitedRecords::Record& record);

} // namespace importing
