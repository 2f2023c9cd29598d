// The word grid: words on the slots in their scattered order, clicked into the answer box.
#include "support/running_trainer.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

// Each test gets a fresh fixture and so a fresh Installation. start() must run before
// slotCaptions(), which reads through session and needs it set.
class WordGridTest : public ::testing::Test {
protected:
    // The input= entry of validSettings() is rewritten. The default "1" is the clicking mode the
    // grid tests use, and tests pass "0" for typing mode.
    void start(const std::vector<std::string>& answers, const char* input = "1") {
        std::string s = replaced(validSettings(), "input=0", std::string("input=") + input);
        installation.writeSettings(s);
        // One placeholder prompt per answer, so both chapter files have the same number of lines.
        std::vector<std::string> prompts(answers.size(), "提示");
        installation.writeChapter(1, answers, prompts);
        // Constructing the session already puts chapter 1's first sentence on the grid, since
        // tests read the slots right after start().
        session = std::make_unique<RunningTrainer>(installation);
    }
    // Captions come out in slot order, so index 0 is slot 1; a taken or unused slot has an empty
    // caption.
    std::vector<std::string> slotCaptions() const {
        std::vector<std::string> captions;
        for (const Text& word : session->view.wordSlots) {
            captions.push_back(utf8(word));
        }
        return captions;
    }
    Installation installation;
    std::unique_ptr<RunningTrainer> session;
};

// The four words fill slots 1 to 4 in sentence order, every later slot is empty, and nothing of
// the second sentence is shown yet.
TEST_F(WordGridTest, SentenceLandsOnTheFirstSlots) {
    start({"I am a student.", "Next one."});
    const std::vector<std::string> all = slotCaptions();
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 4),
              (std::vector<std::string>{"I", "am", "a", "student."}));
    EXPECT_TRUE(std::all_of(all.begin() + 4, all.end(), [](const std::string& c) { return c.empty(); }));
}

TEST_F(WordGridTest, ClickingTheWordsInOrderBuildsTheAnswerThatIsCorrect) {
    start({"I am a student.", "Next one."});
    // Slots are numbered from 1, so taking slot n empties caption index n - 1.
    for (int slot = 1; slot <= 4; ++slot) {
        session->trainer.takeWord(slot);
        EXPECT_EQ(slotCaptions()[slot - 1], "");
    }
    // Words taken are followed by a space unless they end in a comma or full stop, so the box ends
    // at "student." and equals the sentence exactly.
    EXPECT_EQ(utf8(session->view.answer), "I am a student.");
    session->submit();
    // The first message shown is the success message; nothing is shown before it.
    ASSERT_FALSE(session->fakes.messages.shown.empty());
    EXPECT_EQ(utf8(session->fakes.messages.shown[0].message),
              "恭喜你，答案正确，你又进步了哦！是否要进入下一题？");
    // Yes: the next sentence is on the grid and the box is empty.
    EXPECT_EQ(utf8(session->view.answer), "");
    EXPECT_EQ(slotCaptions()[0], "Next");
    EXPECT_EQ(slotCaptions()[1], "one.");
}

// "Hello," and "world." take no space after them. The second sentence's third word, "end", is
// never taken.
TEST_F(WordGridTest, CommaAndFullStopTakeNoSpaceFullWidthOnesToo) {
    start({"Hello, world.", "你好， 世界。 end"});
    session->trainer.takeWord(1);
    session->trainer.takeWord(2);
    EXPECT_EQ(utf8(session->view.answer), "Hello,world.");
    // nextQuestion lays the second sentence on the grid from slot 1.
    session->trainer.nextQuestion();
    session->trainer.takeWord(1);
    session->trainer.takeWord(2);
    // The full-width full stop (A1 A3) is not A3 AE: it gets a space.
    EXPECT_EQ(utf8(session->view.answer), "你好，世界。 ");
}

// Splitting at each single space turns two spaces into three pieces with an empty middle one.
// Taking slots 1, 2 and 3 gives "a " + " " + "b ", which is "a  b ".
TEST_F(WordGridTest, DoubleSpaceGivesAnEmptySlotThatAddsOneSpace) {
    start({"a  b"});
    EXPECT_EQ(slotCaptions()[0], "a");
    EXPECT_EQ(slotCaptions()[1], "");
    EXPECT_EQ(slotCaptions()[2], "b");
    session->trainer.takeWord(1);
    session->trainer.takeWord(2);
    session->trainer.takeWord(3);
    EXPECT_EQ(utf8(session->view.answer), "a  b ");
    // Slot 3 is empty after being taken, so taking it again adds one space, just like the empty
    // slot 2.
    session->trainer.takeWord(3);
    EXPECT_EQ(utf8(session->view.answer), "a  b  ");
}

TEST_F(WordGridTest, OuterSpacesMakeNoWordsInnerFullWidthSpaceStaysInside) {
    start({"　 one two　three  　"});
    EXPECT_EQ(slotCaptions()[0], "one");
    EXPECT_EQ(slotCaptions()[1], "two　three");
    EXPECT_EQ(slotCaptions()[2], "");
}

TEST_F(WordGridTest, RestoreKeepsEmptyWhatTheAnswerAlreadyHolds) {
    start({"I am a student."});
    session->view.answer = ("I am ");
    // The answer is toggled before the restore. Afterwards revealed reads false while
    // expectedAnswer still holds the sentence, and the box is left as typed.
    session->trainer.toggleAnswer();
    session->restoreWordGrid();
    EXPECT_EQ(slotCaptions()[0], "");
    EXPECT_EQ(slotCaptions()[1], "");
    EXPECT_EQ(slotCaptions()[2], ""); // "a" is found inside "am"
    EXPECT_EQ(slotCaptions()[3], "student.");
    EXPECT_EQ(utf8(session->view.answer), "I am ");
    EXPECT_FALSE(session->view.revealed);
    EXPECT_EQ(utf8(session->view.expectedAnswer), "I am a student.");

    // With the box cleared, a second restore puts every word back in its slot.
    session->view.answer = ("");
    session->restoreWordGrid();
    EXPECT_EQ(slotCaptions()[0], "I");
    EXPECT_EQ(slotCaptions()[3], "student.");
}

// In typing mode the grid starts empty, and restoreWordGrid fills it all the same.
TEST_F(WordGridTest, RestoreWorksInTypingModeToo) {
    start({"I am a student."}, "0");
    EXPECT_EQ(slotCaptions()[0], "");
    session->restoreWordGrid();
    EXPECT_EQ(slotCaptions()[0], "I");
}

// The hidden state survives nextQuestion, and the slots are refilled with the new sentence while
// hidden.
TEST_F(WordGridTest, HiddenGridIsRefilledAcrossQuestionsAndShownAgain) {
    start({"One two.", "Three four."});
    session->trainer.toggleWordGrid();
    EXPECT_FALSE(session->view.gridShown);
    session->trainer.nextQuestion();
    EXPECT_FALSE(session->view.gridShown);
    EXPECT_EQ(slotCaptions()[0], "Three");
    session->trainer.toggleWordGrid();
    EXPECT_TRUE(session->view.gridShown);
}

TEST_F(WordGridTest, WordsPastTheThirtiethAreLeftOffTheGrid) {
    std::string sentence;
    // This builds "w1 w2 … w33.", 33 words with the full stop on the last. Slot 30 (index 29)
    // holds "w30", the last word that fits.
    for (int i = 1; i <= 33; ++i) {
        sentence += 'w';
        sentence += std::to_string(i);
        sentence += i < 33 ? ' ' : '.';
    }
    start({sentence});
    EXPECT_EQ(slotCaptions()[29], "w30");
    EXPECT_EQ(slotCaptions()[0], "w1");
}

TEST_F(WordGridTest, TypingModeLeavesTheGridAloneAcrossChapters) {
    // Chapter 2 is written after the session started. In typing mode, moving to it leaves chapter
    // 1's words on the grid.
    start({"One two."}, "0");
    installation.writeChapter(2, {"Three four."}, {"提示"});
    session->restoreWordGrid();
    session->trainer.nextChapter();
    EXPECT_EQ(slotCaptions()[0], "One");
}

} // namespace

// A fixed fill puts the n words on slots 1 to n. A shuffled fill must use those same slots, each
// word once, and leave every later slot empty.
TEST(WordGridOrder, ShuffledFillsTheSameSlotsWithTheSameWordsInAnOrderDrawnAtEachFill) {
    const Text sentence = "one two three four five six seven.";
    const std::vector<Text> words = text::split(sentence, " ");
    WordGrid grid(7);
    std::set<std::vector<Text>> layouts;
    // Twenty shuffled fills must give more than 10 distinct layouts, since each fill draws a new
    // order.
    for (int fill = 0; fill < 20; ++fill) {
        grid.fill(sentence, WordOrder::shuffled);
        std::vector<Text> layout;
        for (int slot = 1; slot <= wordSlotCount; ++slot) {
            layout.push_back(grid.word(slot));
        }
        std::vector<Text> firstSlots(layout.begin(),
                                     layout.begin() + static_cast<std::ptrdiff_t>(words.size()));
        // Sorting both sides compares them as multisets, so order is ignored but each word must
        // appear exactly once.
        std::sort(firstSlots.begin(), firstSlots.end());
        std::vector<Text> sorted = words;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(firstSlots, sorted) << "the words, each once, in the slots the fixed order uses";
        EXPECT_TRUE(std::all_of(layout.begin() + static_cast<std::ptrdiff_t>(words.size()), layout.end(),
                                [](const Text& w) { return w.empty(); }));
        layouts.insert(layout);
    }
    EXPECT_GT(layouts.size(), 10u) << "a new order at each fill";
    // Restoring keeps the order of the last fill: the learner's eye finds the words where they were.
    const std::vector<Text> before = {grid.word(1), grid.word(2), grid.word(3)};
    // Two words are taken before restoring with an empty answer, so restore must put them back in
    // their shuffled slots rather than draw a new order.
    grid.take(1);
    grid.take(2);
    grid.restore(sentence, Text());
    EXPECT_EQ((std::vector<Text>{grid.word(1), grid.word(2), grid.word(3)}), before);
    // A fixed fill afterwards lays the words in sentence order again, so the shuffle does not stay
    // on the grid.
    grid.fill(sentence, WordOrder::fixed);
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(grid.word(static_cast<int>(i) + 1), words[i]);
    }
}

TEST_F(WordGridTest, TheShuffleSettingLaysEachQuestionsWordsOutOfOrder) {
    const std::vector<std::string> words = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l."};
    // The shuffle setting goes on its own line after input=1.
    installation.writeSettings(replaced(validSettings(), "input=0", "input=1\r\nshufflewords=1"));
    installation.writeChapter(1, {"a b c d e f g h i j k l."}, {"提示"});
    session = std::make_unique<RunningTrainer>(installation);
    std::vector<std::string> shown = slotCaptions();
    // Only the first 12 slots hold words, so trimming to that size compares just those with the
    // sentence.
    shown.resize(words.size());
    // One order in 12! is the sentence's own.
    EXPECT_NE(shown, words);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, words);
}
