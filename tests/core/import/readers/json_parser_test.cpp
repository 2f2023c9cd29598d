// JSON lists of {"english", "chinese"} objects, with perhaps their "also".
#include "core/import/parsed_summary.hpp"
#include "core/import/readers/json_parser.hpp"

#include <gtest/gtest.h>

using namespace importing;

namespace {

// pairs, skipped and error are compared as the summary strings from parsed_summary.hpp; skipped
// and error default to empty.
struct JsonCase {
    const char* name;
    const char* input;
    std::string pairs;
    std::string skipped = "";
    std::string error = "";
};

const JsonCase jsonCases[] = {
    {"ListOfObjects",
     R"([
  {"english": "I like apples.", "chinese": "我喜欢苹果。"},
  {"chinese": "她有两只猫。", "english": "She has two cats."}
])",
     "I like apples.=我喜欢苹果。@2; She has two cats.=她有两只猫。@3"},
    {"ExtraFieldsIgnored", R"([{"id": 7, "english": "Hi", "chinese": "你好", "tags": ["a", "b"]}])",
     "Hi=你好@1"},
    {"EscapesRead", R"([{"english": "Say \"hi\"\n", "chinese": "\u8bf4"}])", "Say \"hi\"\n=说@1"},
    {"MembersWithoutBothTextsSkippedByLine",
     "[\n{\"english\": \"Hi\"},\n\"just text\",\n{\"english\": 3, \"chinese\": \"三\"},\n"
     "{\"english\": \"Bye\", \"chinese\": \"再见\"},\n[1, 2]\n]",
     "Bye=再见@5", "notAPair@2; notAPair@3; notAPair@4; notAPair@6"},
    // Brackets and commas inside texts do not move the members' lines.
    {"BracketsInsideTexts",
     "[{\"english\": \"a, [b] {c}\", \"note\": \"x\\\"],\", \"chinese\": \"甲\"},\n\n{\"english\": \"d\"}]",
     "a, [b] {c}=甲@1", "notAPair@3"},
    {"AlsoAListOfTextsOrOneText",
     "[{\"english\": \"Hi\", \"chinese\": \"你好\", \"also\": [\"Hello\", \"Hey\"]},\n"
     "{\"english\": \"Bye\", \"chinese\": \"再见\", \"also\": \"Goodbye\"},\n"
     "{\"english\": \"OK\", \"chinese\": \"好\", \"also\": null},\n"
     "{\"english\": \"Yes\", \"chinese\": \"是\", \"also\": []}]",
     "Hi=你好@1[Hello/Hey]; Bye=再见@2[Goodbye]; OK=好@3; Yes=是@4"},
    {"AlsoOfAnotherKindSkipsTheMember",
     "[{\"english\": \"Hi\", \"chinese\": \"你好\", \"also\": 3},\n"
     "{\"english\": \"Bye\", \"chinese\": \"再见\", \"also\": [\"Goodbye\", 2]},\n"
     "{\"english\": \"OK\", \"chinese\": \"好\", \"also\": {\"a\": \"b\"}},\n"
     "{\"english\": \"Yes\", \"chinese\": \"是\"}]",
     "Yes=是@4", "badAlso@1; badAlso@2; badAlso@3"},
    {"EmptyList", "[]", ""},
    {"InvalidJsonNamesItsLine", "[\n{\"english\": \"Hi\", \"chinese\": \"你好\"},\n{\"english\" \"Bye\"}\n]",
     "", "", "malformed@3"},
    {"TrailingComma", "[{\"english\": \"Hi\", \"chinese\": \"你好\"},\n]", "", "", "malformed@2"},
    {"NotAList", R"({"english": "Hi", "chinese": "你好"})", "", "", "malformed@1"},
    {"Empty", "", "", "", "malformed@1"},
};

class Json : public testing::TestWithParam<JsonCase> {};

// All three checks are EXPECTs, so one run shows every mismatch in a case.
TEST_P(Json, FindsThePairs) {
    const JsonCase& c = GetParam();
    const Parsed parsed = parseJson(QString::fromUtf8(c.input));
    EXPECT_EQ(errorOf(parsed), c.error);
    EXPECT_EQ(pairsOf(parsed.pairs), c.pairs);
    EXPECT_EQ(skippedOf(parsed.skipped), c.skipped);
}

INSTANTIATE_TEST_SUITE_P(Files, Json, testing::ValuesIn(jsonCases),
                         [](const testing::TestParamInfo<JsonCase>& info) { return info.param.name; });

} // namespace
