#include "core/files/chapter_encoding.hpp"

#include "core/text/codec.hpp"

#include <algorithm>

std::optional<MarkedEncoding> markedEncoding(std::string_view firstBytes) {
    if (firstBytes.starts_with("\xEF\xBB\xBF")) {
        return MarkedEncoding{QStringConverter::Utf8, 3};
    }
    if (firstBytes.starts_with("\xFF\xFE")) {
        return MarkedEncoding{QStringConverter::Utf16LE, 2};
    }
    if (firstBytes.starts_with("\xFE\xFF")) {
        return MarkedEncoding{QStringConverter::Utf16BE, 2};
    }
    return std::nullopt;
}

bool Utf8Check::feed(std::string_view piece) {
    if (!beyondAscii_) {
        beyondAscii_ = std::any_of(piece.begin(), piece.end(), [](char c) { return (c & 0x80) != 0; });
    }
    // The decoding runs when its result is taken.
    const QString decoded =
        decoder_.decode(QByteArrayView(piece.data(), static_cast<qsizetype>(piece.size())));
    return !decoder_.hasError();
}

Text decodedAsGbk(std::string_view bytes, QStringConverter::Encoding encoding) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return codec::fromUnicode(text);
}

std::optional<Text> unicodeChapterAsGbk(std::string_view file) {
    if (const std::optional<MarkedEncoding> marked = markedEncoding(file)) {
        return decodedAsGbk(file.substr(static_cast<std::size_t>(marked->markLength)), marked->encoding);
    }
    Utf8Check check;
    if (check.feed(file) && check.beyondAscii()) {
        return decodedAsGbk(file, QStringConverter::Utf8);
    }
    return std::nullopt;
}
