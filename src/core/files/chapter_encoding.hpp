#pragma once
// Which encoding a chapter file is written in, and its text in the system's encoding when it is
// not GBK. A byte-order mark says UTF-8 or UTF-16; without one, valid UTF-8 holding a byte beyond
// ASCII is UTF-8; everything else is GBK, so every GBK chapter reads as it always did.
#include "core/text/text.hpp"

#include <QStringDecoder>
#include <optional>
#include <string>
#include <string_view>

// The encoding a byte-order mark at the start of `firstBytes` names, and the mark's length.
struct MarkedEncoding {
    QStringConverter::Encoding encoding;
    int markLength;
};
std::optional<MarkedEncoding> markedEncoding(std::string_view firstBytes);

// Fed a file from its start, piece by piece; it tells as soon as the file is GBK, so that a GBK
// chapter costs a few bytes, and keeps what it was fed otherwise, so that no file is read twice.
class UnicodeChapter {
public:
    // False once the file is known to be GBK: nothing more need be fed.
    bool feed(std::string_view piece);
    // The text of everything fed, without its mark; nothing for a GBK file.
    std::optional<Text> asSystemText() const;

private:
    std::string bytes_;
    std::optional<MarkedEncoding> marked_;
    QStringDecoder utf8Check_{QStringConverter::Utf8};
    bool beyondAscii_ = false;
    bool gbk_ = false;
};

// A whole file's text as the chapter reader reads it: nothing for a GBK file.
std::optional<Text> unicodeChapterAsGbk(std::string_view file);
