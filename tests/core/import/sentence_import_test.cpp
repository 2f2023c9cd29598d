// Files with bytes that are no text: refused with every such line named, or, asked to, read on
// with U+FFFD for each bad sequence and the lines named, whichever way round two files were given.
#include "core/import/sentence_import.hpp"
#include "core/text/codec.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace importing;

namespace {

std::string gbk(const char* utf8) {
    return codec::gbk(utf8);
}

std::string lines(const std::vector<SourceLine>& places) {
    std::string out;
    for (const SourceLine& place : places) {
        out += (out.empty() ? "" : " ") + std::to_string(place.file) + ":" + std::to_string(place.line);
    }
    return out;
}

std::string pairs(const PreparedChapter& chapter) {
    std::string out;
    for (const SentencePair& pair : chapter.pairs) {
        out += (out.empty() ? "" : "; ") + pair.english.toStdString() + "=" + pair.chinese.toStdString();
    }
    return out;
}

struct LossyCase {
    const char* name;
    // Written in this order and given so; the English file first unless `inOrder` is false.
    std::vector<std::pair<const char*, std::string>> files;
    bool inOrder;
    // Refused: the lines named, and the encoding told.
    std::string badLines;
    InputEncoding encoding;
    // Read lossy: the pairs and the lines named, by the files as read (English first).
    std::string pairs;
    std::string replacedLines;
};

const LossyCase lossyCases[] = {
    {"GbkTsvWithTwoBadLines",
     {{"words.tsv", "Hi\t" + gbk("你好") + "\r\nBye\t" + gbk("再") + "\x81\r\nOK\t" + gbk("好") +
                        "\r\nNo\t\xFF" + gbk("不") + "\r\n"}},
     true,
     "0:2 0:4",
     InputEncoding::gbk,
     "Hi=你好; Bye=再�; OK=好; No=�不",
     "0:2 0:4"},
    {"BothTextFilesBad",
     {{"english.txt", "I like apples.\nShe \x81 cats.\n"},
      {"chinese.txt", gbk("我喜欢") + "\xFF\n" + gbk("她")}},
     true,
     "0:2 1:1",
     InputEncoding::gbk,
     "I like apples.=我喜欢�; She � cats.=她",
     "0:2 1:1"},
    // Picked together in a dialog, the Chinese file first: its line is named as the second file's.
    {"TextFilesTheOtherWayRound",
     {{"chinese.txt", gbk("我喜欢苹果。") + "\r\n" + gbk("她有") + "\x81\r\n"},
      {"english.txt", "I like apples.\r\nShe has two cats.\r\n"}},
     false,
     "0:2",
     InputEncoding::gbk,
     "I like apples.=我喜欢苹果。; She has two cats.=她有�",
     "1:2"},
    {"Utf8MarkWithABadByte",
     {{"words.tsv", "\xEF\xBB\xBFHi\t\xE4\xBD\xA0\xE5\xA5\xBD\nBye\t\xFF\xE5\x86\x8D\n"}},
     true,
     "0:2",
     InputEncoding::utf8,
     "Hi=你好; Bye=�再",
     "0:2"},
};

class LossyReading : public testing::TestWithParam<LossyCase> {
protected:
    ImportRequest request(bool lossy) const {
        ImportRequest r;
        for (const auto& [name, bytes] : GetParam().files) {
            dir_.write(name, bytes);
            r.files.emplace_back(dir_.file(name));
        }
        r.filesInOrder = GetParam().inOrder;
        r.lossy = lossy;
        return r;
    }

    TempDir dir_;
};

TEST_P(LossyReading, RefusedUnlessAskedThenReadOnWithTheLinesNamed) {
    const LossyCase& c = GetParam();
    const ImportReading refused = readSentences(request(false));
    ASSERT_TRUE(refused.problem);
    EXPECT_EQ(refused.problem->kind, ImportProblem::Kind::notText);
    EXPECT_EQ(lines(refused.problem->badLines), c.badLines);
    EXPECT_EQ(lines({refused.problem->place}), c.badLines.substr(0, c.badLines.find(' ')));
    EXPECT_EQ(refused.problem->encoding, c.encoding);

    const ImportReading lossy = readSentences(request(true));
    ASSERT_FALSE(lossy.problem) << static_cast<int>(lossy.problem->kind);
    EXPECT_EQ(pairs(lossy.chapter), c.pairs);
    EXPECT_EQ(lines(lossy.replacedLines), c.replacedLines);
}

INSTANTIATE_TEST_SUITE_P(Files, LossyReading, testing::ValuesIn(lossyCases),
                         [](const testing::TestParamInfo<LossyCase>& info) { return info.param.name; });

TEST(LossyReading, TextFilesNameNoLine) {
    TempDir dir;
    dir.write("words.tsv", "Hi\t" + gbk("你好") + "\r\n");
    ImportRequest r;
    r.files = {dir.file("words.tsv")};
    r.lossy = true;
    const ImportReading reading = readSentences(r);
    EXPECT_FALSE(reading.problem);
    EXPECT_TRUE(reading.replacedLines.empty());
    EXPECT_EQ(pairs(reading.chapter), "Hi=你好");
}

} // namespace
