#pragma once
// What holds for any input an import parser is given: places inside the input, and a chapter
// whose lines are each one line of text that reads back as the pair it came from.
#include "core/import/readers/input_decoding.hpp"
#include "core/import/readers/sentence_text.hpp"
#include "core/import/writing/chapter_preparation.hpp"
#include "core/text/codec.hpp"
#include "require.hpp"

#include <algorithm>
#include <cstdlib>
#include <variant>

namespace importcheck {

inline int lineCount(const QString& text) {
    return importing::lineNumberAt(text, text.size());
}

// `lines[f]`: the lines of file f.
inline void checkPlace(const importing::SourceLine& source, const std::vector<int>& lines) {
    require(source.file >= 0 && static_cast<std::size_t>(source.file) < lines.size());
    // A cue number on the last line names the time line after it.
    require(source.line >= 1 && source.line <= lines[static_cast<std::size_t>(source.file)] + 1);
}

inline void checkLine(const std::string& line) {
    require(!line.empty());
    for (const char c : line) {
        require(c != '\n' && c != '\r' && c != '\0' && c != '\x1A');
    }
}

inline void checkParsedAndPrepared(const importing::Parsed& parsed, const std::vector<int>& lines) {
    using namespace importing;
    if (parsed.error) {
        checkPlace(parsed.error->source, lines);
        require(!describe(parsed.error->fault, Language::english).isEmpty());
        require(!describe(parsed.error->fault, Language::chinese).isEmpty());
        return;
    }
    for (const SentencePair& pair : parsed.pairs) {
        checkPlace(pair.source, lines);
    }
    for (const Skipped& skipped : parsed.skipped) {
        checkPlace(skipped.source, lines);
    }
    const PreparedChapter chapter = prepareChapter(parsed.pairs);
    // Each pair kept or skipped; an answer left out of ALSO.TXT is named beside its pair kept.
    const auto pairsSkipped =
        std::count_if(chapter.skipped.begin(), chapter.skipped.end(),
                      [](const Skipped& s) { return s.reason != SkipReason::separatorInAlternative; });
    require(chapter.pairs.size() + static_cast<std::size_t>(pairsSkipped) == parsed.pairs.size());
    std::visit(
        [&](const auto& lines) {
            require(lines.answers.size() == chapter.pairs.size() &&
                    lines.prompts.size() == chapter.pairs.size() &&
                    lines.alternatives.size() == chapter.pairs.size());
            for (std::size_t i = 0; i < chapter.pairs.size(); ++i) {
                checkLine(bytesOf(lines.answers[i]));
                checkLine(bytesOf(lines.prompts[i]));
                require(bytesOf(lines.answers[i]).size() <= longestAnswerBytes);
                require(codec::toUnicode(lines.answers[i]) == chapter.pairs[i].english);
                require(codec::toUnicode(lines.prompts[i]) == chapter.pairs[i].chinese);
                require(codec::toUnicode(lines.alternatives[i]) ==
                        chapter.pairs[i].also.join(QStringLiteral(" | ")));
                require(cleanSentence(chapter.pairs[i].english) == chapter.pairs[i].english);
            }
        },
        chapter.lines);
}

// The bytes as the import reads them; false when they are no text (and the lines named are inside
// and in order). Each bad sequence reads as U+FFFD, and nothing of the text is a NUL.
inline bool decoded(const std::string& bytes, QString& text) {
    importing::DecodedInput input = importing::decodeInput(bytes);
    require(!input.text.contains(QChar(u'\0')));
    for (std::size_t i = 0; i < input.badLines.size(); ++i) {
        require(input.badLines[i] >= 1 && input.badLines[i] <= lineCount(input.text) + 1);
        require(i == 0 || input.badLines[i - 1] < input.badLines[i]);
    }
    if (!input.badLines.empty()) {
        return false;
    }
    text = std::move(input.text);
    return true;
}

} // namespace importcheck
