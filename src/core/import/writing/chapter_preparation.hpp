#pragma once
// The pairs a parser found made into a chapter's lines: each side cleaned and trimmed, and a pair
// with an empty side, a repeat of an earlier pair, or an English side longer than the answer box
// takes, skipped. Each pair's other accepted answers are cleaned too, and those equal to the
// sentence or to an earlier one under the answer check left out. The chapter is GBK when every
// line kept can be, else UTF-8.
#include "core/import/sentence_pairs.hpp"
#include "core/import/writing/chapter_text.hpp"

#include <optional>
#include <vector>

namespace importing {

struct PreparedChapter {
    // The pairs kept, cleaned, in the order found.
    std::vector<SentencePair> pairs;
    // Their lines, in the chapter's encoding.
    ChapterLines lines;
    // In the order of the input.
    std::vector<Skipped> skipped;
    // For UTF-8: the first pair kept that GBK cannot hold.
    std::optional<SourceLine> needsUtf8;

    ChapterEncoding encoding() const {
        return std::holds_alternative<FileLines<Text>>(lines) ? ChapterEncoding::gbk : ChapterEncoding::utf8;
    }
};

PreparedChapter prepareChapter(const std::vector<SentencePair>& found, const ProgressReport& progress = {});

// Most pairs have Chinese on their English side and none on their Chinese side: the files or the
// columns were given the other way round.
bool sidesLookSwapped(const std::vector<SentencePair>& pairs);

} // namespace importing
