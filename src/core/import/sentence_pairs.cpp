/*
 * Turns each reason a pair was skipped into the short phrase a summary line puts after "skipped
 * ... because of"; each text names what the learner would find in the file, such as columns, cues,
 * line numbers or an "also" field.
 */
#include "core/import/sentence_pairs.hpp"

namespace importing {

QString reasonText(SkipReason reason) {
    switch (reason) {
    case SkipReason::tooFewColumns:
        return QStringLiteral("too few columns");
    case SkipReason::notAPair:
        return QStringLiteral("not an object with \"english\" and \"chinese\" texts");
    case SkipReason::columnNames:
        return QStringLiteral("column names, not sentences");
    case SkipReason::oneLanguage:
        return QStringLiteral("a cue without both an English and a Chinese line");
    case SkipReason::noOverlap:
        return QStringLiteral("no cue of the other file at the same time");
    case SkipReason::noPartnerLine:
        return QStringLiteral("no line at the same number in the other file");
    case SkipReason::emptySide:
        return QStringLiteral("an empty side");
    case SkipReason::tooLong:
        return QStringLiteral("English longer than the answer box takes");
    case SkipReason::duplicate:
        return QStringLiteral("a duplicate of an earlier pair");
    case SkipReason::badAlternatives:
        return QStringLiteral("an \"also\" that is neither a text nor a list of texts");
    case SkipReason::separatorInAlternative:
        return QStringLiteral("another accepted answer holding \" | \"");
    }
    // Reached only for a value outside the listed reasons, such as one made by casting an integer;
    // an empty text is returned then.
    return {};
}

} // namespace importing
