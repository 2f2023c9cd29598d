/*
 * Turns the import's skipped and replaced lines into messages on stderr and a one-line summary.
 * Skipped lines are grouped by reason in a std::map, so groups appear in the order of the reasons,
 * each keeping the input order. Unless all lines are asked for, each group and the replaced lines
 * show at most ten lines, followed by a count of the rest.
 */
#include "import_report.hpp"

#include <cstdio>
#include <map>

namespace import_tool {

namespace {

constexpr int listedPerReason = 10;

std::map<importing::SkipReason, std::vector<const importing::Skipped*>>
byReason(const std::vector<importing::Skipped>& skipped) {
    // The groups point into skipped, so they are valid only while that vector is unchanged, which
    // holds for the callers here.
    std::map<importing::SkipReason, std::vector<const importing::Skipped*>> groups;
    for (const importing::Skipped& s : skipped) {
        groups[s.reason].push_back(&s);
    }
    return groups;
}

} // namespace

std::string placeOf(const importing::SourceLine& source, const FileNames& files) {
    const std::size_t file = static_cast<std::size_t>(source.file);
    // An index past the names shows as "?"; a negative one becomes huge in the cast and also gives
    // "?".
    const std::string name = file < files.size() ? files[file] : std::string("?");
    return name + ", line " + std::to_string(source.line);
}

std::string shortened(const QString& text, qsizetype characters) {
    if (text.size() <= characters) {
        return text.toStdString();
    }
    // Lengths are in UTF-16 units: 20 cut to 10 keeps 7 units plus "..."; when unit 6 is a high
    // surrogate the cut moves to 6, so a pair is never split.
    qsizetype cut = characters - 3;
    if (text[cut - 1].isHighSurrogate()) {
        --cut;
    }
    return (text.first(cut) + QStringLiteral("...")).toStdString();
}

void listSkipped(const std::vector<importing::Skipped>& skipped, const FileNames& files, bool all) {
    for (const auto& [reason, lines] : byReason(skipped)) {
        const std::string why = importing::reasonText(reason).toStdString();
        // With 25 lines for one reason, 10 are printed, then "... and 15 more".
        const std::size_t shown = all ? lines.size() : std::min<std::size_t>(lines.size(), listedPerReason);
        for (std::size_t i = 0; i < shown; ++i) {
            const std::string repeats =
                lines[i]->repeats ? " (as on line " + std::to_string(lines[i]->repeats->line) + ")" : "";
            std::fprintf(stderr, "venlorin-import: %s: skipped for %s: %s%s\n",
                         placeOf(lines[i]->source, files).c_str(), why.c_str(),
                         shortened(lines[i]->text).c_str(), repeats.c_str());
        }
        if (shown < lines.size()) {
            std::fprintf(stderr,
                         "venlorin-import: ... and %zu more skipped for %s (--list-skipped names them all)\n",
                         lines.size() - shown, why.c_str());
        }
    }
}

void listReplaced(const std::vector<importing::SourceLine>& lines, const FileNames& files, bool all) {
    const std::size_t shown = all ? lines.size() : std::min<std::size_t>(lines.size(), listedPerReason);
    for (std::size_t i = 0; i < shown; ++i) {
        std::fprintf(stderr, "venlorin-import: note: %s: bytes that are no text read as U+FFFD (�)\n",
                     placeOf(lines[i], files).c_str());
    }
    if (shown < lines.size()) {
        std::fprintf(
            stderr,
            "venlorin-import: note: ... and %zu more lines read with U+FFFD (--list-skipped names them "
            "all)\n",
            lines.size() - shown);
    }
}

std::string skippedSummary(const std::vector<importing::Skipped>& skipped) {
    if (skipped.empty()) {
        return "Nothing skipped.";
    }
    // Gives, say, "Skipped 3: 2 for A, 1 for B.", with reasons in map order.
    std::string summary = "Skipped " + std::to_string(skipped.size()) + ":";
    bool first = true;
    for (const auto& [reason, lines] : byReason(skipped)) {
        summary += (first ? " " : ", ") + std::to_string(lines.size()) + " for " +
                   importing::reasonText(reason).toStdString();
        first = false;
    }
    return summary + ".";
}

} // namespace import_tool
