/*
 * Checks the fast UTF-8 tests utf8::threeByteCharacterAt and utf8::twoThreeByteCharactersAt
 * against utf8::sequenceAt, the full check. It tries every three-byte combination drawn from a
 * list of leads and a list of following bytes. The single-character fast path must accept exactly
 * what the full check calls a three-byte character, except for two leads, and must return the same
 * code point. The pair fast path may refuse, but whatever it accepts must pass the full check at
 * both positions.
 */
#include "core/text/utf8_sequence.hpp"

#include <gtest/gtest.h>

namespace {

// True only when the full check reports a character spanning exactly three bytes, so two- and
// four-byte characters count as no.
bool isThreeByteCharacter(const unsigned char* p, const unsigned char* end) {
    const utf8::Sequence sequence = utf8::sequenceAt(p, end);
    return sequence.kind == utf8::Sequence::Kind::character && sequence.length == 3;
}

// The short ways agree with the full check: what they take is a character, and the three-byte one
// takes every three-byte character but those whose lead may also start an overlong form or a
// surrogate.
TEST(Utf8Sequence, ShortWaysAgreeWithTheFullCheck) {
    // Each lead is paired with every second and third byte from the other list, so valid and
    // invalid follow-ups are tried alike.
    const unsigned char leads[] = {0x41, 0x80, 0xC2, 0xDF, 0xE0, 0xE1, 0xE4, 0xEC, 0xED, 0xEE, 0xEF, 0xF0};
    const unsigned char continuations[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    for (const unsigned char lead : leads) {
        for (const unsigned char second : continuations) {
            for (const unsigned char third : continuations) {
                const unsigned char one[] = {lead, second, third};
                const bool character = isThreeByteCharacter(one, one + 3);
                // For these two leads the fast path must refuse even where the full check finds a
                // character, since the assertion expects false whenever doubtfulLead holds.
                const bool doubtfulLead = lead == 0xE0 || lead == 0xED;
                // A nonzero result means acceptance, and the next assertion requires it to equal
                // the code point of the full check.
                ASSERT_EQ(utf8::threeByteCharacterAt(one, one + 3) != 0, character && !doubtfulLead)
                    << std::hex << +lead << ' ' << +second << ' ' << +third;
                if (character && !doubtfulLead) {
                    ASSERT_EQ(utf8::threeByteCharacterAt(one, one + 3),
                              utf8::sequenceAt(one, one + 3).codePoint);
                }
                for (const unsigned char otherLead : leads) {
                    for (const unsigned char otherSecond : continuations) {
                        const unsigned char two[] = {lead, second, third, otherLead, otherSecond, 0x80, 0, 0};
                        // Only acceptance is checked here: a refusal never fails the test, but a
                        // yes requires a character at offset 0 and at offset 3.
                        if (utf8::twoThreeByteCharactersAt(two)) {
                            ASSERT_TRUE(character && isThreeByteCharacter(two + 3, two + 6))
                                << std::hex << +lead << ' ' << +second << ' ' << +third << ' ' << +otherLead
                                << ' ' << +otherSecond;
                        }
                    }
                }
            }
        }
    }
    // A known pair must be accepted, so a pair test that refused everything could not pass the
    // loop above unnoticed.
    const unsigned char chinese[] = {0xE4, 0xBD, 0xA0, 0xE5, 0xA5, 0xBD, 0, 0};
    EXPECT_TRUE(utf8::twoThreeByteCharactersAt(chinese));
}

} // namespace
