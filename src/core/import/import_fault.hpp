#pragma once
// What is wrong with the learner's files, or with what was asked of them: a kind and its
// particulars, told in English on the command line and in Chinese in the trainer, from one table.
#include <QString>
#include <QStringList>

namespace importing {

enum class FaultKind {
    // What was asked.
    formatUnknown,   // the file
    formatsDiffer,   // the two extensions
    oneFileFormat,   // the format, whose one file holds both languages
    columnsNotTable, // columns given for a format without them
    // A delimited file.
    unknownSeparator, // the separator's name as written
    unclosedQuote,
    // Which column is English and which Chinese cannot be told.
    oneColumn,
    noChineseColumn,
    twoChineseColumns, // the two columns, from 1
    noEnglishColumn,
    twoEnglishColumns, // the two columns, from 1
    // JSON.
    invalidJson, // QJsonParseError::ParseError, as a number
    notAList,
    // Subtitles.
    cueWithoutTime, // the cue's number as written
    cueWithoutStart,
};

struct Fault {
    FaultKind kind = FaultKind::unclosedQuote;
    QStringList particulars;
};

enum class Language { english, chinese };

QString describe(const Fault& fault, Language language);

} // namespace importing
