// GBK read into Unicode: a broken character shows as U+FFFD wherever it is, the end of the text
// included, and never takes a line break or any other byte along.
#include "core/text/codec.hpp"

#include <gtest/gtest.h>

namespace {

// Each case pairs GBK bytes with the UTF-16 text toUnicode must give. The name becomes the test's
// suffix through the naming lambda, so it must be unique and made only of letters, digits and
// underscores.
struct DecodingCase {
    const char* name;
    Text gbk;
    std::u16string unicode;
};

// A lead byte that does not begin a full character becomes one U+FFFD, and the bytes after it are
// read anew. In "ab\x81\x30" the pair 81 30 starts a four-byte form that never finishes, so the 81
// turns into U+FFFD and the 30 stays the digit "0". With "\x81\x30\x81" each of the two lead bytes
// is replaced on its own.
const DecodingCase decodingCases[] = {
    {"ChineseAndAscii", "I am \xD1\xA7\xC9\xFA\xA1\xA3", u"I am 学生。"},
    {"FourByteCharacter", "\x81\x30\x81\x30", u"\u0080"},
    {"LeadByteAlone", "\x81", u"\uFFFD"},
    {"LeadByteAtTheEnd", "ab\x81", u"ab\uFFFD"},
    {"LeadByteBeforeCrLf", "ab\x81\r\nc", u"ab\uFFFD\r\nc"},
    {"LeadByteBeforeLf", "\x81\nc", u"\uFFFD\nc"},
    {"LeadByteBeforeCr", "\x81\rc", u"\uFFFD\rc"},
    {"LeadByteBeforeSpace", "\x81 c", u"\uFFFD c"},
    {"LeadByteAfterATwoByteCharacter", "\xBA\xC3\x81", u"好\uFFFD"},
    {"LeadByteAndDigitAtTheEnd", "ab\x81\x30", u"ab\uFFFD0"},
    {"UnfinishedFourByteCharacterAtTheEnd", "ab\x81\x30\x81", u"ab\uFFFD0\uFFFD"},
    {"UnfinishedFourByteCharacterBeforeCrLf", "\x81\x30\x81\r\n", u"\uFFFD0\uFFFD\r\n"},
    {"Empty", "", u""},
};

class GbkDecoding : public testing::TestWithParam<DecodingCase> {};

TEST_P(GbkDecoding, ShowsEachBrokenCharacterAsReplacement) {
    const DecodingCase& c = GetParam();
    // toStdU16String turns the result into the same type as the u"" literal, so the two can be
    // compared directly.
    EXPECT_EQ(codec::toUnicode(c.gbk).toStdU16String(), c.unicode);
}

INSTANTIATE_TEST_SUITE_P(Texts, GbkDecoding, testing::ValuesIn(decodingCases),
                         [](const testing::TestParamInfo<DecodingCase>& info) { return info.param.name; });

// Two separate calls are made. The first ends on an unfinished lead byte, and the second begins
// with 0x40, which could have completed it. Getting "@z" shows the pending lead byte was settled
// as U+FFFD within the first call and was not carried into the next one.
TEST(GbkDecoding, BrokenEndDoesNotReachTheNextText) {
    EXPECT_EQ(codec::toUnicode(std::string_view("a\x81")), QStringLiteral("a\uFFFD"));
    EXPECT_EQ(codec::toUnicode(std::string_view("\x40z")), QStringLiteral("@z"));
}

} // namespace
