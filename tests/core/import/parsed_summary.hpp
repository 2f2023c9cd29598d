/*
 * Turns what a parser returned into short strings, so a table of cases can check pairs, skipped
 * lines and errors with one string comparison each. place() writes a source line as its number,
 * prefixed by the file number and a colon when that file is not 0, and the other helpers tag each
 * entry with it. Entries are joined by "; ", and an empty list gives "", which the tables write
 * when nothing is expected.
 */
#pragma once
// What a parser found, as short texts to compare with a table's expectations.
#include "core/import/sentence_pairs.hpp"

#include <string>

inline std::string reasonName(importing::SkipReason reason) {
    using R = importing::SkipReason;
    switch (reason) {
    case R::tooFewColumns:
        return "columns";
    case R::notAPair:
        return "notAPair";
    case R::columnNames:
        return "names";
    case R::oneLanguage:
        return "oneLanguage";
    case R::noOverlap:
        return "noOverlap";
    case R::noPartnerLine:
        return "noPartner";
    case R::emptySide:
        return "empty";
    case R::tooLong:
        return "tooLong";
    case R::duplicate:
        return "duplicate";
    case R::badAlternatives:
        return "badAlso";
    case R::separatorInAlternative:
        return "separatorInAlso";
    }
    // Reached for any value the switch does not list, such as one made by a cast.
    return "?";
}

inline std::string place(const importing::SourceLine& source) {
    return (source.file == 0 ? "" : std::to_string(source.file) + ":") + std::to_string(source.line);
}

// "english=chinese@line" for each pair, apart by "; "; its other answers follow in brackets,
// "[a/b]".
inline std::string pairsOf(const std::vector<importing::SentencePair>& pairs) {
    std::string out;
    for (const auto& pair : pairs) {
        out += (out.empty() ? "" : "; ") + pair.english.toStdString() + "=" + pair.chinese.toStdString() +
               "@" + place(pair.source);
        if (!pair.also.isEmpty()) {
            out += "[" + pair.also.join(u'/').toStdString() + "]";
        }
    }
    return out;
}

// "reason@line" for each skipped line.
inline std::string skippedOf(const std::vector<importing::Skipped>& skipped) {
    std::string out;
    for (const auto& s : skipped) {
        out += (out.empty() ? "" : "; ") + reasonName(s.reason) + "@" + place(s.source);
    }
    return out;
}

// "malformed@line" or "layout@line"; "" without an error.
inline std::string errorOf(const importing::Parsed& parsed) {
    if (!parsed.error) {
        return "";
    }
    // Any kind other than malformed reads as layout.
    return (parsed.error->kind == importing::ParseError::Kind::malformed ? "malformed@" : "layout@") +
           place(parsed.error->source);
}
