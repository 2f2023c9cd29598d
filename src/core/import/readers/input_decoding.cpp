#include "core/import/readers/input_decoding.hpp"

#include "core/chapter_files/chapter_encoding.hpp"
#include "core/text/codec.hpp"

#include <QStringDecoder>
#include <algorithm>
#include <iterator>

namespace importing {

namespace {

QString decodeUtf8(std::string_view bytes, bool* failed) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    *failed = decoder.hasError();
    return text;
}

// The line breaks splitLines knows: CR LF, LF or a lone CR.
bool endsLine(QStringView text, qsizetype i) {
    return text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'));
}

// Puts U+FFFD in place of each character `bad` picks; returns the lines that held one.
template <typename Bad> std::vector<int> replaceBad(QString& text, Bad bad) {
    std::vector<int> lines;
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (bad(QStringView(text), i)) {
            text[i] = QChar::ReplacementCharacter;
            if (lines.empty() || lines.back() != line) {
                lines.push_back(line);
            }
        }
        if (endsLine(text, i)) {
            ++line;
        }
    }
    return lines;
}

std::vector<int> merged(const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<int> both;
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both;
}

// The decoder already reads each broken sequence as U+FFFD, which is also a character of its own;
// a line break is a byte of its own in UTF-8, never part of another character, so the lines that
// do not decode are found line by line, with the breaks splitLines knows.
std::vector<int> undecodableUtf8Lines(std::string_view bytes) {
    std::vector<int> lines;
    int line = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r') {
            continue;
        }
        bool failed = false;
        decodeUtf8(bytes.substr(start, i - start), &failed);
        if (failed) {
            lines.push_back(line);
        }
        if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
        ++line;
    }
    return lines;
}

DecodedInput fromUtf8(std::string_view bytes) {
    DecodedInput input{InputEncoding::utf8, {}, {}};
    bool failed = false;
    input.text = decodeUtf8(bytes, &failed);
    if (failed) {
        input.badLines = undecodableUtf8Lines(bytes);
    }
    return input;
}

// GBK has no character that decodes to U+FFFD: one in the text is a byte sequence GBK lacks.
DecodedInput fromGbk(std::string_view bytes) {
    DecodedInput input{InputEncoding::gbk, codec::toUnicode(bytes), {}};
    if (input.text.contains(QChar::ReplacementCharacter)) {
        input.badLines = replaceBad(
            input.text, [](QStringView t, qsizetype i) { return t[i] == QChar::ReplacementCharacter; });
    }
    return input;
}

DecodedInput fromUtf16(std::string_view bytes, bool bigEndian) {
    DecodedInput input{InputEncoding::utf16, {}, {}};
    QStringDecoder decoder(bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                           QStringDecoder::Flag::Stateless);
    input.text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The decoder keeps a lone surrogate as it is, and reads an odd last byte as U+FFFD; neither
    // is a character of the file.
    const bool oddLastByte = bytes.size() % 2 != 0;
    input.badLines = replaceBad(input.text, [oddLastByte](QStringView t, qsizetype i) {
        if (i + 1 == t.size() && oddLastByte) {
            return true;
        }
        if (t[i].isHighSurrogate()) {
            return i + 1 >= t.size() || !t[i + 1].isLowSurrogate();
        }
        return t[i].isLowSurrogate() && (i == 0 || !t[i - 1].isHighSurrogate());
    });
    return input;
}

bool hasNonAscii(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

DecodedInput decodeInput(std::string_view bytes) {
    DecodedInput input;
    // The marks as a chapter file's.
    if (const std::optional<MarkedEncoding> marked = markedEncoding(bytes)) {
        const std::string_view text = bytes.substr(static_cast<std::size_t>(marked->markLength));
        input = marked->encoding == QStringConverter::Utf8
                    ? fromUtf8(text)
                    : fromUtf16(text, marked->encoding == QStringConverter::Utf16BE);
    } else if (hasNonAscii(bytes)) {
        bool failed = false;
        input = DecodedInput{InputEncoding::utf8, decodeUtf8(bytes, &failed), {}};
        if (failed) {
            input = fromGbk(bytes);
        }
    } else {
        input = DecodedInput{
            InputEncoding::gbk, QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())), {}};
    }
    // A NUL is no character of a text file (UTF-16 read without its mark shows them).
    if (input.text.contains(QChar(u'\0'))) {
        input.badLines = merged(
            input.badLines, replaceBad(input.text, [](QStringView t, qsizetype i) { return t[i] == u'\0'; }));
    }
    return input;
}

QString encodingName(InputEncoding encoding) {
    switch (encoding) {
    case InputEncoding::utf8:
        return QStringLiteral("UTF-8");
    case InputEncoding::utf16:
        return QStringLiteral("UTF-16");
    case InputEncoding::gbk:
        return QStringLiteral("GBK");
    }
    return {};
}

} // namespace importing
