#pragma once
// UTF-8 and UTF-16 turned straight into system text: the same bytes as decoding into a QString and
// encoding with codec::fromUnicode, but ASCII is copied as it is and the rest goes through a
// table, in pieces, so that a large file is neither held twice nor sent through the codec.
#include <QStringConverter>
#include <cstddef>
#include <string_view>

struct Converted {
    std::size_t read = 0;
    std::size_t written = 0;
};

// The most bytes of system text `unicodeBytes` bytes can give.
constexpr std::size_t systemTextRoom(std::size_t unicodeBytes) {
    return 4 * unicodeBytes;
}

// Writes the text of `bytes` (UTF-8 or UTF-16, without a mark) at `out`, which has systemTextRoom
// for them. A character the bytes start but do not finish is left unread for the next piece,
// unless `last` says none follows. As in a QString, a broken UTF-8 byte becomes U+FFFD; so do
// a lone UTF-16 surrogate and an odd last byte.
Converted toSystemText(QStringConverter::Encoding encoding, std::string_view bytes, bool last, char* out);
