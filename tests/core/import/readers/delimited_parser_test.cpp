// TSV and CSV files: separators, quoting, header lines, column names and columns found from their
// content.
#include "core/import/parsed_summary.hpp"
#include "core/import/readers/delimited_parser.hpp"

#include <gtest/gtest.h>

using namespace importing;

namespace {

// One delimited input and the summaries expected of it. skipped, error and options default to
// empty, so most cases give only their pairs.
struct DelimitedCase {
    const char* name;
    const char* input; // UTF-8
    std::string pairs;
    std::string skipped = "";
    std::string error = "";
    DelimitedOptions options = {};
};

DelimitedOptions columns(int english, int chinese) {
    return DelimitedOptions{u'\t', english, chinese};
}

// Only a separator, with both column numbers 0, so the columns are found from their content. The
// separator is only a preference: TabWinsOverCommasInSentences still splits on tabs although a
// comma is given.
DelimitedOptions prefer(QChar separator) {
    return DelimitedOptions{separator, 0, 0};
}

// Expected line numbers are the file's physical lines counted from 1. Header lines count, so a
// pair after #separator sits at 2, and a quoted field spanning two lines puts the next pair at 3.
// Pairs always read English=Chinese, whichever column held which. Every case that expects an error
// expects no pairs and no skipped lines.
const DelimitedCase delimitedCases[] = {
    // Separators.
    {"TabEnglishFirst", "I like apples.\t我喜欢苹果。\nShe has two cats.\t她有两只猫。\n",
     "I like apples.=我喜欢苹果。@1; She has two cats.=她有两只猫。@2"},
    {"TabWinsOverCommasInSentences", "Yes, I do.\t是的，我会。\nNo, thanks.\t不，谢谢。\n",
     "Yes, I do.=是的，我会。@1; No, thanks.=不，谢谢。@2", "", "", prefer(u',')},
    {"CommaChineseFirst", "我喜欢苹果。,I like apples.\r\n她有两只猫。,She has two cats.\r\n",
     "I like apples.=我喜欢苹果。@1; She has two cats.=她有两只猫。@2", "", "", prefer(u',')},
    {"SemicolonWhereCommasVary", "Hi, Tom;你好，汤姆\nGood night;晚安\nWell, well, well;好吧\n",
     "Hi, Tom=你好，汤姆@1; Good night=晚安@2; Well, well, well=好吧@3", "", "", prefer(u',')},
    {"SeparatorHeaderLine", "#separator:semicolon\nHi, Tom;你好，汤姆\n", "Hi, Tom=你好，汤姆@2"},
    {"SeparatorHeaderNamesPipe", "#separator:Pipe\nHi|你好\n", "Hi=你好@2"},
    {"SeparatorHeaderGivesACharacter", "#separator:/\nHi/你好\n", "Hi=你好@2"},
    {"UnknownSeparatorName", "#separator:slash\nHi/你好\n", "", "", "malformed@1"},
    // Header lines and rows of column names.
    {"OtherHeaderLinesPassedOver", "#html:false\n#deck:Mine\n#separator:tab\nHi\t你好\n", "Hi=你好@4"},
    {"ColumnsHeaderLine", "#separator:tab\n#columns:Chinese\tEnglish\n你好\tHi\n", "Hi=你好@3"},
    {"HeaderRowNamesTheColumns", "中文,英文\n你好,Hi\n", "Hi=你好@2", "", "", prefer(u',')},
    {"HeaderRowAnyCase", "ZH\tNotes\tEN\n你好\tgreeting\tHi\n", "Hi=你好@2"},
    {"HeaderRowAnswerPrompt", "prompt;answer\n早上好;Good morning\n", "Good morning=早上好@2"},
    {"HeaderRowGuessedFromContent", "Front\tBack\nHi\t你好\nBye\t再见\n", "Hi=你好@2; Bye=再见@3", "names@1"},
    // Flash-card exports name the columns that hold tags: they are no English.
    {"TagsColumnIsNoEnglish",
     "#separator:tab\n#tags column:3\nHello there\t你好\tlesson one\nGood bye\t再见\tlesson two\n",
     "Hello there=你好@3; Good bye=再见@4"},
    {"TagsColumnLooksEnglishWithoutItsHeader", "Hello there\t你好\tlesson one\nGood bye\t再见\tlesson two\n",
     "", "", "layout@1"},
    // Columns given on the command line.
    {"GivenColumns", "1\tHi\t你好\n2\tBye\t再见\n", "Hi=你好@1; Bye=再见@2", "", "", columns(2, 3)},
    {"GivenColumnsSkipTheirNamesRow", "id\tenglish\tchinese\n1\tHi\t你好\n", "Hi=你好@2", "", "",
     columns(2, 3)},
    {"GivenColumnsBeyondARow", "1\tHi\t你好\n2\tBye\n", "Hi=你好@1", "columns@2", "", columns(2, 3)},
    // Quoting as RFC 4180 has it.
    {"CommaInsideQuotes", "\"Yes, I do.\",是的\n", "Yes, I do.=是的@1", "", "", prefer(u',')},
    {"DoubledQuotes", "\"He said \"\"hi\"\".\",他说“嗨”。\n", "He said \"hi\".=他说“嗨”。@1", "", "",
     prefer(u',')},
    {"LineBreakInsideQuotesKeepsLineNumbers", "\"One\r\ntwo\",一二\r\nThree,三\r\n",
     "One\r\ntwo=一二@1; Three=三@3", "", "", prefer(u',')},
    {"SpacesAroundQuotedField", "Hi,  \"你好，朋友\"  \n", "Hi=你好，朋友@1", "", "", prefer(u',')},
    {"QuotesThatDoNotEncloseTheField", "\"Hi,\" she said.\t\"你好，\"她说。\n",
     "\"Hi,\" she said.=\"你好，\"她说。@1"},
    {"QuoteInsideAField", "He said \"no\"\t他说不\n", "He said \"no\"=他说不@1"},
    {"UnclosedQuote", "Hi\t你好\n\"Bye\t再见\nOK\t好\n", "", "", "malformed@2"},
    {"UnclosedQuoteAfterAMultiLineField", "\"a\nb\",甲乙\n\"c,丙\n", "", "", "malformed@3", prefer(u',')},
    // A column of other accepted answers, found by its name.
    {"AlsoColumnApartByBarsWithOrWithoutSpaces",
     "english\tchinese\talso\nHi\t你好\tHello | Hey|Yo\nBye\t再见\t\nOK\t好\n",
     "Hi=你好@2[Hello/Hey/Yo]; Bye=再见@3; OK=好@4"},
    {"AlternativesColumnQuotedInCsv",
     "English,Chinese,Alternatives\n\"Yes, I do.\",是的,\"Yes, I will. | Yes, sure.\"\n",
     "Yes, I do.=是的@2[Yes, I will./Yes, sure.]", "", "", prefer(u',')},
    {"AlsoColumnNamedInChinese", "中文\t英文\t其他答案\n你好\tHi\t | Hello | \n", "Hi=你好@2[Hello]"},
    {"AlsoColumnInTheColumnsHeaderLine", "#columns:english\tchinese\tALSO\nHi\t你好\tHello\n",
     "Hi=你好@2[Hello]"},
    {"AlsoColumnWithGivenColumns", "id\tenglish\tchinese\talso\n1\tHi\t你好\tHello\n", "Hi=你好@2[Hello]", "",
     "", columns(2, 3)},
    // Its sentences are no second English column, and its name makes the first row one of names.
    {"AlsoColumnBesideColumnsFoundByContent",
     "Front\tBack\talso\nHello there\t你好\tHi there\nGood bye\t再见\tBye now\n",
     "Hello there=你好@2[Hi there]; Good bye=再见@3[Bye now]"},
    {"WordListStartingWithAlso", "also\t也\nHi there\t你好\n", "also=也@1; Hi there=你好@2"},
    // Lines that hold no pair.
    {"BlankLinesPassedOver", "\nHi\t你好\n\n\t\nBye\t再见\n\n", "Hi=你好@2; Bye=再见@5"},
    {"TooFewColumns", "Hi\t你好\nlonely\nBye\t再见\n", "Hi=你好@1; Bye=再见@3", "columns@2"},
    {"LoneCarriageReturnEndings", "Hi\t你好\rBye\t再见\r", "Hi=你好@1; Bye=再见@2"},
    {"EmptyFile", "", ""},
    // Layouts that say nothing of the languages.
    {"NoChineseColumn", "Hi\tHello\nBye\tSee you\n", "", "", "layout@1"},
    {"OneColumn", "Hi 你好\nBye 再见\n", "", "", "layout@1"},
};

class Delimited : public testing::TestWithParam<DelimitedCase> {};

// All three checks are EXPECTs, so a case that gets the error, the pairs and the skips wrong
// reports all three.
TEST_P(Delimited, FindsThePairs) {
    const DelimitedCase& c = GetParam();
    const Parsed parsed = parseDelimited(QString::fromUtf8(c.input), c.options);
    EXPECT_EQ(errorOf(parsed), c.error);
    EXPECT_EQ(pairsOf(parsed.pairs), c.pairs);
    EXPECT_EQ(skippedOf(parsed.skipped), c.skipped);
}

INSTANTIATE_TEST_SUITE_P(Files, Delimited, testing::ValuesIn(delimitedCases),
                         [](const testing::TestParamInfo<DelimitedCase>& info) { return info.param.name; });

// Twenty thousand lines give the reader room to report progress several times. The values must
// never fall, must start above 0 and must end at exactly 1.0.
TEST(Delimited, ProgressRisesToTheEnd) {
    QString text;
    for (int i = 0; i < 20000; ++i) {
        text += QStringLiteral("Sentence %1.\t句子%1。\n").arg(i);
    }
    std::vector<double> seen;
    const Parsed parsed = parseDelimited(text, {}, [&](double done) { seen.push_back(done); });
    EXPECT_EQ(parsed.pairs.size(), 20000u);
    // ASSERT, because front and back are read below, and fewer than three reports could not show a
    // rise.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.front(), 0.0);
    // Compared exactly: the last report must be 1.0 itself, not a value near it.
    EXPECT_EQ(seen.back(), 1.0);
}

// The skipped entry keeps the line's own text, which skippedOf leaves out of its summary.
TEST(Delimited, SkippedLineShowsWhatWasThere) {
    const Parsed parsed = parseDelimited(QStringLiteral("Hi\t你好\nalone\n"), {});
    ASSERT_EQ(parsed.skipped.size(), 1u);
    EXPECT_EQ(parsed.skipped[0].text, QStringLiteral("alone"));
}

} // namespace
