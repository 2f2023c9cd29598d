#pragma once
// ECDICT's CSV read into the glossary's entries: its columns found by their names, its escaped line
// breaks made lines, and only the words with a Chinese translation kept.
#include "core/glossary/glossary_entry.hpp"

#include <QStringView>
#include <functional>
#include <optional>

struct EcdictReading {
    // Entries kept, and rows left out for having no translation.
    long long kept = 0;
    long long untranslated = 0;
    // Why the text is not ECDICT's CSV ("" when it is): a missing column, a quote never closed.
    QString problem;
};

// Hands each entry with a translation to `keep`, in the file's order, until it returns false.
// `progress` gets the share read now and then.
EcdictReading readEcdict(QStringView csv, const std::function<bool(const GlossaryEntry&)>& keep,
                         const std::function<void(double)>& progress = {});
