#pragma once
// One UTF-8 character at a time, judged as Qt's decoder judges it, so that a chapter converted here
// reads as it did through QString: a well-formed sequence is a character (a noncharacter too); a
// broken one gives up its first byte only, which stands for one U+FFFD.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace utf8 {

inline constexpr std::size_t longestSequence = 4;

struct Sequence {
    enum class Kind { character, broken, unfinished };
    Kind kind;
    char32_t codePoint = 0;
    std::size_t length = 1;
};

// The character of three bytes at `p`, or 0 when there is none or its lead is E0 or ED, which may
// start an overlong form or a surrogate and so are left to the full check: the common case of
// Chinese text, decided in a few operations.
inline char32_t threeByteCharacterAt(const unsigned char* p, const unsigned char* end) {
    if (end - p < 3) {
        return 0;
    }
    const unsigned lead = p[0] ^ 0xE0u;
    const unsigned second = p[1] ^ 0x80u;
    const unsigned third = p[2] ^ 0x80u;
    if ((lead | ((second | third) >> 2)) >= 0x10 || ((1u << lead) & 0x2001) != 0) {
        return 0;
    }
    return (lead << 12) | (second << 6) | third;
}

// Whether the six bytes at `p` are two three-byte characters, neither of them overlong nor a
// surrogate: Chinese checked two characters at a time, without decoding them. A lead byte E0 or
// ED, which may start either, is left to the full check.
inline bool twoThreeByteCharactersAt(const unsigned char* p) {
    const unsigned leads = (p[0] ^ 0xE0u) | (p[3] ^ 0xE0u);
    // The same mask on both bytes of each pair, so the byte order of the loads does not matter.
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    std::memcpy(&first, p + 1, 2);
    std::memcpy(&second, p + 4, 2);
    const unsigned continuations = (first ^ 0x8080u) | (second ^ 0x8080u);
    // Bits 0 and 13: the leads E0 and ED.
    const bool doubtful = (((1u << (p[0] & 15)) | (1u << (p[3] & 15))) & 0x2001) != 0;
    return (leads & 0xF0) == 0 && (continuations & 0xC0C0) == 0 && !doubtful;
}

// The sequence at `p`, whose first byte is beyond ASCII, within [p, end). `unfinished`: a lead byte
// whose continuation bytes run into `end` before the character is complete.
inline Sequence sequenceAt(const unsigned char* p, const unsigned char* end) {
    const unsigned lead = p[0];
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

inline std::uint64_t wordAt(const unsigned char* p) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

inline bool isAscii(std::uint64_t word) {
    return (word & 0x8080808080808080ULL) == 0;
}

// The length of the ASCII run at the start of [p, end), a word at a time.
inline std::size_t asciiRunLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char* q = p;
    while (end - q >= 8 && isAscii(wordAt(q))) {
        q += 8;
    }
    while (q < end && *q < 0x80) {
        ++q;
    }
    return static_cast<std::size_t>(q - p);
}

} // namespace utf8
