#pragma once
// Unicode code points written as the system's GB18030 bytes, the same bytes codec::fromUnicode
// writes, without a trip through QString: a large chapter converts in a fraction of the time.
#include <array>
#include <cstddef>
#include <cstdint>

namespace gb18030 {

inline constexpr std::size_t longestCharacter = 4;

// The codec's bytes for each code point of the Basic Multilingual Plane, first byte lowest; a
// surrogate, which is no character, holds those of U+FFFD.
using BmpTable = std::array<std::uint32_t, 0x10000>;
const BmpTable& bmpTable();

// Writes `codePoint` (a Unicode scalar value) at `out`, which has room for longestCharacter bytes
// whatever its length; returns the end of what it wrote.
inline char* write(const BmpTable& table, char32_t codePoint, char* out) {
    if (codePoint < 0x10000) {
        const std::uint32_t bytes = table[codePoint];
        for (std::size_t i = 0; i < longestCharacter; ++i) {
            out[i] = static_cast<char>(bytes >> (8 * i));
        }
        // The bytes a character leaves unused are 0, and none it uses is.
        return out + 1 + (bytes > 0xFF) + 2 * (bytes > 0xFFFF);
    }
    // Beyond the BMP, GB18030 counts four-byte codes on from 90 30 81 30 in code point order.
    std::uint32_t index = codePoint - 0x10000;
    out[3] = static_cast<char>(0x30 + index % 10);
    index /= 10;
    out[2] = static_cast<char>(0x81 + index % 126);
    index /= 126;
    out[1] = static_cast<char>(0x30 + index % 10);
    out[0] = static_cast<char>(0x90 + index / 10);
    return out + 4;
}

} // namespace gb18030
