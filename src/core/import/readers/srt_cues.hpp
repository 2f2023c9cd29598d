#pragma once
// The cues of a SubRip (SRT) file: blocks apart by blank lines, each an optional number, a time
// line "00:00:01,000 --> 00:00:03,500" and its text lines, with formatting tags (<i>, <font ...>,
// {\an8}) taken out.
#include "core/import/sentence_pairs.hpp"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace importing {

struct Cue {
    // Milliseconds.
    qint64 start = 0;
    qint64 end = 0;
    // The line the cue starts on (its number, or its time line when it has none).
    int line = 0;
    // Without tags and trimmed; lines left empty by that are gone.
    std::vector<QString> lines;
};

struct CueList {
    std::vector<Cue> cues;
    std::optional<ParseError> error;
};

CueList readCues(QStringView text, int file = 0, const ProgressReport& progress = {});

// The text without SRT formatting tags.
QString withoutTags(QStringView line);

} // namespace importing
