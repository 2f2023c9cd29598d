#include "core/import/readers/input_decoding.hpp"

#include "core/chapter_files/chapter_encoding.hpp"
#include "core/import/readers/sentence_text.hpp"
#include "core/text/codec.hpp"

#include <QStringDecoder>
#include <algorithm>

namespace importing {

namespace {

QString decodeUtf8(std::string_view bytes, bool* failed) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    *failed = decoder.hasError();
    return text;
}

// A line break is a byte of its own in UTF-8, never part of another character, so the line that
// does not decode is found line by line, with the breaks splitLines knows.
template <typename Decodes> int firstUndecodableLine(std::string_view bytes, Decodes decodes) {
    int line = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r') {
            continue;
        }
        if (!decodes(bytes.substr(start, i - start))) {
            return line;
        }
        if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
        ++line;
    }
    return 0;
}

DecodedInput fromUtf8(std::string_view bytes) {
    DecodedInput input{InputEncoding::utf8, {}, 0};
    bool failed = false;
    input.text = decodeUtf8(bytes, &failed);
    if (failed) {
        input.badLine = firstUndecodableLine(bytes, [](std::string_view line) {
            bool lineFailed = false;
            decodeUtf8(line, &lineFailed);
            return !lineFailed;
        });
    }
    return input;
}

// GBK has no character that decodes to U+FFFD: one in the text is a byte sequence GBK lacks.
DecodedInput fromGbk(std::string_view bytes) {
    DecodedInput input{InputEncoding::gbk, codec::toUnicode(bytes), 0};
    if (const qsizetype bad = input.text.indexOf(QChar::ReplacementCharacter); bad >= 0) {
        input.badLine = lineNumberAt(input.text, bad);
    } else if (input.text.isEmpty() && !bytes.empty()) {
        input.badLine = 1;
    }
    return input;
}

DecodedInput fromUtf16(std::string_view bytes, bool bigEndian) {
    DecodedInput input{InputEncoding::utf16, {}, 0};
    QStringDecoder decoder(bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                           QStringDecoder::Flag::Stateless);
    input.text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The decoder keeps a lone surrogate as it is; it is no character all the same.
    const QString& t = input.text;
    for (qsizetype i = 0; i < t.size() && input.badLine == 0; ++i) {
        if (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            ++i;
        } else if (t[i].isSurrogate() || t[i] == QChar::ReplacementCharacter) {
            input.badLine = lineNumberAt(t, i);
        }
    }
    if (input.badLine == 0 && (bytes.size() % 2 != 0 || decoder.hasError())) {
        input.badLine = lineNumberAt(t, t.size());
    }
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
        input = fromUtf8(bytes);
        if (input.badLine != 0) {
            input = fromGbk(bytes);
        }
    } else {
        input = DecodedInput{InputEncoding::gbk,
                             QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())), 0};
    }
    // A NUL is no character of a text file (UTF-16 read without its mark shows them).
    if (const qsizetype nul = input.text.indexOf(QChar(u'\0')); nul >= 0) {
        const int line = lineNumberAt(input.text, nul);
        input.badLine = input.badLine == 0 ? line : std::min(input.badLine, line);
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
