#pragma once
// A chapter line as bytes: GBK as the trainer reads its chapters, or UTF-8 for a chapter that
// holds characters GBK has no room for.
#include "core/text/text.hpp"

#include <QString>
#include <cstddef>
#include <optional>

namespace importing {

enum class ChapterEncoding { gbk, utf8 };

// The answer box takes any length; a sentence is kept to the longest line the trainer keeps
// elsewhere (a settings value), in the chapter's own bytes.
inline constexpr std::size_t longestAnswerBytes = 10239;

// The line in GBK, when the trainer reads those bytes back as the very same line: not when a
// character is missing from GBK, nor for the euro sign, which GBK writes as the single byte 0x80
// and the trainer takes for the first of two.
std::optional<Text> gbkLine(const QString& line);
Text utf8Line(const QString& line);

// The bytes of a chapter file: the lines each ending with CR LF; UTF-8 starts with a byte order mark.
Text chapterFileBytes(const std::vector<Text>& lines, ChapterEncoding encoding);

} // namespace importing
