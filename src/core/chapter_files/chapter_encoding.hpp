#pragma once
// Which encoding a chapter file is written in. A byte-order mark says UTF-8 or UTF-16; without one,
// valid UTF-8 holding a byte beyond ASCII is UTF-8; everything else is GBK, so every GBK chapter
// reads as it always did.
#include "core/text/text.hpp"

#include <QStringConverter>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// The encoding a byte-order mark at the start of `firstBytes` names, and the mark's length.
struct MarkedEncoding {
    QStringConverter::Encoding encoding;
    int markLength;
};
std::optional<MarkedEncoding> markedEncoding(std::string_view firstBytes);

// A chapter file's bytes from `offset` on, read into `into`: how many, 0 at the end, below 0 when
// the file cannot be read.
using ChapterBytes = std::function<std::int64_t(std::int64_t offset, char* into, std::size_t size)>;

// Where the text of a chapter that is not GBK starts, past its mark, and its encoding.
struct UnicodeText {
    QStringConverter::Encoding encoding;
    std::int64_t start;
};
// Nothing for a GBK file. Reads no further than it must: a mark settles it at once, and so does
// the first byte that cannot be UTF-8, so that a GBK chapter costs a few bytes.
std::optional<UnicodeText> unicodeText(const ChapterBytes& bytes);

// A whole file's text as the chapter reader reads it: nothing for a GBK file.
std::optional<Text> unicodeChapterAsGbk(std::string_view file);
