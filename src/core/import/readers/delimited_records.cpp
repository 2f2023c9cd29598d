/*
 * Splits delimited text into records one at a time. next() clears the record and reads fields with
 * readField until a line break or the end of the text, then leaves position_ just past the break,
 * so the following call resumes there. line_ counts lines as it goes, including breaks inside
 * quoted fields, so each record carries the line it starts on. readField tries a quoted field
 * first and falls back to the raw characters up to the next separator or break when the closing
 * quote is not followed by the field's end.
 */
#include "core/import/readers/delimited_records.hpp"

#include "core/import/readers/sentence_text.hpp"

#include <algorithm>

namespace importing {

DelimitedRecords::DelimitedRecords(QStringView text, QChar separator, qsizetype from, int firstLine)
    : text_(text), separator_(separator), position_(from), line_(firstLine) {}

bool DelimitedRecords::endsField(qsizetype at) const {
    return at >= text_.size() || text_[at] == separator_ || text_[at] == u'\r' || text_[at] == u'\n';
}

bool DelimitedRecords::readField(QString& field) {
    const qsizetype start = position_;
    qsizetype quote = start;
    // When the separator is a space, a leading space already ends the field, so spaces before a
    // quote are passed over only for other separators.
    if (separator_ != u' ') {
        while (quote < text_.size() && text_[quote] == u' ') {
            ++quote;
        }
    }
    if (quote < text_.size() && text_[quote] == u'"') {
        QString value;
        qsizetype from = quote + 1;
        for (;;) {
            const qsizetype closing = text_.indexOf(u'"', from);
            if (closing < 0) {
                return false;
            }
            value += text_.sliced(from, closing - from);
            // A doubled quote is one literal quote, and reading resumes after both: "a""b" yields
            // a"b.
            if (closing + 1 < text_.size() && text_[closing + 1] == u'"') {
                value += u'"';
                from = closing + 2;
                continue;
            }
            qsizetype after = closing + 1;
            if (separator_ != u' ') {
                while (after < text_.size() && text_[after] == u' ') {
                    ++after;
                }
            }
            if (endsField(after)) {
                // Advances line_ by the breaks inside the quoted text: a field spanning three
                // lines adds two.
                line_ += lineNumberAt(text_.sliced(quote, closing - quote), closing - quote) - 1;
                position_ = after;
                field = std::move(value);
                return true;
            }
            break; // quotes inside a field that does not start with one: the field as it stands
        }
    }
    qsizetype end = start;
    while (!endsField(end)) {
        ++end;
    }
    field = text_.sliced(start, end - start).toString();
    position_ = end;
    return true;
}

DelimitedRecords::Step DelimitedRecords::next(Record& record) {
    record.fields.clear();
    if (position_ >= text_.size()) {
        return Step::end;
    }
    record.line = line_;
    for (;;) {
        QString field;
        if (!readField(field)) {
            return Step::unclosedQuote;
        }
        record.fields.push_back(std::move(field));
        if (position_ >= text_.size()) {
            return Step::record;
        }
        // Consumes the character that ended the field. Anything but the separator is a break, and
        // CR LF is taken whole so it counts as one line.
        const QChar c = text_[position_++];
        if (c == separator_) {
            continue;
        }
        if (c == u'\r' && position_ < text_.size() && text_[position_] == u'\n') {
            ++position_;
        }
        ++line_;
        return Step::record;
    }
}

bool isBlank(const DelimitedRecords::Record& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const QString& field) { return field.trimmed().isEmpty(); });
}

} // namespace importing
