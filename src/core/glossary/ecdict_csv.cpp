/*
 * Reads ECDICT's CSV one record at a time through DelimitedRecords. The header row fixes which
 * field holds each named column. Every later row becomes a GlossaryEntry, is counted as kept or
 * untranslated, and goes to keep until keep refuses or the text ends. A problem stops the reading
 * and returns what was counted so far.
 */
#include "core/glossary/ecdict_csv.hpp"

#include "core/import/readers/delimited_records.hpp"

#include <array>

namespace {

enum Column { word, phonetic, translation, tag, bnc, frq, exchange, columnCount };
constexpr std::array<const char*, columnCount> columnNames{"word", "phonetic", "translation", "tag",
                                                           "bnc",  "frq",      "exchange"};

// The dictionary writes a line break inside a field as the characters \n (now and then \r\n or \r).
QStringList linesOf(const QString& field) {
    QString text = field;
    // "\r\n" is replaced first so that it makes one break, not two.
    text.replace(QStringLiteral("\\r\\n"), QStringLiteral("\n"))
        .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
        .replace(QStringLiteral("\\r"), QStringLiteral("\n"));
    QStringList lines;
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (!line.isEmpty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

int rankOf(const QString& field) {
    bool ok = false;
    const int rank = field.trimmed().toInt(&ok);
    // Non-numeric, zero or negative ranks become 0, meaning no rank.
    return ok && rank > 0 ? rank : 0;
}

} // namespace

EcdictReading readEcdict(QStringView csv, const std::function<bool(const GlossaryEntry&)>& keep,
                         const std::function<void(double)>& progress) {
    EcdictReading reading;
    importing::DelimitedRecords records(csv, u',');
    importing::DelimitedRecords::Record record;
    if (records.next(record) != importing::DelimitedRecords::Step::record) {
        reading.problem = QStringLiteral("no header line");
        return reading;
    }
    std::array<std::size_t, columnCount> at{};
    // Every named column must be present; the first one missing stops the reading.
    for (int c = 0; c < columnCount; ++c) {
        const auto found =
            std::find(record.fields.begin(), record.fields.end(), QLatin1String(columnNames[c]));
        if (found == record.fields.end()) {
            reading.problem = QStringLiteral("no column \"%1\"").arg(QLatin1String(columnNames[c]));
            return reading;
        }
        at[c] = static_cast<std::size_t>(found - record.fields.begin());
    }
    // Rows shorter than the rightmost needed column are padded with empty fields below, so
    // indexing through at never runs past the end.
    const std::size_t needed = *std::max_element(at.begin(), at.end()) + 1;
    for (long long row = 1;; ++row) {
        const importing::DelimitedRecords::Step step = records.next(record);
        if (step == importing::DelimitedRecords::Step::end) {
            break;
        }
        if (step == importing::DelimitedRecords::Step::unclosedQuote) {
            reading.problem = QStringLiteral("a quote opened on line %1 never closes").arg(records.line());
            return reading;
        }
        // Reported every 65536 rows, as the share of characters consumed so far.
        if (progress && row % 65536 == 0) {
            progress(static_cast<double>(records.position()) / static_cast<double>(csv.size()));
        }
        std::vector<QString>& f = record.fields;
        f.resize(std::max(f.size(), needed));
        // Frequency is the frq rank when it is positive, else the bnc rank, else 0.
        GlossaryEntry entry{
            f[at[word]].trimmed(),       f[at[phonetic]].trimmed(),
            linesOf(f[at[translation]]), f[at[tag]].split(u' ', Qt::SkipEmptyParts),
            f[at[exchange]].trimmed(),   rankOf(f[at[frq]]) > 0 ? rankOf(f[at[frq]]) : rankOf(f[at[bnc]])};
        if (entry.word.isEmpty() || entry.meanings.isEmpty()) {
            ++reading.untranslated;
            continue;
        }
        ++reading.kept;
        // The entry that keep refuses has already been counted in kept.
        if (!keep(entry)) {
            break;
        }
    }
    return reading;
}
