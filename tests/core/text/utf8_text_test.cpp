// Texts in UTF-8 and system texts (GBK) are types the compiler tells apart, and only the codec
// turns one into the other.
#include "core/record/card.hpp"
#include "core/text/codec.hpp"

#include <concepts>
#include <gtest/gtest.h>
#include <set>
#include <type_traits>

namespace {

// Neither direction converts implicitly, so passing GBK bytes where UTF-8 is expected fails to
// compile instead of mixing encodings at run time.
static_assert(!std::is_convertible_v<Text, Utf8Text> && !std::is_convertible_v<Utf8Text, Text>);
static_assert(!std::is_assignable_v<Utf8Text&, const Text&> && !std::is_assignable_v<Text&, const Utf8Text&>);
// Assignment is ruled out in both directions, and a card's answer cannot be filled from a system
// Text either.
static_assert(!std::is_assignable_v<decltype(Card::answer)&, const Text&>, "a card keeps UTF-8");
static_assert(!std::equality_comparable_with<Utf8Text, Text>);
// Explicit construction stays allowed, so the walls above only stop silent mixing.
static_assert(std::is_constructible_v<Utf8Text, Text>, "made on purpose, it is");

TEST(Utf8Text, KeysInTheOrderOfItsBytes) {
    // The duplicate "b" collapses, and the Chinese character sorts last because its UTF-8 lead
    // byte is above every ASCII byte.
    const std::set<Utf8Text> keys{Utf8Text("b"), Utf8Text("我"), Utf8Text("a"), Utf8Text("b")};
    EXPECT_EQ(std::vector<Utf8Text>(keys.begin(), keys.end()),
              (std::vector<Utf8Text>{Utf8Text("a"), Utf8Text("b"), Utf8Text("我")}));
    EXPECT_TRUE(Utf8Text().empty());
    EXPECT_EQ(testing::PrintToString(Utf8Text("我是")), "我是") << "a failing test shows the text";
}

TEST(Codec, ChineseGoesBetweenGbkAndUtf8) {
    const Text gbk = "I am \xD1\xA7\xC9\xFA\xA1\xA3"; // "I am 学生。"
    const Utf8Text utf8("I am 学生。");
    EXPECT_EQ(codec::toUtf8(gbk), utf8);
    EXPECT_EQ(codec::fromUtf8(utf8), gbk);
    EXPECT_EQ(codec::utf8Of(QStringLiteral("I am 学生。")), utf8);
    EXPECT_EQ(codec::toUnicode(utf8), QStringLiteral("I am 学生。"));
    // Both encodings decode to the same Unicode string, so either side can be compared through
    // toUnicode.
    EXPECT_EQ(codec::toUnicode(gbk), codec::toUnicode(utf8));
}

TEST(Codec, ACharacterBeyondGbkKeepsItsBytesOfTheSystemText) {
    for (const char* beyond : {"😀", "안녕"}) {
        SCOPED_TRACE(beyond);
        const Utf8Text utf8(beyond);
        const Text system = codec::fromUtf8(utf8);
        // fromUtf8 and fromUnicode must agree on the system bytes of characters outside GBK.
        EXPECT_EQ(system, codec::fromUnicode(QString::fromUtf8(beyond)));
        EXPECT_EQ(system.find('?'), Text::npos) << "never replaced";
        EXPECT_EQ(codec::toUtf8(system), utf8) << "and back whole";
    }
    // The emoji's system bytes are pinned exactly, so a change in how such characters are written
    // shows here even if the round trip still holds.
    EXPECT_EQ(codec::fromUtf8(Utf8Text("😀")), "\x94\x39\xFC\x36");
}

} // namespace
