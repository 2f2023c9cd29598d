// The pairs found made into a chapter's lines: cleaned, skipped for a reason, and in GBK unless a
// line cannot be.
#include "core/import/parsed_summary.hpp"
#include "core/import/writing/chapter_preparation.hpp"
#include "core/text/codec.hpp"

#include <gtest/gtest.h>

using namespace importing;

namespace {

// Pairs are numbered 1, 2, … in file 0, so each "@n" below is the pair's position in the list.
std::vector<SentencePair> pairs(std::initializer_list<std::pair<const char*, const char*>> sides) {
    std::vector<SentencePair> found;
    int line = 0;
    for (const auto& [english, chinese] : sides) {
        found.push_back({QString::fromUtf8(english), QString::fromUtf8(chinese), {0, ++line}});
    }
    return found;
}

// Takes the English as a QString so the tests can build sentences of an exact length.
SentencePair pair(const QString& english, const char* chinese, int line) {
    return {english, QString::fromUtf8(chinese), {0, line}};
}

// The last argument is the pair's other accepted answers, which are written to the chapter as
// alternatives.
SentencePair withAlso(const char* english, const char* chinese, int line, const QStringList& also) {
    return {QString::fromUtf8(english), QString::fromUtf8(chinese), {0, line}, also};
}

TEST(ChapterPreparation, CleansAndSkipsWithTheirReasons) {
    const PreparedChapter chapter = prepareChapter(pairs({
        {"  I like apples. ", "\xE3\x80\x80我喜欢苹果。"},
        {"Two\r\nlines", "两行"},
        {"   ", "空"},
        {"Empty prompt", "\t"},
        {"I like apples.", "我喜欢苹果。"}, // the first pair once trimmed
        {"I like apples.", "我爱苹果。"},   // the same English with another prompt is no duplicate
    }));
    EXPECT_EQ(pairsOf(chapter.pairs),
              "I like apples.=我喜欢苹果。@1; Two lines=两行@2; I like apples.=我爱苹果。@6");
    EXPECT_EQ(skippedOf(chapter.skipped), "empty@3; empty@4; duplicate@5");
    ASSERT_TRUE(chapter.skipped[2].repeats);
    EXPECT_EQ(chapter.skipped[2].repeats->line, 1);
    EXPECT_FALSE(chapter.skipped[0].repeats);
    // A GBK chapter holds its lines as FileLines<Text>. The answers keep the English as given,
    // while the prompts are the Chinese encoded in GBK.
    ASSERT_EQ(chapter.encoding(), ChapterEncoding::gbk);
    const FileLines<Text>& lines = std::get<FileLines<Text>>(chapter.lines);
    EXPECT_EQ(lines.answers, (std::vector<Text>{"I like apples.", "Two lines", "I like apples."}));
    EXPECT_EQ(lines.prompts,
              (std::vector<Text>{codec::gbk("我喜欢苹果。"), codec::gbk("两行"), codec::gbk("我爱苹果。")}));
}

// Anything a kept pair holds, including its other answers, can move the whole chapter to UTF-8.
// The recorded line is that of the first pair GBK cannot hold.
TEST(ChapterPreparation, GbkUnlessALineCannotBe) {
    const std::tuple<const char*, std::vector<SentencePair>, ChapterEncoding, int> cases[] = {
        // name, pairs, encoding, line of the first pair GBK cannot hold
        {"Gbk", pairs({{"Café", "咖啡馆"}, {"Hi", "你好"}}), ChapterEncoding::gbk, 0},
        {"Emoji", pairs({{"Hi", "你好"}, {"Smile", "微笑😀"}}), ChapterEncoding::utf8, 2},
        // The system text is GB18030, which writes the euro sign in two bytes as GBK characters are.
        {"Euro", pairs({{"It costs 5 €.", "五欧元"}}), ChapterEncoding::gbk, 0},
        {"Korean", pairs({{"Hello", "안녕"}}), ChapterEncoding::utf8, 1},
        // A pair skipped anyway does not take the chapter out of GBK.
        {"SkippedPairDoesNotCount", pairs({{"Hi", "你好"}, {"", "😀"}}), ChapterEncoding::gbk, 0},
        {"OtherAnswersInGbk",
         {withAlso("Café", "咖啡馆", 1, {"Coffee shop", "5 €"})},
         ChapterEncoding::gbk,
         0},
        {"OtherAnswerOutsideGbk",
         {withAlso("Hi", "你好", 1, {"Hello"}), withAlso("Smile", "微笑", 2, {"Smile 😀"})},
         ChapterEncoding::utf8,
         2},
    };
    for (const auto& [name, found, encoding, firstUtf8] : cases) {
        const PreparedChapter chapter = prepareChapter(found);
        EXPECT_EQ(chapter.encoding(), encoding) << name;
        // The test counts 0 as "no pair needed UTF-8".
        EXPECT_EQ(chapter.needsUtf8 ? chapter.needsUtf8->line : 0, firstUtf8) << name;
        // The generic lambda handles the lines in either encoding. Each line decoded back must
        // equal the kept pair, with its alternatives joined by " | ". The init-capture copies the
        // structured binding name, which a lambda cannot capture directly before C++20.
        std::visit(
            [&, name = name](const auto& lines) {
                for (std::size_t i = 0; i < chapter.pairs.size(); ++i) {
                    EXPECT_EQ(codec::toUnicode(lines.answers[i]), chapter.pairs[i].english) << name;
                    EXPECT_EQ(codec::toUnicode(lines.prompts[i]), chapter.pairs[i].chinese) << name;
                    EXPECT_EQ(codec::toUnicode(lines.alternatives[i]), chapter.pairs[i].also.join(" | "))
                        << name;
                }
            },
            chapter.lines);
    }
}

// A line made of exactly longestAnswerBytes ASCII letters is kept, and one letter more is skipped.
// The limit is counted in the chapter's own encoding. So 3,414 Han characters fit a GBK chapter at
// 6,828 bytes, but not one that the emoji in pair 3 makes UTF-8, at 10,242 bytes.
TEST(ChapterPreparation, EnglishKeptToTheLongestAnswerInTheChaptersBytes) {
    const QString longest(static_cast<qsizetype>(longestAnswerBytes), u'a');
    // 3,413 Han characters take 6,826 bytes in GBK and 10,239 in UTF-8; one more takes 10,242 in UTF-8.
    const QString hanFitsBoth(3413, u'中');
    const QString hanFitsGbkOnly(3414, u'中');
    const std::tuple<const char*, std::vector<SentencePair>, std::string, std::string> cases[] = {
        {"AtTheLimit", {pair(longest, "长", 1), pair(longest + u'a', "太长", 2)}, "1", "tooLong@2"},
        {"GbkCountsTwoBytesAHanCharacter", {pair(hanFitsGbkOnly, "长", 1)}, "1", ""},
        {"Utf8CountsThree",
         {pair(hanFitsBoth, "长", 1), pair(hanFitsGbkOnly, "长", 2), pair(QStringLiteral("Hi"), "😀", 3)},
         "1 3",
         "tooLong@2"},
        // Too long for any chapter: it does not make the chapter UTF-8.
        {"TooLongPairOutsideGbk",
         {pair(longest + QStringLiteral("😀"), "长", 1), pair(QStringLiteral("Hi"), "你好", 2)},
         "2",
         "tooLong@1"},
    };
    for (const auto& [name, found, kept, skipped] : cases) {
        const PreparedChapter chapter = prepareChapter(found);
        std::string lines;
        // Collects the source lines of the kept pairs, in order.
        for (const SentencePair& p : chapter.pairs) {
            lines += (lines.empty() ? "" : " ") + std::to_string(p.source.line);
        }
        EXPECT_EQ(lines, kept) << name;
        EXPECT_EQ(skippedOf(chapter.skipped), skipped) << name;
        std::visit(
            [&, name = name](const auto& lines) {
                // Checks every written answer against the limit in bytes as written, whichever
                // encoding the chapter ended in.
                for (const auto& answer : lines.answers) {
                    EXPECT_LE(bytesOf(answer).size(), longestAnswerBytes) << name;
                }
            },
            chapter.lines);
    }
}

// An alternative is dropped when it equals the sentence ignoring all spaces (full-width ones too)
// and ASCII letter case. So "Ilikeapples." goes, but "CAFÉ." stays, since É is not ASCII, and
// "Café" without its point stays. Among the remaining alternatives, those equal by the same test
// keep only their first spelling. An alternative containing " | ", or ending in " |", is skipped
// once for each occurrence. This is reported only for a pair that is itself kept.
TEST(ChapterPreparation, OtherAnswersCleanedAndThoseTheCheckTakesForTheSentenceLeftOut) {
    const std::tuple<const char*, std::vector<SentencePair>, std::string, std::string> cases[] = {
        // name, pairs found, pairs kept with their other answers, skipped
        {"SpacesAndAsciiLetterCaseNeverCount",
         {withAlso("I like apples.", "我喜欢苹果。", 1,
                   {"i like  apples.", "I LIKE APPLES.", "Ilikeapples.", "I\u3000like apples."})},
         "I like apples.=我喜欢苹果。@1",
         ""},
        {"PunctuationAndOtherLettersCount",
         {withAlso("Café.", "咖啡馆。", 1, {"Café", "CAFÉ.", "Cafe."})},
         "Café.=咖啡馆。@1[Café/CAFÉ./Cafe.]",
         ""},
        {"RepeatsKeptOnce",
         {withAlso("Hi.", "你好。", 1, {"Hello.", "hello.", "Hey.", "HELLO ."})},
         "Hi.=你好。@1[Hello./Hey.]",
         ""},
        {"CleanedAsSentencesAre",
         {withAlso("Hi.", "你好。", 1, {"  Two\r\nlines ", "", " \t "})},
         "Hi.=你好。@1[Two lines]",
         ""},
        // The trainer splits a line at each " | ": "c |" would run into the answer after it.
        {"BarsThatWouldSplitTheLine",
         {withAlso("Hi.", "你好。", 1, {"a | b", "c |", "d|e", "| f"})},
         "Hi.=你好。@1[d|e/| f]",
         "separatorInAlso@1; separatorInAlso@1"},
        {"NamedOnlyForAPairKept",
         {withAlso("Hi.", "你好。", 1, {"Hello."}), withAlso("Hi.", "你好。", 2, {"a | b"}),
          withAlso("", "空", 3, {"a | b"})},
         "Hi.=你好。@1[Hello.]",
         "duplicate@2; empty@3"},
    };
    for (const auto& [name, found, kept, skipped] : cases) {
        const PreparedChapter chapter = prepareChapter(found);
        EXPECT_EQ(pairsOf(chapter.pairs), kept) << name;
        EXPECT_EQ(skippedOf(chapter.skipped), skipped) << name;
    }
    // The skipped entry carries the left-out alternative's text.
    const PreparedChapter split = prepareChapter({withAlso("Hi.", "你好。", 1, {"a | b"})});
    ASSERT_EQ(split.skipped.size(), 1u);
    EXPECT_EQ(split.skipped[0].text, QStringLiteral("a | b"))
        << "the answer left out, for the learner to find";
}

// The alternatives file has one line per kept sentence, empty when a sentence has none. Each line
// ends in CRLF, and a line's answers are joined by " | ".
TEST(ChapterPreparation, OtherAnswersLineForLineWithTheSentences) {
    const ChapterBytes gbk = chapterBytes(
        prepareChapter({withAlso("Hi.", "你好。", 1, {"Hello.", "Hey."}), withAlso("Bye.", "再见。", 2, {}),
                        withAlso("OK.", "好。", 3, {"Okay."})})
            .lines);
    EXPECT_EQ(gbk.alternatives, "Hello. | Hey.\r\n\r\nOkay.\r\n");

    // In a UTF-8 chapter every file starts with the byte order mark, including an alternatives
    // file whose first line is empty.
    const ChapterBytes utf8 = chapterBytes(
        prepareChapter({withAlso("Hi.", "你好。", 1, {}), withAlso("Smile.", "微笑。", 2, {"Smile 😀"})})
            .lines);
    EXPECT_EQ(utf8.alternatives, "\xEF\xBB\xBF\r\nSmile \xF0\x9F\x98\x80\r\n");
    EXPECT_EQ(utf8.answers, "\xEF\xBB\xBFHi.\r\nSmile.\r\n") << "one encoding for the chapter";

    // The alternatives come out empty when no sentence has any left after dropping: "hi." differs
    // from "Hi." only in case, and " " cleans to nothing.
    for (const QStringList& none : {QStringList{}, QStringList{"hi.", " "}}) {
        EXPECT_EQ(chapterBytes(prepareChapter({withAlso("Hi.", "你好。", 1, none)}).lines).alternatives, "")
            << "no ALSO.TXT: " << none.join(",").toStdString();
    }
}

TEST(ChapterPreparation, SidesGivenTheOtherWayRound) {
    EXPECT_TRUE(sidesLookSwapped(pairs({{"你好", "Hi"}, {"再见", "Bye"}, {"OK", "好"}})));
    EXPECT_FALSE(sidesLookSwapped(pairs({{"你好", "Hi"}, {"Bye", "再见"}})));
    EXPECT_FALSE(sidesLookSwapped(pairs({{"I love 北京", "我爱北京"}, {"Hi", "你好"}})));
    EXPECT_FALSE(sidesLookSwapped({}));
}

// Every line, the last included, ends in CRLF. Only UTF-8 text gets the byte order mark, once at
// the start.
TEST(ChapterFileBytes, LinesEndWithCrLfAndUtf8HasItsMark) {
    EXPECT_EQ(chapterFileBytes(std::vector<Text>{"a", "b"}), "a\r\nb\r\n");
    EXPECT_EQ(chapterFileBytes(std::vector<Utf8Text>{Utf8Text("a")}), "\xEF\xBB\xBF"
                                                                      "a\r\n");
}

} // namespace
