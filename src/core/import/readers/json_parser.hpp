#pragma once
// Sentence pairs from JSON: a list of objects, each with "english" and "chinese" texts and perhaps
// "also", its other accepted answers (a list of texts, or one); other fields are ignored.
#include "core/import/sentence_pairs.hpp"

#include <QStringView>

namespace importing {

Parsed parseJson(QStringView text, const ProgressReport& progress = {});

} // namespace importing
