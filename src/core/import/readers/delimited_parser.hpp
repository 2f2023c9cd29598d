#pragma once
// Sentence pairs from a TSV or CSV file. Header lines at the top may say the separator
// (#separator:tab) and name the columns (#columns:...); other #key:value lines there are passed
// over. Otherwise the separator (tab, comma or semicolon) is the one that divides the lines alike,
// and the columns are found from a row of column names or from what they hold. A column named
// also/alternatives/其他答案 holds each row's other accepted answers, apart by "|".
#include "core/import/sentence_pairs.hpp"

#include <QStringView>

namespace importing {

struct DelimitedOptions {
    // Tried first after a tab when several separators fit the lines alike: the one the file's
    // name suggests.
    QChar preferredSeparator = u'\t';
    // From 1; 0 finds them.
    int englishColumn = 0;
    int chineseColumn = 0;
};

Parsed parseDelimited(QStringView text, const DelimitedOptions& options, const ProgressReport& progress = {});

} // namespace importing
