/*
 * Pairs the English and Chinese files line by line. Both are split into lines with trailing blank
 * lines dropped. Lines at the same index, up to the shorter length, become pairs, and the
 * non-blank lines beyond that in the longer file are skipped with their file and line number.
 */
#include "core/import/readers/line_pairs.hpp"

#include "core/import/readers/sentence_text.hpp"

namespace importing {

namespace {

bool isBlank(QStringView line) {
    return line.trimmed().isEmpty();
}

// Blank lines at a file's end are no lines the other file must match.
std::vector<QStringView> linesOf(QStringView text) {
    std::vector<QStringView> lines = splitLines(text);
    while (!lines.empty() && isBlank(lines.back())) {
        lines.pop_back();
    }
    return lines;
}

} // namespace

Parsed parseLinePairs(QStringView english, QStringView chinese, const ProgressReport& progress) {
    Parsed parsed;
    const std::vector<QStringView> englishLines = linesOf(english);
    const std::vector<QStringView> chineseLines = linesOf(chinese);
    const std::size_t common = std::min(englishLines.size(), chineseLines.size());
    for (std::size_t i = 0; i < common; ++i) {
        // A line is paired when either side has text, so a line blank on one side still pairs. The
        // line number stays the index plus one even after lines are passed over.
        if (!isBlank(englishLines[i]) || !isBlank(chineseLines[i])) {
            parsed.pairs.push_back(
                {englishLines[i].toString(), chineseLines[i].toString(), {0, static_cast<int>(i) + 1}});
        }
        if (progress && i % 8192 == 8191) {
            progress(static_cast<double>(i) / static_cast<double>(common));
        }
    }
    const bool englishLonger = englishLines.size() > common;
    // When both files have the same length, longer is the Chinese list and the loop below does
    // nothing.
    const std::vector<QStringView>& longer = englishLonger ? englishLines : chineseLines;
    for (std::size_t i = common; i < longer.size(); ++i) {
        if (!isBlank(longer[i])) {
            parsed.skipped.push_back({{englishLonger ? 0 : 1, static_cast<int>(i) + 1},
                                      SkipReason::noPartnerLine,
                                      longer[i].toString()});
        }
    }
    if (progress) {
        progress(1.0);
    }
    return parsed;
}

} // namespace importing
