/*
 * Sorts a chapter into marked Unicode, unmarked UTF-8 or GBK. feed takes the file in order and
 * reads the mark from the first piece. It passes each unmarked piece through one UTF-8 decoder
 * that keeps its state between pieces. asSystemText then decodes the kept bytes that follow the
 * mark.
 */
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

bool UnicodeChapter::feed(std::string_view piece) {
    if (gbk_) {
        return false;
    }
    if (bytes_.empty()) {
        marked_ = markedEncoding(piece);
    }
    if (!marked_) {
        beyondAscii_ =
            beyondAscii_ || std::any_of(piece.begin(), piece.end(), [](char c) { return (c & 0x80) != 0; });
        // The decoding runs when its result is taken.
        const QString checked =
            utf8Check_.decode(QByteArrayView(piece.data(), static_cast<qsizetype>(piece.size())));
        // An invalid sequence means GBK: the kept bytes are dropped, and every later feed returns
        // false at once.
        if (utf8Check_.hasError()) {
            gbk_ = true;
            bytes_.clear();
            return false;
        }
    }
    bytes_.append(piece);
    return true;
}

std::optional<Text> UnicodeChapter::asSystemText() const {
    // An unmarked file of ASCII alone gives nothing, so it is read the same way as GBK.
    if (gbk_ || (!marked_ && !beyondAscii_)) {
        return std::nullopt;
    }
    // Example: a UTF-8 mark of length 3 starts the decoding at byte 3.
    const std::string_view text = std::string_view(bytes_).substr(marked_ ? marked_->markLength : 0);
    QStringDecoder decoder(marked_ ? marked_->encoding : QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless);
    return codec::fromUnicode(
        decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))));
}

std::optional<Text> unicodeChapterAsGbk(std::string_view file) {
    UnicodeChapter chapter;
    chapter.feed(file);
    return chapter.asSystemText();
}
