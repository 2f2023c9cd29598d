#pragma once
// A file of the learner's as text. Each file is read in the one encoding it shows: a UTF-8 byte
// order mark makes it UTF-8, a UTF-16 one UTF-16; else valid UTF-8 with a byte beyond ASCII is
// UTF-8, and anything else GBK, the encoding of the chapters.
#include <QString>
#include <string_view>
#include <vector>

namespace importing {

enum class InputEncoding { utf8, utf16, gbk };

struct DecodedInput {
    InputEncoding encoding = InputEncoding::gbk;
    // Each byte sequence that is no text in that encoding, and each NUL, reads as U+FFFD.
    QString text;
    // The lines (from 1, in order) holding such bytes; none when the file is all text.
    std::vector<int> badLines;
};

DecodedInput decodeInput(std::string_view bytes);

// "UTF-8", "UTF-16" or "GBK".
QString encodingName(InputEncoding encoding);

} // namespace importing
