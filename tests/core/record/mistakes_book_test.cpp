// The mistakes book: sentences answered wrong, until first-try right answers on two of the learner's
// days after the latest wrong one or a mastered mark take them out; a wrong answer after the mark
// brings them back.
#include "core/record/mistakes_book.hpp"
#include "support/fakes.hpp"
#include "support/time_zone.hpp"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// One attempt at the sentence: its time, whether it was right, and whether it was graded, which it
// is by default.
struct Kept {
    const char* at;
    bool correct;
    bool graded = true;
};

// A sentence's attempts in the order kept, and when it was marked mastered ("": never).
struct History {
    std::vector<Kept> attempts;
    const char* masteredAt;
};

History historyOf(std::initializer_list<Kept> attempts, const char* masteredAt = "") {
    return {attempts, masteredAt};
}

// Asks the record, whose mistakes book is the one query that decides.
bool inMistakesBook(const History& history) {
    // Every history gets a fresh record with a card for "s", its attempts kept in order, and a
    // mastered mark only when a time is given.
    MemoryRecord record;
    Card card;
    card.sentence = Utf8Text("s");
    EXPECT_TRUE(record.put(card));
    for (const Kept& k : history.attempts) {
        EXPECT_TRUE(record.attemptLog().keep(
            Attempt{k.at, 1, 1, Utf8Text("s"), Utf8Text("typed"), k.correct, "typed", 1, k.graded},
            std::nullopt));
    }
    // The empty text means no mark, so its first character is zero.
    if (*history.masteredAt != 0) {
        EXPECT_TRUE(record.reports().markMastered({Utf8Text("s")}, history.masteredAt));
    }
    return !record.reports().mistakes().empty();
}

TEST(InMistakesBook, DecidesOnTheLatestWrongAnswerTheLearnersDaysAndTheMastered) {
    // UTC+8: 16:00Z begins a local day.
    const TimeZone zone("Asia/Shanghai");
    struct Case {
        const char* name;
        History history;
        bool in;
    };
    // With UTC+8, the rights at 16:30Z and at 10:00Z the next day fall at 00:30 and 18:00 of one
    // local day, so the sentence stays. The rights at 08:00Z and 20:00Z of one UTC day fall at
    // 16:00 and 04:00 of two local days, so it leaves. A graded right answer decides, while an
    // ungraded wrong one still counts as wrong.
    const Case cases[] = {
        {"never answered", historyOf({}), false},
        {"never wrong", historyOf({{"2026-12-01T08:00:00.000Z", true}}), false},
        {"wrong once", historyOf({{"2026-12-01T08:00:00.000Z", false}}), true},
        {"right on one day since",
         historyOf({{"2026-12-01T08:00:00.000Z", false}, {"2026-12-02T08:00:00.000Z", true}}), true},
        {"right on two days since",
         historyOf({{"2026-12-01T08:00:00.000Z", false},
                    {"2026-12-02T08:00:00.000Z", true},
                    {"2026-12-03T08:00:00.000Z", true}}),
         false},
        {"two UTC days, one local day",
         historyOf({{"2026-12-01T08:00:00.000Z", false},
                    {"2026-12-02T16:30:00.000Z", true},
                    {"2026-12-03T10:00:00.000Z", true}}),
         true},
        {"one UTC day, two local days",
         historyOf({{"2026-12-01T08:00:00.000Z", false},
                    {"2026-12-02T08:00:00.000Z", true},
                    {"2026-12-02T20:00:00.000Z", true}}),
         false},
        {"right on days weeks apart",
         historyOf({{"2026-12-01T08:00:00.000Z", false},
                    {"2026-12-02T08:00:00.000Z", true},
                    {"2026-12-20T08:00:00.000Z", true}}),
         false},
        {"right three times on one local day",
         historyOf({{"2026-12-01T08:00:00.000Z", false},
                    {"2026-12-02T16:00:00.000Z", true},
                    {"2026-12-03T02:00:00.000Z", true},
                    {"2026-12-03T15:59:59.999Z", true}}),
         true},
        {"a time that cannot be read is on no day",
         historyOf(
             {{"2026-12-01T08:00:00.000Z", false}, {"2026-12-02T08:00:00.000Z", true}, {"yesterday", true}}),
         true},
        {"a right answer that did not grade counts for nothing",
         historyOf({{"2026-12-01T08:00:00.000Z", false},
                    {"2026-12-02T08:00:00.000Z", true},
                    {"2026-12-03T08:00:00.000Z", true, false}}),
         true},
        {"rights before the latest wrong count for nothing",
         historyOf({{"2026-12-01T08:00:00.000Z", false},
                    {"2026-12-02T08:00:00.000Z", true},
                    {"2026-12-03T08:00:00.000Z", true},
                    {"2026-12-04T08:00:00.000Z", false},
                    {"2026-12-05T08:00:00.000Z", true}}),
         true},
        {"a wrong second try is wrong too",
         historyOf({{"2026-12-01T08:00:00.000Z", true},
                    {"2026-12-02T08:00:00.000Z", true},
                    {"2026-12-02T08:00:30.000Z", false, false}}),
         true},
        {"marked mastered after the latest wrong",
         historyOf({{"2026-12-01T08:00:00.000Z", false}}, "2026-12-01T09:00:00.000Z"), false},
        {"wrong again after the mark",
         historyOf({{"2026-12-01T08:00:00.000Z", false}, {"2026-12-02T08:00:00.000Z", false}},
                   "2026-12-01T09:00:00.000Z"),
         true},
        {"a right answer after the mark changes nothing",
         historyOf({{"2026-12-01T08:00:00.000Z", false}, {"2026-12-02T08:00:00.000Z", true}},
                   "2026-12-01T09:00:00.000Z"),
         false},
    };
    // Each case's name is the failure message, as all cases share one test.
    for (const Case& c : cases) {
        EXPECT_EQ(inMistakesBook(c.history), c.in) << c.name;
    }
}

class MistakesBookTest : public ::testing::Test {
protected:
    // An attempt at the sentence, whose card is made when first met.
    void kept(const char* at, const std::string& sentence, bool correct, const std::string& typed = "typed",
              bool graded = true) {
        Card card;
        card.sentence = Utf8Text(sentence);
        card.answer = Utf8Text("Answer " + sentence + ".");
        card.prompt = Utf8Text("提示 " + sentence);
        EXPECT_TRUE(record.attemptLog().keep(
            Attempt{at, 1, 1, card.sentence, Utf8Text(typed), correct, "typed", 1, graded}, card));
    }
    // Sentences in book order, each followed by a space, so an empty book gives "".
    static std::string sentencesOf(const MistakesBook& book) {
        std::string names;
        for (const MistakeEntry& entry : book.entries()) {
            names += entry.sentence.bytes() + " ";
        }
        return names;
    }
    const TimeZone zone{"Asia/Shanghai"};
    MemoryRecord record;
    FakeClock clock;
};

// The order is by latest attempt: c's right answer on a later day, then b, then d at 08:30, then a
// at 08:00:20. The sentence "right" was never wrong, so it is absent.
TEST_F(MistakesBookTest, HoldsTheSentencesAnsweredWrongLatestSeenFirst) {
    kept("2026-12-01T08:00:00.000Z", "a", false, "first wrong a");
    kept("2026-12-01T08:00:10.000Z", "a", false, "second wrong a", false);
    kept("2026-12-01T08:00:20.000Z", "a", true, "Answer a.", false);
    kept("2026-12-02T08:00:00.000Z", "b", false, "wrong b");
    kept("2026-12-01T09:00:00.000Z", "right", true);
    kept("2026-12-01T09:00:00.000Z", "c", false, "wrong c");
    kept("2026-12-03T08:00:00.000Z", "c", true);
    kept("2026-12-01T08:30:00.000Z", "d", false);

    const MistakesBook book(record.reports(), record.acceptedAnswers(), clock);
    EXPECT_EQ(sentencesOf(book), "c b d a ");
    const MistakeEntry& a = book.entries()[3];
    EXPECT_EQ(a.prompt, Utf8Text("提示 a"));
    EXPECT_EQ(a.answer, Utf8Text("Answer a."));
    // Both wrong answers to a count, the ungraded second one included, and that one is the latest
    // wrong answer.
    EXPECT_EQ(a.timesWrong, 2);
    EXPECT_EQ(a.lastWrongAnswer, Utf8Text("second wrong a"));
    EXPECT_EQ(a.lastSeen, "2026-12-01T08:00:20.000Z") << "the latest attempt, right or wrong";
}

TEST_F(MistakesBookTest, ASentenceLeavesByItselfAfterRightAnswersOnTwoOfTheLearnersDays) {
    kept("2026-12-01T08:00:00.000Z", "a", false);
    MistakesBook book(record.reports(), record.acceptedAnswers(), clock);
    struct Step {
        const char* at;
        const char* left; // what the book holds after it
    };
    // In local time the first two rights fall at 16:00 and 23:00 of one day, and the third at
    // midnight of the next, which makes the second day.
    for (const Step& step : {Step{"2026-12-02T08:00:00.000Z", "a "}, Step{"2026-12-02T15:00:00.000Z", "a "},
                             // 16:00Z is the next day in Shanghai.
                             Step{"2026-12-02T16:00:00.000Z", ""}}) {
        kept(step.at, "a", true);
        // The book shows the kept attempts only after a reload.
        book.reload();
        EXPECT_EQ(sentencesOf(book), step.left) << step.at;
    }
}

TEST_F(MistakesBookTest, AMasteredMarkTakesSentencesOutUntilAWrongAnswerAndUndoPutsThemBack) {
    kept("2026-12-01T08:00:00.000Z", "a", false);
    kept("2026-12-01T09:00:00.000Z", "b", false);
    kept("2026-12-01T10:00:00.000Z", "c", false);
    MistakesBook book(record.reports(), record.acceptedAnswers(), clock);
    EXPECT_FALSE(book.canUndo());

    // One mark covering two sentences is stamped with the clock's now and kept in the record, as a
    // new book shows.
    EXPECT_TRUE(book.markMastered({Utf8Text("a"), Utf8Text("c")}));
    EXPECT_EQ(sentencesOf(book), "b ");
    EXPECT_EQ(record.masteredAt(Utf8Text("a")), "2026-12-12T08:00:00.000Z") << "at the clock's now";
    EXPECT_EQ(sentencesOf(MistakesBook(record.reports(), record.acceptedAnswers(), clock)), "b ")
        << "kept in the record";
    clock.time += 1min;
    EXPECT_TRUE(book.markMastered({Utf8Text("b")}));
    EXPECT_EQ(sentencesOf(book), "");

    // Undo goes in reverse order of the marks, one whole call at a time. The second undo restores
    // a and c together.
    EXPECT_TRUE(book.undo());
    EXPECT_EQ(sentencesOf(book), "b ") << "the latest mark undone first";
    EXPECT_TRUE(book.canUndo());
    EXPECT_TRUE(book.undo());
    EXPECT_EQ(sentencesOf(book), "c b a ");
    EXPECT_FALSE(book.canUndo());
    EXPECT_FALSE(book.undo());
    // With every mark undone, no sentence has a mastered time left.
    EXPECT_EQ(record.masteredAt(Utf8Text("a")) + record.masteredAt(Utf8Text("b")) +
                  record.masteredAt(Utf8Text("c")),
              "");

    EXPECT_TRUE(book.markMastered({Utf8Text("a")}));
    // This wrong answer comes after the mark, which was made at the clock's time. It brings a back
    // first, with both wrong answers counted.
    kept("2026-12-12T09:00:00.000Z", "a", false, "wrong after the mark");
    book.reload();
    EXPECT_EQ(sentencesOf(book), "a c b ") << "a wrong answer after the mark brings it back";
    EXPECT_EQ(book.entries()[0].lastWrongAnswer, Utf8Text("wrong after the mark"));
    EXPECT_EQ(book.entries()[0].timesWrong, 2);
}

TEST_F(MistakesBookTest, AcceptingASentencesLatestWrongAnswerTakesItOutUnlessWrongBefore) {
    kept("2026-12-01T08:00:00.000Z", "a", false, "a wrong");
    kept("2026-12-01T09:00:00.000Z", "b", false, "b first");
    kept("2026-12-02T09:00:00.000Z", "b", false, "b then");
    MistakesBook book(record.reports(), record.acceptedAnswers(), clock);
    ASSERT_EQ(sentencesOf(book), "b a ");

    // The only wrong answer to a is accepted, so a has no wrong answer left, leaves the book, and
    // the text goes into the accepted answers.
    EXPECT_TRUE(book.acceptLastWrongAnswer(book.entries()[1]));
    EXPECT_EQ(sentencesOf(book), "b ");
    EXPECT_EQ(record.acceptedAnswers().acceptedFor(Utf8Text("a")),
              std::vector<Utf8Text>{Utf8Text("a wrong")});
    // Accepting b's latest wrong answer leaves its earlier one, which now counts as the latest
    // with one time wrong.
    EXPECT_TRUE(book.acceptLastWrongAnswer(book.entries()[0]));
    ASSERT_EQ(sentencesOf(book), "b ") << "still wrong once before";
    EXPECT_EQ(book.entries()[0].lastWrongAnswer, Utf8Text("b first"));
    EXPECT_EQ(book.entries()[0].timesWrong, 1);

    record.failWrites(true);
    // A failed acceptance returns false and leaves the book as it was.
    EXPECT_FALSE(book.acceptLastWrongAnswer(book.entries()[0]));
    EXPECT_EQ(sentencesOf(book), "b ");
}

TEST_F(MistakesBookTest, AChangeTheRecordCannotKeepLeavesTheBookAsItWas) {
    kept("2026-12-01T08:00:00.000Z", "a", false);
    kept("2026-12-01T09:00:00.000Z", "b", false);
    MistakesBook book(record.reports(), record.acceptedAnswers(), clock);
    record.failWrites(true);
    // A mark the record cannot keep leaves the book unchanged, adds no undo step and stores no
    // time.
    EXPECT_FALSE(book.markMastered({Utf8Text("a")}));
    EXPECT_EQ(sentencesOf(book), "b a ");
    EXPECT_FALSE(book.canUndo()) << "nothing to undo";
    EXPECT_EQ(record.masteredAt(Utf8Text("a")), "");

    record.failWrites(false);
    EXPECT_TRUE(book.markMastered({Utf8Text("a")}));
    record.failWrites(true);
    // A failed undo keeps the mark and its undo step, so the same undo succeeds once writes work
    // again.
    EXPECT_FALSE(book.undo());
    EXPECT_EQ(sentencesOf(book), "b ");
    EXPECT_TRUE(book.canUndo()) << "the undo can be tried again";
    record.failWrites(false);
    EXPECT_TRUE(book.undo());
    EXPECT_EQ(sentencesOf(book), "b a ");
}

} // namespace
