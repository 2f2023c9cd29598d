#pragma once
// Which encoding a chapter file is written in, and its text as GBK when it is not GBK. A byte-order
// mark says UTF-8 or UTF-16; without one, valid UTF-8 holding a byte beyond ASCII is UTF-8;
// everything else is GBK, so every GBK chapter reads as it always did.
#include "core/text/text.hpp"

#include <QStringDecoder>
#include <optional>
#include <string_view>

// The encoding a byte-order mark at the start of `firstBytes` names, and the mark's length.
struct MarkedEncoding {
    QStringConverter::Encoding encoding;
    int markLength;
};
std::optional<MarkedEncoding> markedEncoding(std::string_view firstBytes);

// Fed a file piece by piece: still valid UTF-8, and whether a byte beyond ASCII came.
class Utf8Check {
public:
    // False from the first piece that is not valid UTF-8 on.
    bool feed(std::string_view piece);
    bool beyondAscii() const { return beyondAscii_; }

private:
    QStringDecoder decoder_{QStringConverter::Utf8};
    bool beyondAscii_ = false;
};

// `bytes` (without the mark) as GBK; characters GBK cannot hold become "?".
Text decodedAsGbk(std::string_view bytes, QStringConverter::Encoding encoding);

// A whole file's text as the chapter reader reads it: nothing for a GBK file.
std::optional<Text> unicodeChapterAsGbk(std::string_view file);
