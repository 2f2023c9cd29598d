#pragma once
// Awkward Unicode bytes for the conversion tests, and what reading them through a QString gives.
#include "core/text/codec.hpp"

#include <QStringDecoder>
#include <random>
#include <string>
#include <string_view>

namespace unicodesamples {

using Encoding = QStringConverter::Encoding;

inline std::string hex(std::string_view bytes) {
    std::string shown;
    for (const char c : bytes) {
        constexpr char digits[] = "0123456789ABCDEF";
        const auto b = static_cast<unsigned char>(c);
        shown += {digits[b >> 4], digits[b & 15], ' '};
    }
    return shown;
}

// Through a QString, as chapters were read before: Qt's decoding, then the codec. A lone surrogate,
// which the codec wrote as byte 26 and so ended the chapter there, is broken text like any other.
inline Text throughQString(Encoding encoding, std::string_view bytes,
                           QStringConverter::Flags flags = QStringConverter::Flag::ConvertInitialBom) {
    QStringDecoder decoder(encoding, flags | QStringConverter::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Qt drops an odd byte that is all there is, and writes U+FFFD for any other: it is broken
    // text either way.
    if (encoding != Encoding::Utf8 && bytes.size() == 1) {
        text = QChar::ReplacementCharacter;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
        }
    }
    return codec::fromUnicode(text);
}

// Bytes a decoder finds awkward: every kind of lead byte, continuation bytes at the edges of the
// ranges that make a sequence overlong, a surrogate or too large, and the line breaks.
inline std::string randomUtf8(std::mt19937& random, std::size_t length) {
    static const unsigned char awkward[] = {'a',  '\r', '\n', 0x1A, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                                            0xBB, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE4, 0xED,
                                            0xEE, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xFF};
    std::string bytes;
    while (bytes.size() < length) {
        if (random() % 3 == 0) {
            const char32_t codePoint = random() % 0x110000;
            bytes += QString::fromUcs4(&codePoint, 1).toStdString();
        } else {
            bytes += static_cast<char>(awkward[random() % sizeof awkward]);
        }
    }
    return bytes;
}

inline std::string randomUtf16(std::mt19937& random, std::size_t length) {
    static const char16_t awkward[] = {u'a',   u'\n',  0x00E9, 0x4F60, 0xD800, 0xDBFF, 0xDC00,
                                       0xDFFF, 0xFEFF, 0xFFFE, 0xFFFD, 0x0A00, 0x1A00};
    std::string bytes;
    while (bytes.size() < length) {
        const char16_t unit = awkward[random() % std::size(awkward)];
        bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    }
    if (!bytes.empty() && random() % 4 == 0) {
        bytes.pop_back();
    }
    return bytes;
}

} // namespace unicodesamples
