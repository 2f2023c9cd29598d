// What the voices are given to read, from the GBK bytes of a lesson.
#include "speakable_text.hpp"

#include <gtest/gtest.h>

using video::gbkToUtf8;
using video::hasSomethingToSay;
using video::speakableAscii;

TEST(SpeakableText, GbkBecomesUtf8) {
    // 你好 in GBK.
    EXPECT_EQ(gbkToUtf8("\xC4\xE3\xBA\xC3"), "你好");
    // ASCII passes through unchanged, and an empty text converts to an empty one, not to no value.
    EXPECT_EQ(gbkToUtf8("plain ASCII"), "plain ASCII");
    EXPECT_EQ(gbkToUtf8(""), "");
}

TEST(SpeakableText, BytesThatAreNotGbkAreRefused) {
    // A lead byte cut off at the end, a byte that begins no GBK character, and a lead byte whose
    // second byte cannot follow it.
    EXPECT_FALSE(gbkToUtf8("\xC4").has_value());
    EXPECT_FALSE(gbkToUtf8("ab\xFF").has_value());
    EXPECT_FALSE(gbkToUtf8("\x81\x20").has_value());
}

TEST(SpeakableText, LongTextsConvertWhole) {
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "\xC4\xE3 hi ";
    const auto utf8 = gbkToUtf8(text);
    ASSERT_TRUE(utf8.has_value());
    // Each repeat is one two-byte character that becomes three UTF-8 bytes, plus four ASCII bytes:
    // 7 × 5000 = 35000.
    EXPECT_EQ(utf8->size(), 5000u * 7);
}

TEST(SpeakableText, ReadsAsTheVoicesExpect) {
    struct Case {
        const char* utf8;
        const char* ascii;
    };
    // Traced: Chinese punctuation becomes ASCII, most of it followed by a space; each Chinese
    // character, tab, CR and LF becomes one space, as does a broken byte sequence, and accents
    // drop.
    const Case cases[] = {
        {"Hello, world!", "Hello, world!"},
        {"Hello，world！", "Hello, world! "},
        {"Really？Yes：no；maybe。", "Really? Yes: no; maybe. "},
        {"apples、pears", "apples, pears"},
        {"（Ａｂｃ １２３）", "(Abc 123)"},
        {"don’t say “no”", "don't say \"no\""},
        {"wait…", "wait..."},
        {"yes—no", "yes, no"},
        {"I like 苹果 a lot", "I like    a lot"},
        {"café naïve", "cafe naive"},
        {"Lǚ Bīng", "Lu Bing"},
        {"a\tb\r\n", "a b  "},
        {"a\xFF\x62", "a b"},
        {"x\xE4\xBD", "x "},
        {"《Book》", "\"Book\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(speakableAscii(c.utf8), c.ascii);
    }
}

TEST(SpeakableText, OnlyLettersAndDigitsAreSomethingToSay) {
    EXPECT_TRUE(hasSomethingToSay("a"));
    // Spaces around a digit still leave something to say; punctuation alone does not.
    EXPECT_TRUE(hasSomethingToSay(" 7 "));
    EXPECT_FALSE(hasSomethingToSay(""));
    EXPECT_FALSE(hasSomethingToSay("   "));
    EXPECT_FALSE(hasSomethingToSay(", . ! ? ... \"'"));
}
