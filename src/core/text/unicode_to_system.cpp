/*
 * Converts UTF-8 or UTF-16 bytes straight to the system's GB18030 bytes through gb18030::bmpTable,
 * for input that may arrive in pieces. Each call returns how many input bytes it read, then how
 * many bytes it wrote. When `last` is false, a sequence cut off at the end is left unread, so the
 * caller passes it again with the next piece. When `last` is true, that sequence is written as
 * U+FFFD, and invalid sequences are written as U+FFFD as well.
 */
#include "core/text/unicode_to_system.hpp"

#include "core/text/gb18030.hpp"
#include "core/text/utf8_sequence.hpp"

#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

Converted fromUtf8(std::string_view bytes, bool last, char* out) {
    const gb18030::BmpTable& table = gb18030::bmpTable();
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const unsigned char* p = begin;
    char* w = out;
    while (p < end) {
        if (*p < 0x80) {
            // ASCII is the same byte in GB18030: copied a word at a time while the run lasts.
            for (; end - p >= 8 && utf8::isAscii(utf8::wordAt(p)); p += 8, w += 8) {
                std::memcpy(w, p, 8);
            }
            for (; p < end && *p < 0x80; ++p, ++w) {
                *w = static_cast<char>(*p);
            }
            continue;
        }
        // Chinese comes in runs of three-byte characters: they take the short way.
        if (const char32_t c = utf8::threeByteCharacterAt(p, end)) {
            w = gb18030::write(table, c, w);
            p += 3;
            continue;
        }
        const utf8::Sequence sequence = utf8::sequenceAt(p, end);
        // Breaking leaves p at the start of the unfinished sequence, so its bytes are not counted
        // as read.
        if (sequence.kind == utf8::Sequence::Kind::unfinished && !last) {
            break;
        }
        const bool character = sequence.kind == utf8::Sequence::Kind::character;
        w = gb18030::write(table, character ? sequence.codePoint : replacementCharacter, w);
        p += sequence.length;
    }
    return {static_cast<std::size_t>(p - begin), static_cast<std::size_t>(w - out)};
}

Converted fromUtf16(std::string_view bytes, bool bigEndian, bool last, char* out) {
    const gb18030::BmpTable& table = gb18030::bmpTable();
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const auto unitAt = [bigEndian](const unsigned char* u) -> char32_t {
        return bigEndian ? (u[0] << 8) | u[1] : u[0] | (u[1] << 8);
    };
    const auto isHigh = [](char32_t u) { return u >= 0xD800 && u <= 0xDBFF; };
    const auto isLow = [](char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
    const unsigned char* p = begin;
    char* w = out;
    // An odd byte left at the end is dealt with after the loop.
    while (end - p >= 2) {
        const char32_t unit = unitAt(p);
        if (unit < 0x80) {
            *w++ = static_cast<char>(unit);
            p += 2;
        } else if (!isHigh(unit)) {
            // The table writes a lone low surrogate as U+FFFD.
            w = gb18030::write(table, unit, w);
            p += 2;
        } else if (end - p >= 4 && isLow(unitAt(p + 2))) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            w = gb18030::write(table, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(p + 2) - 0xDC00), w);
            p += 4;
        } else if (end - p >= 4 || last) {
            w = gb18030::write(table, replacementCharacter, w);
            p += 2;
        } else {
            break;
        }
    }
    // With `last`, an odd byte left over becomes U+FFFD and is counted as read.
    if (last && p < end) {
        w = gb18030::write(table, replacementCharacter, w);
        ++p;
    }
    return {static_cast<std::size_t>(p - begin), static_cast<std::size_t>(w - out)};
}

} // namespace

Converted toSystemText(QStringConverter::Encoding encoding, std::string_view bytes, bool last, char* out) {
    // Both UTF-16 byte orders take the UTF-16 path; every other encoding is read as UTF-8.
    if (encoding == QStringConverter::Utf16LE || encoding == QStringConverter::Utf16BE) {
        return fromUtf16(bytes, encoding == QStringConverter::Utf16BE, last, out);
    }
    return fromUtf8(bytes, last, out);
}
