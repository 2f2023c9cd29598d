#pragma once
// Sentence pairs from subtitles: one bilingual SRT file whose cues each hold an English and a
// Chinese line (in either order), or an English and a Chinese SRT file whose cues are paired by
// the time they share.
#include "core/import/sentence_pairs.hpp"

#include <QStringView>

namespace importing {

Parsed parseBilingualSrt(QStringView text, const ProgressReport& progress = {});
// Pairs come in the English file's order; SourceLine::file 0 is the English file, 1 the Chinese.
Parsed parseSrtPair(QStringView english, QStringView chinese, const ProgressReport& progress = {});

} // namespace importing
