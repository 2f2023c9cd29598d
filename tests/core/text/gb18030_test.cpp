/*
 * Compares gb18030::write with codec::fromUnicode for every code point. Each character of the
 * basic plane is compared on its own. All supplementary characters go into one string and are
 * compared four bytes at a time. Surrogates, which have no character, must give the bytes of
 * U+FFFD. written() turns one code point into Text through the plane table.
 */
#include "core/text/codec.hpp"
#include "core/text/gb18030.hpp"

#include <gtest/gtest.h>

namespace {

Text written(char32_t codePoint) {
    // The buffer holds gb18030::longestCharacter bytes. write returns one past the last byte it
    // stored, so end minus bytes is the length.
    char bytes[gb18030::longestCharacter];
    const char* end = gb18030::write(gb18030::bmpTable(), codePoint, bytes);
    return Text(bytes, static_cast<std::size_t>(end - bytes));
}

TEST(Gb18030, EveryCharacterOfThePlaneAsTheCodecWritesIt) {
    for (char32_t c = 0; c < 0x10000; ++c) {
        // A lone surrogate QChar is no character for the codec to compare against; the last test
        // covers these.
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        ASSERT_EQ(written(c), codec::fromUnicode(QString(QChar(static_cast<char16_t>(c)))))
            << std::hex << static_cast<std::uint32_t>(c);
    }
}

TEST(Gb18030, EveryCharacterBeyondThePlaneAsTheCodecWritesIt) {
    QString all;
    Text ours;
    for (char32_t c = 0x10000; c <= 0x10FFFF; ++c) {
        const char32_t units[] = {c};
        all += QString::fromUcs4(units, 1);
        ours += written(c);
    }
    const Text codecs = codec::fromUnicode(all);
    ASSERT_EQ(ours.size(), codecs.size());
    // The first difference, not four megabytes of bytes.
    for (std::size_t i = 0; i < ours.size(); i += 4) {
        ASSERT_EQ(ours.substr(i, 4), codecs.substr(i, 4)) << std::hex << 0x10000 + i / 4;
    }
}

// A surrogate is no character: what stands for one is what stands for broken text.
TEST(Gb18030, SurrogateIsWrittenAsTheReplacementCharacter) {
    const Text replacement = codec::fromUnicode(QString(QChar::ReplacementCharacter));
    for (const char32_t c : {0xD800, 0xDBFF, 0xDC00, 0xDFFF}) {
        EXPECT_EQ(written(c), replacement) << std::hex << static_cast<std::uint32_t>(c);
    }
}

} // namespace
