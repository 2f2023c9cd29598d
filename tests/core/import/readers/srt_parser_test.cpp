// Subtitles: cues and their times, tags taken out, a bilingual file and an English and a Chinese
// file paired by time.
#include "core/import/parsed_summary.hpp"
#include "core/import/readers/cue_matching.hpp"
#include "core/import/readers/srt_cues.hpp"
#include "core/import/readers/srt_parser.hpp"

#include <gtest/gtest.h>

using namespace importing;

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct SrtCase {
    const char* name;
    const char* input;
    std::string pairs;
    std::string skipped = "";
    std::string error = "";
};

const SrtCase bilingualCases[] = {
    {"EnglishFirst",
     "1\n00:00:01,000 --> 00:00:03,000\nI like apples.\n我喜欢苹果。\n\n2\n00:00:04,000 --> "
     "00:00:05,000\nBye.\n再见。\n",
     "I like apples.=我喜欢苹果。@1; Bye.=再见。@6"},
    {"ChineseFirst", "1\r\n00:00:01,000 --> 00:00:03,000\r\n我喜欢苹果。\r\nI like apples.\r\n",
     "I like apples.=我喜欢苹果。@1"},
    {"LinesOfOneLanguageJoined", "1\n00:00:01,000 --> 00:00:03,000\nI like\napples.\n我喜欢\n苹果。\n",
     "I like apples.=我喜欢 苹果。@1"},
    {"TagsTakenOut",
     "1\n00:00:01,000 --> 00:00:03,000\n{\\an8}<i>I like</i> <font "
     "color=\"#ffff00\">apples</font>.\n<b>我喜欢苹果。</b>\n",
     "I like apples.=我喜欢苹果。@1"},
    {"AngleBracketsThatAreNoTags", "1\n00:00:01,000 --> 00:00:03,000\n1 < 2 and 3 > 2\n一小于二\n",
     "1 < 2 and 3 > 2=一小于二@1"},
    {"CueWithOneLanguageSkipped",
     "1\n00:00:01,000 --> 00:00:02,000\n♪ Music ♪\n\n2\n00:00:03,000 --> 00:00:04,000\nHi.\n你好。\n\n"
     "3\n00:00:05,000 --> 00:00:06,000\n谢谢\n",
     "Hi.=你好。@5", "oneLanguage@1; oneLanguage@10"},
    {"CueWithoutTextPassedOver",
     "1\n00:00:01,000 --> 00:00:02,000\n\n2\n00:00:03,000 --> 00:00:04,000\nHi.\n你好。\n", "Hi.=你好。@4"},
    {"WithoutNumbersAndWithPoints",
     "00:00:01.000 --> 00:00:02.500\nHi.\n你好。\n\n00:00:03.000 --> 00:00:04.000\nOK.\n好。\n",
     "Hi.=你好。@1; OK.=好。@5"},
    {"NoBlankLineBeforeTheNextCue",
     "1\n00:00:01,000 --> 00:00:02,000\nHi.\n你好。\n2\n00:00:03,000 --> 00:00:04,000\nOK.\n好。\n",
     "Hi.=你好。@1; OK.=好。@5"},
    {"PositionsAfterTheTimes", "1\n00:00:01,000 --> 00:00:02,000 X1:100 X2:200 Y1:10 Y2:20\nHi.\n你好。\n",
     "Hi.=你好。@1"},
    {"CueWithoutTimeLine", "1\n00:00:01,000 --> 00:00:02,000\nHi.\n你好。\n\n2\nOK.\n好。\n", "", "",
     "malformed@7"},
    {"TimeWithoutMilliseconds", "1\n00:00:01 --> 00:00:02\nHi.\n你好。\n", "", "", "malformed@2"},
    {"TextBeforeAnyCue", "Hello\n1\n00:00:01,000 --> 00:00:02,000\nHi.\n你好。\n", "", "", "malformed@1"},
    {"NumberAtTheVeryEnd", "1\n00:00:01,000 --> 00:00:02,000\nHi.\n你好。\n\n2", "", "", "malformed@7"},
    {"Empty", "", ""},
};

class BilingualSrt : public testing::TestWithParam<SrtCase> {};

// All three checks run on every case, so a malformed case also shows whatever pairs or skips came
// through.
TEST_P(BilingualSrt, FindsThePairs) {
    const SrtCase& c = GetParam();
    const Parsed parsed = parseBilingualSrt(u(c.input));
    EXPECT_EQ(errorOf(parsed), c.error);
    EXPECT_EQ(pairsOf(parsed.pairs), c.pairs);
    EXPECT_EQ(skippedOf(parsed.skipped), c.skipped);
}

// Googletest accepts parameter names made only of letters, digits and underscores, each one
// distinct, so every case's name must be written that way.
INSTANTIATE_TEST_SUITE_P(Files, BilingualSrt, testing::ValuesIn(bilingualCases),
                         [](const testing::TestParamInfo<SrtCase>& info) { return info.param.name; });

// Only the listed tags go: i, b and font, in either letter case, and braced {\...} codes. Removing
// "<b>" from "a <b> c" leaves both spaces in place. Unknown tags such as <em> and <br> stay, and
// so does "<i " followed by 300 characters and a ">".
TEST(SrtCues, TagsAreShortAndTextThatOnlyLooksLikeThemStays) {
    const std::pair<QString, QString> cases[] = {
        {u("<I>Hi</I> <font face=\"Arial\" color=\"red\">there</font>"), u("Hi there")},
        {u("{\\an8}{\\pos(10,20)}Top"), u("Top")},
        {u("a <b> c"), u("a  c")},
        {u("<em>kept</em> <br>"), u("<em>kept</em> <br>")},
        {u("<i ") + QString(300, u'x') + u(">long"), u("<i ") + QString(300, u'x') + u(">long")},
        // No ">" anywhere: every "<i " would be a tag's start looking for its end.
        {QStringLiteral("<i ").repeated(20000), QStringLiteral("<i ").repeated(20000)},
    };
    // The first 40 characters are enough to name a failing case without printing tens of thousands
    // of characters.
    for (const auto& [line, text] : cases) {
        EXPECT_EQ(withoutTags(line), text) << line.left(40).toStdString();
    }
}

// A short fraction is read as a decimal part: "04,5" gives 4,500 ms, not 4,005. The first start is
// 3,723 s plus 456 ms, so 3,723,456 ms. Hours are not limited to two digits, as 123:00:00 shows.
TEST(SrtCues, TimesInMilliseconds) {
    const CueList list =
        readCues(u("1\n01:02:03,456 --> 01:02:04,5\nHi\n\n2\n123:00:00,000 --> 123:00:01,000\nx\n"));
    ASSERT_FALSE(list.error);
    ASSERT_EQ(list.cues.size(), 2u);
    EXPECT_EQ(list.cues[0].start, ((1 * 60 + 2) * 60 + 3) * 1000 + 456);
    EXPECT_EQ(list.cues[0].end, ((1 * 60 + 2) * 60 + 4) * 1000 + 500);
    EXPECT_EQ(list.cues[1].start, 123LL * 3600 * 1000);
}

// The second argument is the file index the error carries, with 1 standing for the second file
// given.
TEST(SrtCues, ErrorNamesTheFile) {
    const CueList list = readCues(u("oops\n"), 1);
    ASSERT_TRUE(list.error);
    EXPECT_EQ(list.error->source.file, 1);
    EXPECT_EQ(list.error->source.line, 1);
}

// The two lists hold the spans of the two files' cues. Each expected pair is (index in a, index in
// b), listed in the order of a.
struct MatchCase {
    const char* name;
    std::vector<TimeSpan> a;
    std::vector<TimeSpan> b;
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
};

// In LargestOverlapWins, b's span 8 to 19 overlaps a[0] by 2 and a[1] by 9, so it goes with a[1].
// In EachCueOnce, b[1] is left unpaired because a[0] already took b[0], with which it overlaps by
// 10. In ALongCueBesideShortOnes, a[0] overlaps b[2] by 100 and each short cue by only 2.
const MatchCase matchCases[] = {
    {"SameTimes", {{0, 10}, {10, 20}}, {{0, 10}, {10, 20}}, {{0, 0}, {1, 1}}},
    {"ShiftedALittle", {{0, 10}, {10, 20}}, {{1, 11}, {11, 21}}, {{0, 0}, {1, 1}}},
    // The Chinese cue covers the end of one and most of the next: it goes with the larger overlap.
    {"LargestOverlapWins", {{0, 10}, {10, 20}}, {{8, 19}}, {{1, 0}}},
    {"EachCueOnce", {{0, 10}}, {{0, 10}, {2, 8}}, {{0, 0}}},
    {"TouchingIsNoOverlap", {{0, 10}}, {{10, 20}}, {}},
    {"EmptyCueNeverPaired", {{5, 5}}, {{0, 10}}, {}},
    {"ALongCueBesideShortOnes",
     {{0, 100}, {10, 12}, {50, 52}},
     {{10, 12}, {50, 52}, {0, 100}},
     {{0, 2}, {1, 0}, {2, 1}}},
    // Cues that all run to the same end overlap alike: the ones that start together pair.
    {"LongCuesToTheSameEnd",
     {{0, 100},
      {1, 100},
      {2, 100},
      {3, 100},
      {4, 100},
      {5, 100},
      {6, 100},
      {7, 100},
      {8, 100},
      {9, 100},
      {10, 100}},
     {{0, 100},
      {1, 100},
      {2, 100},
      {3, 100},
      {4, 100},
      {5, 100},
      {6, 100},
      {7, 100},
      {8, 100},
      {9, 100},
      {10, 100}},
     {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}},
    {"OutOfOrderInput", {{20, 30}, {0, 10}}, {{1, 9}, {21, 29}}, {{0, 1}, {1, 0}}},
};

class CueMatching : public testing::TestWithParam<MatchCase> {};

TEST_P(CueMatching, PairsByTheLargestOverlap) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(matchByOverlap(c.a, c.b), c.pairs);
}

INSTANTIATE_TEST_SUITE_P(Spans, CueMatching, testing::ValuesIn(matchCases),
                         [](const testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

// English cue 3 (9 s to 10 s) and Chinese cue 3 (6 s to 7 s) overlap nothing, so each is skipped
// at its own start line. The Chinese one is written 1:9 because it is in the second file. English
// lines within a cue are joined with a space, and tags are dropped from both sides.
TEST(SrtPair, CuesPairedByTimeInTheEnglishOrder) {
    const char* english = "1\n00:00:01,000 --> 00:00:03,000\n<i>Good morning,</i>\neveryone.\n\n"
                          "2\n00:00:03,500 --> 00:00:05,000\nSit down.\n\n"
                          "3\n00:00:09,000 --> 00:00:10,000\n(door closes)\n";
    const char* chinese = "1\n00:00:01,100 --> 00:00:02,900\n大家早上好。\n\n"
                          "2\n00:00:03,400 --> 00:00:05,100\n请坐。\n\n"
                          "3\n00:00:06,000 --> 00:00:07,000\n{\\an8}旁白\n";
    const Parsed parsed = parseSrtPair(u(english), u(chinese));
    EXPECT_EQ(errorOf(parsed), "");
    EXPECT_EQ(pairsOf(parsed.pairs), "Good morning, everyone.=大家早上好。@1; Sit down.=请坐。@6");
    EXPECT_EQ(skippedOf(parsed.skipped), "noOverlap@10; noOverlap@1:9");
}

TEST(SrtPair, ErrorInTheChineseFileNamesIt) {
    const Parsed parsed = parseSrtPair(u("1\n00:00:01,000 --> 00:00:02,000\nHi\n"), u("1\nbroken\n"));
    EXPECT_EQ(errorOf(parsed), "malformed@1:2");
}

} // namespace
