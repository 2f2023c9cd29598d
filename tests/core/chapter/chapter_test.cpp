// Counting and loading a chapter's two files, including the files that make the two disagree.
#include "core/chapter/chapter.hpp"
#include "core/chapter/question_list.hpp"
#include "support/running_trainer.hpp"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct LoaderCase {
    const char* name;
    std::string answers; // raw bytes of TXT1.TXT
    std::string prompts; // raw bytes of TXT2.TXT
    // Lines up to the first empty line; a spaces-only line is still counted.
    int listed;          // items of the question list
    // Results of successive loadNextPair calls, then the pairs they leave.
    std::vector<bool> loads;
    std::vector<std::string> loadedAnswers;
    std::vector<std::string> loadedPrompts;
};

// In BlankLineInTheMiddle, "c" is paired with "y", not "z": the blank answer line loads nothing
// and uses no prompt line. After the end of the text every further call returns false, and a
// carriage return alone inside a line stays in the answer.
const LoaderCase loaderCases[] = {
    {"ThreeLinesWithFinalBreak",
     "a\r\nb\r\nc\r\n",
     "x\r\ny\r\nz\r\n",
     3,
     {true, true, true, false},
     {"a", "b", "c"},
     {"x", "y", "z"}},
    {"ThreeLinesWithoutFinalBreak",
     "a\r\nb\r\nc",
     "x\r\ny\r\nz",
     3,
     {true, true, true, false, false},
     {"a", "b", "c"},
     {"x", "y", "z"}},
    {"LfOnly", "a\nb\n", "x\ny\n", 2, {true, true, false}, {"a", "b"}, {"x", "y"}},
    {"EmptyLinesAfterTheLastQuestion",
     "a\r\nb\r\n\r\n\r\n",
     "x\r\ny\r\n",
     2,
     {true, true, false, false, false},
     {"a", "b"},
     {"x", "y"}},
    {"BlankLineInTheMiddle",
     "a\r\n\r\nc\r\n",
     "x\r\ny\r\nz\r\n",
     1,
     {true, false, true, false},
     {"a", "c"},
     {"x", "y"}},
    {"SpacesOnlyLineIsCountedButStopsLoading",
     "a\r\n \xA1\xA1 \r\nc",
     "x\r\ny\r\nz",
     3,
     {true, false, true, false},
     {"a", "c"},
     {"x", "y"}},
    {"CarriageReturnInTheMiddleStays",
     "a\rb\r\nc\r\n",
     "x\r\ny\r\n",
     2,
     {true, true},
     {"a\rb", "c"},
     {"x", "y"}},
    {"Byte26EndsTheReadableText",
     "a\r\nb\r\n\x1A"
     "c\r\nd\r\n",
     "x\r\ny\r\nz\r\nw\r\n",
     2,
     {true, true, false, false},
     {"a", "b"},
     {"x", "y"}},
    {"ShortPromptFileGivesEmptyPrompts",
     "a\r\nb\r\nc",
     "x\r\n",
     3,
     {true, true, true},
     {"a", "b", "c"},
     {"x", "", ""}},
    {"EmptyAnswerFile", "", "x\r\n", 0, {false, false}, {}, {}},
    // A lead byte before a line break is a broken character, U+FFFD: the line ends at the break.
    {"LeadByteBeforeLfEndsTheLine",
     "\x81\x0A"
     "b\r\nc\r\n",
     "x\r\ny\r\nz\r\n",
     3,
     {true, true, true, false},
     {"\x84\x31\xA4\x37", "b", "c"},
     {"x", "y", "z"}},
};

class ChapterLoader : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(ChapterLoader, CountsAndLoadsAsTheFilesAllow) {
    const LoaderCase& c = GetParam();
    Installation installation;
    installation.writeChapterFile(1, "TXT1.TXT", c.answers);
    installation.writeChapterFile(1, "TXT2.TXT", c.prompts);
    Chapter chapter(installation.folder());
    // The counts and loads below need an opened chapter, so the test stops if opening fails.
    ASSERT_EQ(chapter.open("1"), Chapter::Opening::opened);
    EXPECT_EQ(chapter.questionCount(), c.listed);
    for (std::size_t i = 0; i < c.loads.size(); ++i) {
        EXPECT_EQ(chapter.loadNextPair(), c.loads[i]) << "call " << i + 1;
    }
    std::vector<std::string> answers;
    std::vector<std::string> prompts;
    // pair() is numbered from 1 up to loadedCount(), which counts only loads that returned true.
    for (int question = 1; question <= chapter.loadedCount(); ++question) {
        answers.push_back(chapter.pair(question).answer);
        prompts.push_back(chapter.pair(question).prompt);
    }
    EXPECT_EQ(answers, c.loadedAnswers);
    EXPECT_EQ(prompts, c.loadedPrompts);
    // Asking one past the loaded pairs gives an empty answer rather than failing.
    EXPECT_EQ(chapter.pair(chapter.loadedCount() + 1).answer, "") << "no pair past the loaded ones";
}

INSTANTIATE_TEST_SUITE_P(Files, ChapterLoader, ::testing::ValuesIn(loaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChapterLoaderTopic, FirstPairNamesTheChapterInFullWidthParentheses) {
    Installation installation;
    installation.writeSettings(validSettings());
    installation.writeChapter(1, {"Nice to meet you.", "Hello."}, {"很高兴认识你。", "你好。"});
    RunningTrainer session(installation);
    // The topic is the first answer followed by its prompt in full-width parentheses.
    EXPECT_EQ(utf8(session.view.topic), "当前章节主题：Nice to meet you.（很高兴认识你。）");
    EXPECT_EQ(utf8(session.view.heading), "当前第 1 章，共 2 道题目");
    EXPECT_EQ(session.view.listLength, 2);
    // selected is 0-based, so questionListItem is given selected + 1 for the first item.
    EXPECT_EQ(session.view.selected, 0);
    EXPECT_EQ(utf8(questionListItem(session.view.selected + 1)), "第 1 题");
}

// The topic is the first pair that loads, also when a blank first line held it back.
TEST(ChapterLoaderTopic, IsTheFirstPairLoaded) {
    Installation installation;
    installation.writeChapterFile(1, "TXT1.TXT", "\r\nSecond.\r\nThird.\r\n");
    installation.writeChapterFile(1, "TXT2.TXT", "x\r\ny\r\nz\r\n");
    Chapter chapter(installation.folder());
    ASSERT_EQ(chapter.open("1"), Chapter::Opening::opened);
    // The blank first line makes the first call return false, with no topic yet.
    EXPECT_FALSE(chapter.loadNextPair());
    EXPECT_FALSE(chapter.topic().has_value());
    // Both later loads leave the topic at the first loaded pair. Its prompt is "x" because the
    // blank line used no prompt line.
    for (int later = 0; later < 2; ++later) {
        EXPECT_TRUE(chapter.loadNextPair());
        const std::optional<QuestionPair> topic = chapter.topic();
        ASSERT_TRUE(topic.has_value());
        EXPECT_EQ(topic->answer, "Second.");
        EXPECT_EQ(topic->prompt, "x");
    }
}

// A chapter of one line without a line break names its topic like any other.
TEST(ChapterLoaderTopic, IsAlsoTheOnlyLineOfAFileWithoutALineBreak) {
    Installation installation;
    installation.writeChapterFile(1, "TXT1.TXT", "Only.");
    installation.writeChapterFile(1, "TXT2.TXT", "唯一。");
    Chapter chapter(installation.folder());
    ASSERT_EQ(chapter.open("1"), Chapter::Opening::opened);
    ASSERT_TRUE(chapter.loadNextPair());
    ASSERT_TRUE(chapter.topic().has_value());
    EXPECT_EQ(chapter.topic()->answer, "Only.");
    // The single line is used up, so the next load returns false.
    EXPECT_FALSE(chapter.loadNextPair());
}

// A hand-made GBK chapter whose first prompt breaks off before CR LF: the prompt, and the topic
// quoting it, show U+FFFD for the broken character and nothing more of it, and the next line
// reads whole.
TEST(ChapterLoaderTopic, BrokenCharacterBeforeCrLfShowsAsReplacement) {
    Installation installation;
    installation.writeSettings(validSettings());
    for (const char* name : {"TXT1.TXT", "TXT2.TXT"}) {
        // The fixture bytes are copied unchanged from the source tree. VENLORIN_SOURCE_DIR is
        // joined as a string literal, so it must be defined as a quoted string at build time.
        QFile fixture(QStringLiteral(VENLORIN_SOURCE_DIR "/tests/core/chapter/fixtures/broken-character/") +
                      QLatin1String(name));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly)) << name;
        installation.writeChapterFile(1, name, fixture.readAll().toStdString());
    }
    RunningTrainer session(installation);
    EXPECT_EQ(utf8(session.view.prompt), "我喜欢苹\uFFFD");
    EXPECT_EQ(utf8(session.view.topic), "当前章节主题：I like apples.（我喜欢苹\uFFFD）");
    // nextQuestion reads the following line whole, so the broken character did not swallow the
    // line break.
    session.trainer.nextQuestion();
    EXPECT_EQ(utf8(session.view.prompt), "她有两只猫。");
}

// missing names the file deleted from chapter 1; message is the error the trainer must show for
// it.
struct OpenFailure {
    const char* missing;
    const char* message;
};

class ChapterLoaderOpen : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(ChapterLoaderOpen, UnopenableFileEndsTheProgramWithItsMessage) {
    Installation installation;
    installation.writeSettings(validSettings());
    installation.writeChapter(1, {"a"}, {"x"});
    // writeChapter creates both files, so removing one leaves the other in place.
    QFile::remove(
        QString::fromStdString(installation.dir.file(std::string("res/section1/") + GetParam().missing)));
    RunningTrainer session(installation, false);
    // Exactly one error box, titled with the chapter, and the program is ended once.
    ASSERT_EQ(session.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(utf8(session.fakes.messages.shown[0].message), GetParam().message);
    EXPECT_EQ(utf8(session.fakes.messages.shown[0].title), "第1章");
    EXPECT_EQ(session.fakes.messages.shown[0].kind, MessageKind::error);
    EXPECT_EQ(session.fakes.end.ended, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, ChapterLoaderOpen,
                         ::testing::Values(OpenFailure{"TXT1.TXT", "打开txt1.txt失败，无法继续运行！"},
                                           OpenFailure{"TXT2.TXT", "打开txt2.txt失败，无法继续运行！"}));

TEST(ChapterLoaderOpenBoth, AFailedOpenHoldsNeitherFile) {
    Installation installation;
    // Only the prompt file exists, so both opens fail at the answer file; the inner scope destroys
    // that Chapter before the answer file is written.
    installation.writeChapterFile(1, "TXT2.TXT", "x\r\n");
    {
        Chapter chapter(installation.folder());
        EXPECT_EQ(chapter.open("1"), Chapter::Opening::answerFileFailed);
        EXPECT_EQ(chapter.open("2"), Chapter::Opening::answerFileFailed);
    }
    installation.writeChapterFile(1, "TXT1.TXT", "a\r\n");
    Chapter chapter(installation.folder());
    EXPECT_EQ(chapter.open("1"), Chapter::Opening::opened) << "the prompt file was not left locked";
    Chapter second(installation.folder());
    // While the first Chapter holds the files, a second open of the same chapter fails at the
    // answer file.
    EXPECT_EQ(second.open("1"), Chapter::Opening::answerFileFailed) << "held while open";
    // close() lets the files go, so the second Chapter can now open them.
    chapter.close();
    EXPECT_EQ(second.open("1"), Chapter::Opening::opened) << "closing lets them go";
}

} // namespace

namespace {

TEST(ChapterAlternatives, ALineOfAlsoTxtSplitsAtSpacedBarsOnly) {
    const std::string barInACharacter = "\x81\x7c"; // a GBK character whose second byte is "|"
    // A line splits only at a bar with spaces on both sides, so "either|or" stays whole. Blank
    // pieces and surrounding spaces are dropped. The bar ending a two-byte character is not a
    // separator even when " | " follows it.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}},
        {"   ", {}},
        {"I'm a student.", {"I'm a student."}},
        {"I'm a student. | I am a pupil.", {"I'm a student.", "I am a pupil."}},
        {"  a  |  | b | ", {"a", "b"}},
        {"either|or", {"either|or"}},
        {barInACharacter + " | " + barInACharacter + "b", {barInACharacter, barInACharacter + "b"}},
    };
    for (const auto& [line, alternatives] : cases) {
        std::vector<std::string> found;
        for (const Text& alternative : alternativesOfLine(line)) {
            found.push_back(alternative);
        }
        EXPECT_EQ(found, alternatives) << line;
    }
}

TEST(ChapterAlternatives, LoadLineByLineWithTheirQuestionsInAnyChapterEncoding) {
    struct Case {
        const char* name;
        std::string also; // raw bytes of ALSO.TXT; empty: no file
        std::vector<std::vector<std::string>> alternatives;
    };
    // Lines go to questions in order: a shorter file leaves later questions with none, a blank
    // line gives its question none, and no file gives all none. The UTF-8 file with its mark is
    // converted, so its expected text is different raw bytes.
    const Case cases[] = {
        {"no file", "", {{}, {}, {}}},
        {"shorter than the chapter", "a1 | a2\r\n", {{"a1", "a2"}, {}, {}}},
        {"a blank line between", "a1\r\n\r\nc1\r\n", {{"a1"}, {}, {"c1"}}},
        {"UTF-8 with its mark", "\xEF\xBB\xBF\xE4\xBD\xA0 | b\n", {{"\xC4\xE3", "b"}, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation installation;
        installation.writeChapter(1, {"a", "b", "c"}, {"x", "y", "z"});
        // An empty also string means no ALSO.TXT is written at all.
        if (!c.also.empty()) {
            installation.writeChapterFile(1, "ALSO.TXT", c.also);
        }
        Chapter chapter(installation.folder());
        ASSERT_EQ(chapter.open("1"), Chapter::Opening::opened);
        chapter.requestPairs(3);
        // After requestPairs(3), all three pairs must be loaded so each can be checked by number.
        ASSERT_EQ(chapter.loadedCount(), 3);
        for (int question = 1; question <= 3; ++question) {
            const std::vector<Text>& loaded = chapter.pair(question).alternatives;
            EXPECT_EQ(std::vector<std::string>(loaded.begin(), loaded.end()),
                      c.alternatives[static_cast<std::size_t>(question - 1)])
                << "question " << question;
        }
    }
}

} // namespace
