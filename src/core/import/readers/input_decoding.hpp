#pragma once
// A file of the learner's as text. Each file is read in the one encoding it shows: a UTF-8 byte
// order mark makes it UTF-8, a UTF-16 one UTF-16; else valid UTF-8 with a byte beyond ASCII is
// UTF-8, and anything else GBK, the encoding of the chapters.
#include <QString>
#include <string_view>

namespace importing {

enum class InputEncoding { utf8, utf16, gbk };

struct DecodedInput {
    InputEncoding encoding = InputEncoding::gbk;
    QString text;
    // The first line (from 1) that is not text in that encoding, or 0 when every line is.
    int badLine = 0;
};

DecodedInput decodeInput(std::string_view bytes);

// "UTF-8", "UTF-16" or "GBK".
QString encodingName(InputEncoding encoding);

} // namespace importing
