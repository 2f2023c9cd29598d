#pragma once
// A pair's other accepted answers made ready for its line of ALSO.TXT: cleaned as sentences are,
// and without those the answer check takes for the sentence or for an answer before them.
#include "core/chapter_files/chapter_paths.hpp"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace importing {

// Between the answers on a line of ALSO.TXT.
inline const QString alternativesSeparatorText =
    QString::fromLatin1(alternativesSeparator.data(), static_cast<qsizetype>(alternativesSeparator.size()));

struct CleanAlternatives {
    QStringList kept;
    // Those the trainer would read back as more than one answer.
    QStringList unwritable;
};

CleanAlternatives cleanAlternatives(const QStringList& found, const QString& english);

} // namespace importing
