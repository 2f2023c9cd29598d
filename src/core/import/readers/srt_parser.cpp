/*
 * Builds sentence pairs from subtitles in two ways. parseBilingualSrt reads one file's cues,
 * splits each cue's lines by whether they hold Han characters, and joins each side into one
 * sentence. parseSrtPair reads both files, keeps the cues that have text, hands their time spans
 * to matchByOverlap and pairs the matched cues. Each cue with text that is left unmatched, in
 * either file, is skipped with its file and line.
 */
#include "core/import/readers/srt_parser.hpp"

#include "core/import/readers/cue_matching.hpp"
#include "core/import/readers/sentence_text.hpp"
#include "core/import/readers/srt_cues.hpp"

#include <QStringList>
#include <array>

namespace importing {

namespace {

// Lines of one language shown together are one sentence.
QString joined(const std::vector<QString>& lines) {
    return QStringList(lines.begin(), lines.end()).join(u' ');
}

// The part [from, to] of the work that `progress` follows.
ProgressReport part(const ProgressReport& progress, double from, double to) {
    if (!progress) {
        return {};
    }
    // Maps the sub-task's 0 to 1 onto from to to: 0.5 of the part from 0.45 to 0.9 reports 0.675.
    return [=](double done) { progress(from + (to - from) * done); };
}

} // namespace

Parsed parseBilingualSrt(QStringView text, const ProgressReport& progress) {
    Parsed parsed;
    CueList read = readCues(text, 0, progress);
    if (read.error) {
        parsed.error = read.error;
        return parsed;
    }
    for (const Cue& cue : read.cues) {
        // A cue left with no text once tags are taken out is passed over without being reported as
        // skipped.
        if (cue.lines.empty()) {
            continue;
        }
        std::vector<QString> english;
        std::vector<QString> chinese;
        for (const QString& line : cue.lines) {
            (hasChinese(line) ? chinese : english).push_back(line);
        }
        if (english.empty() || chinese.empty()) {
            parsed.skipped.push_back({{0, cue.line}, SkipReason::oneLanguage, joined(cue.lines)});
            continue;
        }
        parsed.pairs.push_back({joined(english), joined(chinese), {0, cue.line}});
    }
    return parsed;
}

Parsed parseSrtPair(QStringView english, QStringView chinese, const ProgressReport& progress) {
    Parsed parsed;
    // The English file takes progress from 0 to 0.45 and the Chinese from 0.45 to 0.9; the call at
    // the end reports 1.
    std::array<CueList, 2> files{readCues(english, 0, part(progress, 0.0, 0.45)),
                                 readCues(chinese, 1, part(progress, 0.45, 0.9))};
    // spoken and spans share indices, so an index from matchByOverlap picks both a cue and its
    // span.
    std::array<std::vector<const Cue*>, 2> spoken;
    std::array<std::vector<TimeSpan>, 2> spans;
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (files[f].error) {
            parsed.error = files[f].error;
            return parsed;
        }
        for (const Cue& cue : files[f].cues) {
            if (!cue.lines.empty()) {
                spoken[f].push_back(&cue);
                spans[f].push_back({cue.start, cue.end});
            }
        }
    }
    const auto matched = matchByOverlap(spans[0], spans[1]);
    std::array<std::vector<bool>, 2> paired{std::vector<bool>(spoken[0].size()),
                                            std::vector<bool>(spoken[1].size())};
    for (const auto& [e, c] : matched) {
        // Marks both sides so that only the cues left unmarked are reported below; pairs follow
        // the order matchByOverlap returns.
        paired[0][e] = paired[1][c] = true;
        parsed.pairs.push_back(
            {joined(spoken[0][e]->lines), joined(spoken[1][c]->lines), {0, spoken[0][e]->line}});
    }
    for (std::size_t f = 0; f < spoken.size(); ++f) {
        for (std::size_t i = 0; i < spoken[f].size(); ++i) {
            if (!paired[f][i]) {
                parsed.skipped.push_back({{static_cast<int>(f), spoken[f][i]->line},
                                          SkipReason::noOverlap,
                                          joined(spoken[f][i]->lines)});
            }
        }
    }
    if (progress) {
        progress(1.0);
    }
    return parsed;
}

} // namespace importing
