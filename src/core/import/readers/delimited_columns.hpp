#pragma once
// Which columns of a delimited file hold the English and the Chinese: by their names, or else by
// what they hold (the Chinese column is the one with Han characters).
#include "core/import/import_fault.hpp"
#include "core/import/readers/delimited_records.hpp"

#include <QString>
#include <optional>
#include <set>
#include <vector>

namespace importing {

struct ColumnChoice {
    // From 0.
    int english = -1;
    int chinese = -1;
};

// The columns named like english/en/英文/answer and chinese/zh/中文/prompt (letter case aside),
// when there are both.
std::optional<ColumnChoice> columnsByName(const std::vector<QString>& names);

// From 0: the column named also/alternatives/其他答案 (letter case aside), which holds each
// row's other accepted answers.
std::optional<int> alternativesColumnByName(const std::vector<QString>& names);

struct ColumnGuess {
    std::optional<ColumnChoice> columns;
    // Without columns: why there are none, for the learner.
    Fault problem;
    // The first record holds the columns' names rather than sentences.
    bool firstIsNames = false;
};

// The columns from the records' content, apart from those in `ignored` (the file's own tags or
// deck columns, say).
ColumnGuess columnsByContent(const std::vector<DelimitedRecords::Record>& records,
                             const std::set<int>& ignored);

} // namespace importing
