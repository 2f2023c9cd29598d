// Two plain text files, line by line.
#include "core/import/parsed_summary.hpp"
#include "core/import/readers/line_pairs.hpp"

#include <gtest/gtest.h>

using namespace importing;

namespace {

TEST(LinePairs, LineByLine) {
    // Each tuple gives the case's name, the English text, the Chinese text, and the expected pair
    // and skip summaries. A skipped Chinese line shows as 1:N because place() prefixes a nonzero
    // file number, while English lines show the bare number.
    const std::tuple<const char*, const char*, const char*, std::string, std::string> cases[] = {
        // name, English, Chinese, pairs, skipped
        {"Aligned", "Hi\r\nBye\r\n", "你好\r\n再见\r\n", "Hi=你好@1; Bye=再见@2", ""},
        {"FinalBreakOnOneSide", "Hi\nBye", "你好\n再见\n\n\n", "Hi=你好@1; Bye=再见@2", ""},
        {"BlankOnBothSidesPassedOver", "Hi\n\nBye\n", "你好\n  \n再见\n", "Hi=你好@1; Bye=再见@3", ""},
        // A side left blank stays a pair: the chapter's preparation says so.
        {"BlankOnOneSide", "Hi\n\nBye", "你好\n谢谢\n再见\n", "Hi=你好@1; =谢谢@2; Bye=再见@3", ""},
        {"BlankAtTheEndOfOneSide", "Hi\n\n", "你好\n谢谢\n", "Hi=你好@1", "noPartner@1:2"},
        {"EnglishLonger", "Hi\nBye\nOK\n\nNo\n", "你好\n", "Hi=你好@1",
         "noPartner@2; noPartner@3; noPartner@5"},
        {"ChineseLonger", "Hi\n", "你好\n再见\n", "Hi=你好@1", "noPartner@1:2"},
    };
    for (const auto& [name, english, chinese, pairs, skipped] : cases) {
        const Parsed parsed = parseLinePairs(QString::fromUtf8(english), QString::fromUtf8(chinese));
        // Streaming name labels which case in the loop failed, since these are not separate tests;
        // none of these cases may end in an error.
        EXPECT_FALSE(parsed.error) << name;
        EXPECT_EQ(pairsOf(parsed.pairs), pairs) << name;
        EXPECT_EQ(skippedOf(parsed.skipped), skipped) << name;
    }
}

} // namespace
