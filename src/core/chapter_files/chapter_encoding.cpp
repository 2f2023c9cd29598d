#include "core/chapter_files/chapter_encoding.hpp"

#include "core/text/unicode_to_system.hpp"
#include "core/text/utf8_sequence.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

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

namespace {

constexpr std::size_t pieceSize = 64 * 1024;

struct Utf8Scan {
    std::size_t read = 0;
    bool broken = false;
    bool beyondAscii = false;
};

// How far `bytes` is UTF-8, stopping at a broken sequence or before one that the next piece may
// finish. The last character cut off by the end of the file is no error, as in QStringDecoder.
Utf8Scan scanUtf8(std::string_view bytes, bool last) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const unsigned char* p = begin;
    bool beyondAscii = false;
    bool broken = false;
    while (p < end) {
        if (*p < 0x80) {
            p += utf8::asciiRunLength(p, end);
            continue;
        }
        beyondAscii = true;
        if (end - p >= 6 && utf8::twoThreeByteCharactersAt(p)) {
            p += 6;
            continue;
        }
        if (utf8::threeByteCharacterAt(p, end) != 0) {
            p += 3;
            continue;
        }
        const utf8::Sequence sequence = utf8::sequenceAt(p, end);
        if (sequence.kind != utf8::Sequence::Kind::character) {
            broken = sequence.kind == utf8::Sequence::Kind::broken;
            p = !broken && last ? end : p;
            break;
        }
        p += sequence.length;
    }
    return {static_cast<std::size_t>(p - begin), broken, beyondAscii};
}

// A file without a mark, read from its start: UTF-8 only when valid and beyond ASCII.
bool isUtf8(const ChapterBytes& bytes) {
    std::vector<char> piece(pieceSize + utf8::longestSequence);
    std::size_t carried = 0;
    bool beyondAscii = false;
    for (std::int64_t offset = 0;;) {
        const std::int64_t got = bytes(offset, piece.data() + carried, pieceSize);
        if (got < 0) {
            return false;
        }
        offset += got;
        const std::size_t held = carried + static_cast<std::size_t>(got);
        const Utf8Scan scan = scanUtf8(std::string_view(piece.data(), held), got == 0);
        if (scan.broken) {
            return false;
        }
        beyondAscii = beyondAscii || scan.beyondAscii;
        if (got == 0) {
            return beyondAscii;
        }
        carried = held - scan.read;
        std::memmove(piece.data(), piece.data() + scan.read, carried);
    }
}

} // namespace

std::optional<UnicodeText> unicodeText(const ChapterBytes& bytes) {
    // Room for a mark written twice.
    char first[6];
    const std::int64_t got = bytes(0, first, sizeof first);
    if (got < 0) {
        return std::nullopt;
    }
    const std::string_view firstBytes(first, static_cast<std::size_t>(got));
    if (const std::optional<MarkedEncoding> marked = markedEncoding(firstBytes)) {
        // A second mark right after the first is dropped too, as QStringDecoder drops it: an
        // invisible character would keep line 1 from ever being typed right.
        const auto length = static_cast<std::size_t>(marked->markLength);
        const bool twice = firstBytes.substr(length).starts_with(firstBytes.substr(0, length));
        return UnicodeText{marked->encoding, static_cast<std::int64_t>(twice ? 2 * length : length)};
    }
    if (isUtf8(bytes)) {
        return UnicodeText{QStringConverter::Utf8, 0};
    }
    return std::nullopt;
}

std::optional<Text> unicodeChapterAsGbk(std::string_view file) {
    const std::optional<UnicodeText> unicode =
        unicodeText([file](std::int64_t offset, char* into, std::size_t size) {
            const std::string_view rest =
                file.substr(std::min(static_cast<std::size_t>(offset), file.size()));
            const std::size_t length = std::min(size, rest.size());
            std::memcpy(into, rest.data(), length);
            return static_cast<std::int64_t>(length);
        });
    if (!unicode) {
        return std::nullopt;
    }
    const std::string_view text = file.substr(static_cast<std::size_t>(unicode->start));
    Text converted(systemTextRoom(text.size()), '\0');
    converted.resize(toSystemText(unicode->encoding, text, true, converted.data()).written);
    return converted;
}
