#pragma once
// Sentence pairs from two plain text files, the English and the Chinese, line by line.
#include "core/import/sentence_pairs.hpp"

#include <QStringView>

namespace importing {

// Line i of one file goes with line i of the other; a line blank in both is passed over, and a
// line past the other file's end is skipped. SourceLine::file 0 is the English file.
Parsed parseLinePairs(QStringView english, QStringView chinese, const ProgressReport& progress = {});

} // namespace importing
