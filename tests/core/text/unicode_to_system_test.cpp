/*
 * Checks toSystemText, which turns UTF-8, UTF-16LE or UTF-16BE bytes into system Text, against
 * throughQString from the support header. It tries every two-byte input, a grid of three-byte
 * UTF-8 sequences, ASCII runs of many lengths and random broken text. inPieces feeds the bytes in
 * several calls and carries what each call left unread into the next. The tests require this to
 * give the same text as one whole call. Both sides pass through hex so that a failure shows bytes.
 */
#include "core/text/unicode_to_system.hpp"
#include "support/unicode_samples.hpp"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using namespace unicodesamples;

// Converted in pieces cut at `cuts`, each piece after what the one before left unread.
Text inPieces(Encoding encoding, std::string_view bytes, std::vector<std::size_t> cuts) {
    // Adding the full size as the last cut makes the final piece reach the end. Cuts must not
    // decrease, or cut − from would wrap around.
    cuts.push_back(bytes.size());
    Text text;
    std::string held;
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        held += bytes.substr(from, cut - from);
        from = cut;
        // The output buffer is sized by systemTextRoom for the held bytes. Only the
        // converted.written bytes of it are kept.
        Text out(systemTextRoom(held.size()), '\0');
        // The final flag is true only for the piece that reaches the end, so an unfinished
        // sequence is settled there. In earlier pieces it may be left unread, stay in held and
        // join the next piece.
        const Converted converted = toSystemText(encoding, held, cut == bytes.size(), out.data());
        text += out.substr(0, converted.written);
        held.erase(0, converted.read);
    }
    // After the call marked final, every byte must have been read.
    EXPECT_TRUE(held.empty());
    return text;
}

Text whole(Encoding encoding, std::string_view bytes) {
    return inPieces(encoding, bytes, {});
}

TEST(UnicodeToSystem, EveryTwoBytesAsThroughQString) {
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            const std::string bytes{static_cast<char>(first), static_cast<char>(second)};
            for (const Encoding encoding : {Encoding::Utf8, Encoding::Utf16LE, Encoding::Utf16BE}) {
                ASSERT_EQ(hex(whole(encoding, bytes)), hex(throughQString(encoding, bytes))) << hex(bytes);
            }
        }
    }
}

TEST(UnicodeToSystem, EveryThreeByteSequenceAsThroughQString) {
    // The second and third bytes are taken on and around the edges of the UTF-8 continuation range
    // 80–BF, plus ASCII and FF. The trailing "z" checks that a broken sequence does not swallow
    // the byte after it. The second assertion drops the "z" to test the same bytes at the very
    // end.
    const unsigned char continuations[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    for (unsigned lead = 0x80; lead < 256; ++lead) {
        for (const unsigned char second : continuations) {
            for (const unsigned char third : continuations) {
                const std::string bytes{static_cast<char>(lead), static_cast<char>(second),
                                        static_cast<char>(third), 'z'};
                ASSERT_EQ(hex(whole(Encoding::Utf8, bytes)), hex(throughQString(Encoding::Utf8, bytes)))
                    << hex(bytes);
                ASSERT_EQ(hex(whole(Encoding::Utf8, bytes.substr(0, 3))),
                          hex(throughQString(Encoding::Utf8, bytes.substr(0, 3))))
                    << hex(bytes) << " at the end";
            }
        }
    }
}

// ASCII is copied a word at a time: runs of every length up to a few words, ending at the end of
// the bytes, before a character and before a broken byte.
TEST(UnicodeToSystem, AsciiRunsOfEveryLengthAsThroughQString) {
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string run(length, 'w');
        for (const std::string& after :
             {std::string(), std::string("\xE5\x8F\xA5"), std::string("\xC3\xA9"),
              std::string("\xF0\x9F\x98\x80"), std::string("\xE5\x8F"), std::string("\xFF")}) {
            // The run follows a three-byte character. Cutting at every offset, including inside
            // the characters before and after the run, must not change the result.
            const std::string bytes = "\xE5\x8F\xA5" + run + after;
            const Text expected = throughQString(Encoding::Utf8, bytes);
            for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
                ASSERT_EQ(hex(inPieces(Encoding::Utf8, bytes, {cut})), hex(expected))
                    << hex(bytes) << " cut at " << cut;
            }
        }
    }
}

// Broken text and the pieces a file is read in: cut anywhere, even inside a character, the text
// is the same as read whole.
TEST(UnicodeToSystem, RandomTextAsThroughQStringWholeAndInPieces) {
    // The fixed seed makes every round repeatable, so a failure can be run again.
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        for (const Encoding encoding : {Encoding::Utf8, Encoding::Utf16LE, Encoding::Utf16BE}) {
            const std::size_t length = 1 + random() % 24;
            std::string bytes =
                encoding == Encoding::Utf8 ? randomUtf8(random, length) : randomUtf16(random, length);
            // The same generator serves both UTF-16 orders. Swapping each byte pair reverses every
            // unit for the big-endian case, and an odd final byte is left as it is.
            if (encoding == Encoding::Utf16BE) {
                for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
                    std::swap(bytes[i], bytes[i + 1]);
                }
            }
            const Text expected = throughQString(encoding, bytes);
            ASSERT_EQ(hex(whole(encoding, bytes)), hex(expected)) << hex(bytes);
            for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
                ASSERT_EQ(hex(inPieces(encoding, bytes, {cut})), hex(expected))
                    << hex(bytes) << " cut at " << cut;
            }
            std::vector<std::size_t> cuts;
            // Each byte offset becomes a cut with even chance. Pushing them in rising order keeps
            // the non-decreasing order that inPieces needs.
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                if (random() % 2 == 0) {
                    cuts.push_back(i);
                }
            }
            ASSERT_EQ(hex(inPieces(encoding, bytes, cuts)), hex(expected)) << hex(bytes) << " in many pieces";
        }
    }
}

} // namespace
