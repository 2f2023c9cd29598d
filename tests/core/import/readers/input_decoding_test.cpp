// Each file read in the encoding it shows, and the lines that are no text in it named.
#include "core/import/readers/input_decoding.hpp"

#include <QStringEncoder>
#include <gtest/gtest.h>
#include <vector>

using namespace importing;

namespace {

// Gives the GBK bytes of a UTF-8 text, so a case can hold Chinese the way a GBK file would.
std::string gbk(const char* utf8) {
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(QString::fromUtf8(utf8));
    return bytes.toStdString();
}

// Builds UTF-16 bytes by hand: a byte order mark for the chosen order, then each code unit's two
// bytes, high byte first for big-endian and low byte first otherwise. A character outside the
// basic plane is already two surrogate units in the QString, so Utf16Emoji gets it as two pairs of
// bytes.
std::string utf16(const char* utf8, bool bigEndian) {
    const QString s = QString::fromUtf8(utf8);
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const QChar c : s) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// One input's raw bytes and what decodeInput should make of them: the encoding it settles on, the
// text as UTF-8, and the lines holding a bad sequence, counted from 1 and each named once.
struct DecodingCase {
    const char* name;
    std::string bytes;
    InputEncoding encoding;
    std::string text; // UTF-8
    std::vector<int> badLines;
};

// Inputs holding a NUL byte are built with an explicit length, because a std::string made from a C
// string would stop at the first NUL. When bad lines are numbered, lone carriage returns count as
// line breaks just as CR LF does.
const DecodingCase decodingCases[] = {
    {"AsciiIsGbk", "I like apples.\tx\r\n", InputEncoding::gbk, "I like apples.\tx\r\n", {}},
    {"Utf8WithoutMark", "I like 苹果\n", InputEncoding::utf8, "I like 苹果\n", {}},
    {"Utf8MarkIsDropped", "\xEF\xBB\xBFHi,你好", InputEncoding::utf8, "Hi,你好", {}},
    {"Utf8ReplacementCharacterIsText", "\xEF\xBB\xBFok \xEF\xBF\xBD", InputEncoding::utf8, "ok �", {}},
    {"Utf16LittleEndian", utf16("Hi\t你好\r\n", false), InputEncoding::utf16, "Hi\t你好\r\n", {}},
    {"Utf16BigEndian", utf16("Hi\t你好\r\n", true), InputEncoding::utf16, "Hi\t你好\r\n", {}},
    {"Utf16Emoji", utf16("ok 😀", false), InputEncoding::utf16, "ok 😀", {}},
    {"Utf16ReplacementCharacterIsText", utf16("ok �", false), InputEncoding::utf16, "ok �", {}},
    {"GbkChinese",
     gbk("I like apples.\t我喜欢苹果。\r\n"),
     InputEncoding::gbk,
     "I like apples.\t我喜欢苹果。\r\n",
     {}},
    // Bytes that are no UTF-8 make the whole file GBK, even where a line would be UTF-8.
    {"GbkBesideUtf8LookingBytes", gbk("你好") + "\n" + "\xC3\xA9", InputEncoding::gbk, "你好\n茅", {}},
    {"Utf8MarkWithBadByteNamesItsLine",
     "\xEF\xBB\xBFone\ntwo\nth\xFFree\n",
     InputEncoding::utf8,
     "one\ntwo\nth\xEF\xBF\xBDree\n",
     {3}},
    {"Utf8MarkWithOverlongNamesItsLine",
     "\xEF\xBB\xBFok\r\n\xC0\xAF",
     InputEncoding::utf8,
     "ok\r\n\xEF\xBF\xBD\xEF\xBF\xBD",
     {2}},
    {"Utf8MarkWithBadBytesOnTwoLines",
     "\xEF\xBB\xBF"
     "a\xFF\nb\nc\xFE\xFE\n",
     InputEncoding::utf8,
     "a�\nb\nc��\n",
     {1, 3}},
    {"BadGbkNamesItsLine",
     "ok\r\nfine\r\n\x81\x20x",
     InputEncoding::gbk,
     "ok\r\nfine\r\n\xEF\xBF\xBD x",
     {3}},
    {"BadGbkOnTwoLinesNamesEachOnce",
     "\x81 a\r\nok\r\n\xFF\xFF b\r\n",
     InputEncoding::gbk,
     "� a\r\nok\r\n�� b\r\n",
     {1, 3}},
    // The line break after a broken lead byte stays a line break.
    {"GbkLeadByteBeforeCrLf", "ok\x81\r\nnext\r\n", InputEncoding::gbk, "ok�\r\nnext\r\n", {1}},
    {"GbkLeadByteAtTheEnd", "ok\r\nno\x81", InputEncoding::gbk, "ok\r\nno�", {2}},
    {"LoneCarriageReturnsCountAsBreaks", "a\rb\r\x81\x20", InputEncoding::gbk, "a\rb\r\xEF\xBF\xBD ", {3}},
    {"NulIsNoText", std::string("ok\nH\0i", 6), InputEncoding::gbk, "ok\nH�i", {2}},
    {"Utf16WithoutMarkHasNuls", std::string("H\0i\0", 4), InputEncoding::gbk, "H�i�", {1}},
    {"Utf16OddLength", utf16("a\nb", false) + "x", InputEncoding::utf16, "a\nb\xEF\xBF\xBD", {2}},
    {"Utf16OddLengthAfterTheLastBreak", utf16("a\n", false) + "x", InputEncoding::utf16, "a\n�", {2}},
    {"Utf16LoneSurrogate",
     utf16("a\n", false) + std::string("\x00\xD8x\x00", 4),
     InputEncoding::utf16,
     "a\n\xEF\xBF\xBDx",
     {2}},
    {"Utf16LoneLowSurrogateFirst", std::string("\xFF\xFE\x00\xDCx\x00", 6), InputEncoding::utf16, "�x", {1}},
    {"Empty", "", InputEncoding::gbk, "", {}},
};

class Decoding : public testing::TestWithParam<DecodingCase> {};

// Every bad sequence reads as U+FFFD, so that a learner who wants the rest can have it, and each
// line holding one is named once.
TEST_P(Decoding, ReadsInTheEncodingTheFileShows) {
    const DecodingCase& c = GetParam();
    const DecodedInput input = decodeInput(c.bytes);
    EXPECT_EQ(input.encoding, c.encoding);
    EXPECT_EQ(input.badLines, c.badLines);
    // Compared as UTF-8, so the expected text can be written with its replacement characters as
    // they appear.
    EXPECT_EQ(input.text.toStdString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Files, Decoding, testing::ValuesIn(decodingCases),
                         [](const testing::TestParamInfo<DecodingCase>& info) { return info.param.name; });

} // namespace
