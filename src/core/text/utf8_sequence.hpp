#pragma once
// One UTF-8 character at a time, judged as Qt's decoder judges it, so that a chapter converted here
// reads as it did through QString: a well-formed sequence is a character (a noncharacter too); a
// broken one gives up its first byte only, which stands for one U+FFFD.
#include <cstddef>
#include <cstring>

namespace utf8 {

inline constexpr std::size_t longestSequence = 4;

struct Sequence {
    enum class Kind { character, broken, unfinished };
    Kind kind;
    char32_t codePoint = 0;
    std::size_t length = 1;
};

// The sequence at `p`, whose first byte is beyond ASCII, within [p, end). `unfinished`: a lead byte
// whose continuation bytes run into `end` before the character is complete.
inline Sequence sequenceAt(const unsigned char* p, const unsigned char* end) {
    const unsigned lead = p[0];
    // Three bytes hold Chinese and most of the plane: checked first, in one go.
    if ((lead & 0xF0) == 0xE0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
        const char32_t codePoint = ((lead & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        if (codePoint >= 0x800 && (codePoint < 0xD800 || codePoint > 0xDFFF)) {
            return {Sequence::Kind::character, codePoint, 3};
        }
    }
    if (lead < 0xC2 || lead > 0xF4) {
        return {Sequence::Kind::broken};
    }
    const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t codePoint = lead & (0x7F >> length);
    const std::size_t available = static_cast<std::size_t>(end - p);
    for (std::size_t i = 1; i < length && i < available; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return {Sequence::Kind::broken};
        }
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    if (available < length) {
        return {Sequence::Kind::unfinished};
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = codePoint < smallest[length];
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF) {
        return {Sequence::Kind::broken};
    }
    return {Sequence::Kind::character, codePoint, length};
}

// The length of the ASCII run at the start of [p, end), a word at a time.
inline std::size_t asciiRunLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char* q = p;
    for (; end - q >= 8; q += 8) {
        unsigned long long word = 0;
        std::memcpy(&word, q, 8);
        if ((word & 0x8080808080808080ULL) != 0) {
            break;
        }
    }
    while (q < end && *q < 0x80) {
        ++q;
    }
    return static_cast<std::size_t>(q - p);
}

} // namespace utf8
