#include "core/import/readers/delimited_parser.hpp"

#include "core/import/readers/delimited_columns.hpp"
#include "core/import/readers/delimited_records.hpp"
#include "core/import/readers/sentence_text.hpp"

#include <QHash>
#include <algorithm>
#include <map>
#include <set>

namespace importing {

namespace {

using Record = DelimitedRecords::Record;

struct HeaderLines {
    QHash<QString, QString> values; // by key in lower case
    QHash<QString, int> lines;
    qsizetype dataStart = 0;
    int dataLine = 1;
};

// "#key:value" lines at the top of the file, as spreadsheet and flash-card programs write them.
HeaderLines readHeaderLines(QStringView text) {
    HeaderLines header;
    int line = 1;
    qsizetype at = 0;
    while (at < text.size() && text[at] == u'#') {
        qsizetype end = at;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r') {
            ++end;
        }
        const QStringView content = text.sliced(at + 1, end - at - 1);
        const qsizetype colon = content.indexOf(u':');
        const QStringView key = colon > 0 ? content.first(colon) : QStringView();
        const bool isKey =
            !key.isEmpty() && key.size() <= 40 && key[0].isLetter() &&
            std::all_of(key.begin(), key.end(), [](QChar c) { return c.isLetter() || c == u' '; });
        if (!isKey) {
            break;
        }
        const QString name = key.toString().toLower();
        header.values.insert(name, content.sliced(colon + 1).toString());
        header.lines.insert(name, line);
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') {
            ++end;
        }
        at = std::min(end + 1, text.size());
        ++line;
    }
    header.dataStart = at;
    header.dataLine = line;
    return header;
}

// The separator a #separator line names: a name, or the character itself.
std::optional<QChar> namedSeparator(const QString& value) {
    static const std::map<QString, QChar> names{
        {QStringLiteral("tab"), u'\t'}, {QStringLiteral("comma"), u','}, {QStringLiteral("semicolon"), u';'},
        {QStringLiteral("pipe"), u'|'}, {QStringLiteral("colon"), u':'}, {QStringLiteral("space"), u' '},
    };
    if (const auto found = names.find(value.trimmed().toLower()); found != names.end()) {
        return found->second;
    }
    if (value.size() == 1 && value[0] != u'"' && value[0] != u'\n' && value[0] != u'\r') {
        return value[0];
    }
    return std::nullopt;
}

// The separator that divides the first lines into the same number (two or more) of fields most
// often. Among equals a tab goes first, as sentences hold commas and semicolons but hardly ever a
// tab; then the preferred one, then comma, semicolon.
QChar detectSeparator(QStringView text, const HeaderLines& header, QChar preferred) {
    std::vector<QChar> order{u'\t'};
    for (const QChar c : {preferred, QChar(u','), QChar(u';')}) {
        if (std::find(order.begin(), order.end(), c) == order.end()) {
            order.push_back(c);
        }
    }
    constexpr int sampled = 50;
    QChar chosen = preferred;
    int bestScore = 0;
    for (const QChar candidate : order) {
        DelimitedRecords records(text, candidate, header.dataStart, header.dataLine);
        std::map<std::size_t, int> widths;
        Record record;
        for (int seen = 0; seen < sampled && records.next(record) == DelimitedRecords::Step::record;) {
            if (!isBlank(record)) {
                ++widths[record.fields.size()];
                ++seen;
            }
        }
        int score = 0;
        for (const auto& [width, lines] : widths) {
            if (width >= 2) {
                score = std::max(score, lines);
            }
        }
        if (score > bestScore) {
            bestScore = score;
            chosen = candidate;
        }
    }
    return chosen;
}

// The column numbers the file's own header lines give to columns that hold no sentences.
std::set<int> metadataColumns(const HeaderLines& header) {
    std::set<int> columns;
    for (const char* key : {"tags column", "guid column", "deck column", "notetype column"}) {
        const int column = header.values.value(QString::fromLatin1(key)).trimmed().toInt();
        if (column > 0) {
            columns.insert(column);
        }
    }
    return columns;
}

QString joined(const Record& record, QChar separator) {
    QString line;
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        line += (i > 0 ? QString(separator) : QString()) + record.fields[i];
    }
    return line;
}

// "a | b" as ALSO.TXT writes them, or "a|b".
QStringList alternativesOf(const QString& field) {
    QStringList alternatives;
    for (const QString& part : field.split(u'|')) {
        if (QString alternative = part.trimmed(); !alternative.isEmpty()) {
            alternatives.push_back(std::move(alternative));
        }
    }
    return alternatives;
}

// Where a file's sentences are, and what its first row holds.
struct Layout {
    ColumnChoice columns;
    // The column of other accepted answers, if any.
    std::optional<int> alternatives;
    enum class FirstRow { sentences, names, guessedNames } firstRow = FirstRow::sentences;
};

// The columns as the learner chose them, as the file names them (a #columns line or its first row),
// or guessed from their content. Nothing when the file has no rows, or, with `error` set, when no
// column can be told for the English and the Chinese.
std::optional<Layout> findLayout(const std::vector<Record>& records, const HeaderLines& header,
                                 QChar separator, const DelimitedOptions& options,
                                 std::optional<ParseError>& error) {
    // The names the columns are given: by a #columns line, or perhaps by the first row.
    const bool namesInHeader = header.values.contains(QStringLiteral("columns"));
    std::vector<QString> names;
    if (namesInHeader) {
        DelimitedRecords line(header.values.value(QStringLiteral("columns")), separator);
        Record record;
        line.next(record);
        names = std::move(record.fields);
    } else if (!records.empty()) {
        names = records.front().fields;
    }
    std::optional<int> alternatives = alternativesColumnByName(names);

    std::optional<ColumnChoice> columns;
    bool firstIsNames = false;
    bool firstIsGuessedNames = false;
    if (options.englishColumn > 0 && options.chineseColumn > 0) {
        columns = ColumnChoice{options.englishColumn - 1, options.chineseColumn - 1};
        if (!records.empty()) {
            const auto named = columnsByName(records.front().fields);
            firstIsNames = named && named->english == columns->english && named->chinese == columns->chinese;
        }
    } else if (namesInHeader) {
        columns = columnsByName(names);
    } else if (!records.empty()) {
        columns = columnsByName(names);
        firstIsNames = columns.has_value();
    }
    if (!columns && !records.empty()) {
        std::set<int> ignored = metadataColumns(header);
        if (alternatives) {
            // Sentences too, which must not be taken for the English.
            ignored.insert(*alternatives + 1);
        }
        ColumnGuess guess = columnsByContent(records, ignored);
        // A word list may start with the word "also": a first row of sentences names nothing.
        if (alternatives && !namesInHeader && !(guess.columns && guess.firstIsNames)) {
            alternatives.reset();
            guess = columnsByContent(records, metadataColumns(header));
        }
        if (!guess.columns) {
            error = ParseError{ParseError::Kind::unknownLayout, {0, records.front().line}, guess.problem};
            return std::nullopt;
        }
        columns = guess.columns;
        firstIsGuessedNames = guess.firstIsNames;
    }
    if (!columns) {
        return std::nullopt;
    }
    if (alternatives && (*alternatives == columns->english || *alternatives == columns->chinese)) {
        alternatives.reset();
    }
    // A first row that names the column of other answers is names, however the others were found.
    firstIsNames = firstIsNames || (alternatives && !namesInHeader);
    return Layout{*columns, alternatives,
                  firstIsNames          ? Layout::FirstRow::names
                  : firstIsGuessedNames ? Layout::FirstRow::guessedNames
                                        : Layout::FirstRow::sentences};
}

} // namespace

Parsed parseDelimited(QStringView text, const DelimitedOptions& options, const ProgressReport& progress) {
    Parsed parsed;
    const HeaderLines header = readHeaderLines(text);
    QChar separator;
    if (header.values.contains(QStringLiteral("separator"))) {
        const auto named = namedSeparator(header.values.value(QStringLiteral("separator")));
        if (!named) {
            parsed.error = ParseError{
                ParseError::Kind::malformed,
                {0, header.lines.value(QStringLiteral("separator"))},
                {FaultKind::unknownSeparator, {header.values.value(QStringLiteral("separator")).trimmed()}}};
            return parsed;
        }
        separator = *named;
    } else {
        separator = detectSeparator(text, header, options.preferredSeparator);
    }

    std::vector<Record> records;
    DelimitedRecords reader(text, separator, header.dataStart, header.dataLine);
    std::size_t read = 0;
    for (Record record;;) {
        const DelimitedRecords::Step step = reader.next(record);
        if (step == DelimitedRecords::Step::end) {
            break;
        }
        if (step == DelimitedRecords::Step::unclosedQuote) {
            parsed.error =
                ParseError{ParseError::Kind::malformed, {0, reader.line()}, {FaultKind::unclosedQuote, {}}};
            return parsed;
        }
        if (!isBlank(record)) {
            records.push_back(std::move(record));
        }
        if (progress && ++read % 4096 == 0) {
            progress(static_cast<double>(reader.position()) / static_cast<double>(text.size()));
        }
    }

    std::optional<ParseError> error;
    const std::optional<Layout> layout = findLayout(records, header, separator, options, error);
    if (!layout) {
        parsed.error = error;
        return parsed;
    }
    const ColumnChoice& columns = layout->columns;
    const std::optional<int>& alternatives = layout->alternatives;
    const std::size_t needed = static_cast<std::size_t>(std::max(columns.english, columns.chinese)) + 1;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const Record& record = records[r];
        if (r == 0 && layout->firstRow == Layout::FirstRow::names) {
            continue;
        }
        if (r == 0 && layout->firstRow == Layout::FirstRow::guessedNames) {
            parsed.skipped.push_back({{0, record.line}, SkipReason::columnNames, joined(record, separator)});
            continue;
        }
        if (record.fields.size() < needed) {
            parsed.skipped.push_back(
                {{0, record.line}, SkipReason::tooFewColumns, joined(record, separator)});
            continue;
        }
        SentencePair pair{record.fields[static_cast<std::size_t>(columns.english)],
                          record.fields[static_cast<std::size_t>(columns.chinese)],
                          {0, record.line}};
        // A row may end before the column of other answers: it has none.
        if (alternatives && record.fields.size() > static_cast<std::size_t>(*alternatives)) {
            pair.also = alternativesOf(record.fields[static_cast<std::size_t>(*alternatives)]);
        }
        parsed.pairs.push_back(std::move(pair));
    }
    if (progress) {
        progress(1.0);
    }
    return parsed;
}

} // namespace importing
