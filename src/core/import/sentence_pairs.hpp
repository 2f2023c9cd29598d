#pragma once
// What a parser of the learner's own sentences finds: the pairs, the lines it passed over and
// why, or the place where the input stops making sense.
#include "core/import/import_fault.hpp"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace importing {

// A place in the input: file 0 is the only or the English file, file 1 the Chinese one.
struct SourceLine {
    int file = 0;
    int line = 0; // from 1
};

struct SentencePair {
    QString english;
    QString chinese;
    SourceLine source;
    // Other English answers accepted for it, as the file gives them: only a table's column of them
    // or a JSON "also" field has any.
    QStringList also{};
};

enum class SkipReason {
    tooFewColumns,
    notAPair,
    columnNames,
    oneLanguage,
    noOverlap,
    noPartnerLine,
    emptySide,
    tooLong,
    duplicate,
    // A JSON "also" field that is neither a text nor a list of texts.
    badAlternatives,
    // Not the pair but one of its other answers: holding " | ", it would read back as two.
    separatorInAlternative,
};

// How a reason reads after "skipped ... because of", short enough for a summary line.
QString reasonText(SkipReason reason);

struct Skipped {
    Skipped(SourceLine source, SkipReason reason, QString text,
            std::optional<SourceLine> repeats = std::nullopt)
        : source(source), reason(reason), text(std::move(text)), repeats(repeats) {}

    SourceLine source;
    SkipReason reason = SkipReason::notAPair;
    // What was there, for the learner to find it.
    QString text;
    // For a duplicate: where the pair it repeats is.
    std::optional<SourceLine> repeats;
};

struct ParseError {
    enum class Kind {
        // The input breaks its format's rules.
        malformed,
        // The input is well formed but its layout says nothing about the two languages.
        unknownLayout,
    };
    Kind kind = Kind::malformed;
    SourceLine source;
    Fault fault;
};

struct Parsed {
    std::vector<SentencePair> pairs;
    std::vector<Skipped> skipped;
    std::optional<ParseError> error;
};

// Told now and then how far a long piece of work has got, from 0 to 1.
using ProgressReport = std::function<void(double)>;

} // namespace importing
