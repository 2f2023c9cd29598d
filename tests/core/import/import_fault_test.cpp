// What the readers find wrong reads in English for the command line and in Chinese in the
// trainer, from one table: every kind has both, with its particulars in place.
#include "core/import/import_fault.hpp"
#include "core/import/readers/delimited_parser.hpp"
#include "core/import/readers/json_parser.hpp"
#include "core/import/readers/srt_parser.hpp"

#include <functional>
#include <gtest/gtest.h>

using namespace importing;

namespace {

// One reader input and the exact texts its fault must give: name becomes the test's name, parse
// runs the reader, and english and chinese are compared whole with what describe returns.
struct FaultCase {
    const char* name;
    std::function<Parsed()> parse;
    const char* english;
    const char* chinese;
};

// Reads the text as delimited input with default options, so the separator and the columns are
// left to the reader.
Parsed delimited(const char* text) {
    return parseDelimited(QString::fromUtf8(text), {});
}

// Each input trips the fault its case is named for. The English texts for the column layouts end
// with the --english N --chinese M hint, while the Chinese texts carry no command-line options, so
// the two are not word-for-word translations of each other.
const FaultCase faultCases[] = {
    {"UnknownSeparator", [] { return delimited("#separator:slash\nHi/你好\n"); },
     "unknown separator \"slash\": tab, comma, semicolon, pipe, colon, space or a single character",
     "不认识的分隔符“slash”：可以是 tab、comma、semicolon、pipe、colon、space 或单个字符"},
    {"UnclosedQuote", [] { return delimited("Hi\t你好\n\"Bye\t再见\n"); },
     "the quoted field that starts on this line is never closed (a \" is missing)",
     "从这一行开始的带引号的字段没有结束（缺少一个 \"）"},
    {"OneColumn", [] { return delimited("Hi 你好\nBye 再见\n"); },
     "cannot tell which column is English and which Chinese (every line is one column: no tab, comma or "
     "semicolon divides the English from the Chinese); name them with --english N --chinese M",
     "无法判断哪一列是英文、哪一列是中文（每行只有一列：没有制表符、逗号或分号把英文和中文分开）"},
    {"NoChineseColumn", [] { return delimited("Hi\tHello\nBye\tSee you\n"); },
     "cannot tell which column is English and which Chinese (no column holds Chinese); name them with "
     "--english N --chinese M",
     "无法判断哪一列是英文、哪一列是中文（没有一列是中文）"},
    {"TwoChineseColumns", [] { return delimited("Hi\t你好\t您好\nBye\t再见\t拜拜\n"); },
     "cannot tell which column is English and which Chinese (column 2 and column 3 both look Chinese); "
     "name them with --english N --chinese M",
     "无法判断哪一列是英文、哪一列是中文（第 2 列和第 3 列看起来都是中文）"},
    {"NoEnglishColumn", [] { return delimited("你好\t123\n再见\t456\n"); },
     "cannot tell which column is English and which Chinese (no column but the Chinese one holds English); "
     "name them with --english N --chinese M",
     "无法判断哪一列是英文、哪一列是中文（除了中文那一列，没有一列是英文）"},
    {"TwoEnglishColumns", [] { return delimited("Hi there\t你好\tHello there\nBye now\t再见\tSee you\n"); },
     "cannot tell which column is English and which Chinese (column 1 and column 3 both look English); "
     "name them with --english N --chinese M",
     "无法判断哪一列是英文、哪一列是中文（第 1 列和第 3 列看起来都是英文）"},
    {"InvalidJson",
     [] { return parseJson(QString::fromUtf8("[\n{\"english\": \"Hi\" \"chinese\": \"你好\"}\n]")); },
     "not valid JSON: unterminated object", "不是有效的 JSON：对象没有结束（缺少逗号或 }）"},
    {"UnterminatedJsonString", [] { return parseJson(QString::fromUtf8("[{\"english\": \"Hi")); },
     "not valid JSON: unterminated string", "不是有效的 JSON：字符串没有结束"},
    {"JsonNotAList",
     [] { return parseJson(QString::fromUtf8("{\"english\": \"Hi\", \"chinese\": \"你好\"}")); },
     "the JSON is not a list: write [{\"english\": \"...\", \"chinese\": \"...\"}, ...]",
     "JSON 不是列表：应写成 [{\"english\": \"...\", \"chinese\": \"...\"}, ...]"},
    {"CueWithoutTime",
     [] {
         // The second cue has its number, but the line after it is text, not a time line.
         return parseBilingualSrt(
             QString::fromUtf8("1\n00:00:01,000 --> 00:00:02,000\nHi\n你好\n\n2\nBye\n"));
     },
     "cue 2 has no time line like 00:00:01,000 --> 00:00:03,500",
     "字幕 2 没有时间行（如 00:00:01,000 --> 00:00:03,500）"},
    {"CueWithoutStart",
     [] {
         // A text line before the first number starts a cue that has neither a number nor a time
         // line.
         return parseBilingualSrt(
             QString::fromUtf8("Hello\n1\n00:00:01,000 --> 00:00:02,000\nHi.\n你好。\n"));
     },
     "a cue starts here without a number or a time line like 00:00:01,000 --> 00:00:03,500",
     "这里开始的字幕没有序号，也没有时间行（如 00:00:01,000 --> 00:00:03,500）"},
};

class ParseFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(ParseFaults, ReadInBothLanguages) {
    const FaultCase& c = GetParam();
    const Parsed parsed = c.parse();
    // ASSERT rather than EXPECT, because the next lines dereference parsed.error, which must hold
    // a value.
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(describe(parsed.error->fault, Language::english).toStdString(), c.english);
    EXPECT_EQ(describe(parsed.error->fault, Language::chinese).toStdString(), c.chinese);
}

// The last argument names each instantiated test after its case, so those names must be unique and
// usable in test names.
INSTANTIATE_TEST_SUITE_P(Readers, ParseFaults, testing::ValuesIn(faultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST(Faults, EveryKindReadsInBothLanguagesWithItsParticularsInPlace) {
    // Walks the integer values from 0 through that of cueWithoutStart and casts each to a kind;
    // this reaches every kind only while the enum counts up from 0 with cueWithoutStart last.
    for (int k = 0; k <= static_cast<int>(FaultKind::cueWithoutStart); ++k) {
        // Every kind gets two particulars, which is enough for kinds that use one or two; a text
        // that still shows % afterwards has left a placeholder unfilled.
        const Fault fault{static_cast<FaultKind>(k), {QStringLiteral("x"), QStringLiteral("y")}};
        for (const Language language : {Language::english, Language::chinese}) {
            const QString text = describe(fault, language);
            SCOPED_TRACE(std::to_string(k) + " " + text.toStdString());
            EXPECT_FALSE(text.isEmpty());
            EXPECT_FALSE(text.contains(u'%')) << "a particular left out";
            // Counts any code unit at or above 0x4E00 as Han: an English text must have none, and
            // a Chinese text must have at least one.
            const bool hasHan =
                std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4E00; });
            EXPECT_EQ(hasHan, language == Language::chinese);
        }
    }
}

TEST(Faults, ParticularsThatLookLikePlaceholdersStayAsWritten) {
    // The particulars look like placeholders themselves and come in reverse order. The expected
    // texts show them inserted once, as given, and not filled in again by a later substitution.
    const Fault fault{FaultKind::formatsDiffer, {QStringLiteral("%2"), QStringLiteral("%1")}};
    EXPECT_EQ(describe(fault, Language::english).toStdString(),
              "the two files are of different formats (.%2 and .%1): give --format");
    EXPECT_EQ(describe(fault, Language::chinese).toStdString(), "两个文件的格式不同（.%2 和 .%1）");
}

} // namespace
