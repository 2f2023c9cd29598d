// The mistakes book's window: a sortable table of the sentences answered wrong, reviewing the
// selected ones (or all), marking them mastered and undoing that, accepting a sentence's latest wrong
// answer; and the window of the answers accepted, each to be withdrawn.
#include "core/text/codec.hpp"
#include "support/fakes.hpp"
#include "support/installation.hpp"
#include "support/time_zone.hpp"
#include "ui/accepted_answers_window.hpp"
#include "ui/mistakes_window.hpp"
#include "ui/support/learner.hpp"
#include "ui/support/tables.hpp"

#include <QTableView>
#include <gtest/gtest.h>

namespace {

// A timestamp as an ISO UTC string, the text typed, and whether the answer was right.
struct Answer {
    const char* at;
    const char* typed;
    bool correct;
};

// Stores a chapter-1 card with a fixed due time, then logs each answer as a graded, typed attempt.
// The ASSERT leaves only this helper when it fails, so the caller goes on.
void addSentence(MemoryRecord& record, const char* key, const char* answer, const char* prompt,
                 const std::vector<Answer>& answers) {
    Card c;
    c.sentence = Utf8Text(key);
    c.answer = Utf8Text(answer);
    c.prompt = Utf8Text(prompt);
    c.chapter = 1;
    c.due = "2026-12-13T00:00:00.000Z";
    ASSERT_TRUE(record.put(c));
    for (const Answer& a : answers) {
        Attempt attempt;
        attempt.at = a.at;
        attempt.chapter = 1;
        attempt.sentence = Utf8Text(key);
        attempt.typed = Utf8Text(a.typed);
        attempt.correct = a.correct;
        attempt.graded = true;
        attempt.mode = "typed";
        // EXPECT rather than ASSERT, so one failed write still lets the remaining attempts be
        // logged.
        EXPECT_TRUE(record.attemptLog().keep(attempt, std::nullopt));
    }
}

// Makes `times` identical wrong answers at the same time and replaces only the last one's text.
// times must be at least 1, because back() is called.
std::vector<Answer> wrongTimes(int times, const char* from, const char* lastTyped) {
    std::vector<Answer> answers(static_cast<std::size_t>(times), Answer{from, "wrong", false});
    answers.back().typed = lastTyped;
    return answers;
}

class MistakesWindowTest : public ::testing::Test {
protected:
    // Seeds four sentences. iamastudent is wrong twice, the cats sentence ten times, goodmorning
    // three times and then right once, and thankyou once and then right on two days, which keeps
    // it out of the book.
    MistakesWindowTest() {
        addSentence(record, "iamastudent.", "I am a student.", "我是一名学生。",
                    {{"2026-12-01T02:00:00.000Z", "I am student.", false},
                     // Friday 00:30 in Shanghai.
                     {"2026-12-10T16:30:00.000Z", "I is a student.", false}});
        auto cats = wrongTimes(10, "2026-12-02T02:00:00.000Z", "She have two cat.");
        // Moves only the last attempt later. 02:00Z on 12-09 is 10:00 in Shanghai, which shows as
        // "2026-12-09 10:00".
        cats.back().at = "2026-12-09T02:00:00.000Z";
        addSentence(record, "shehastwocats.", "She has two cats.", "她有两只猫。", cats);
        auto morning = wrongTimes(3, "2026-12-03T02:00:00.000Z", "Good morming.");
        // The one right answer makes 09:00 Shanghai the latest practice. The wrong count stays 3
        // and the latest wrong answer stays "Good morming.".
        morning.push_back({"2026-12-11T01:00:00.000Z", "Good morning.", true});
        addSentence(record, "goodmorning.", "Good morning.", "早上好。", morning);
        // Right at the first try on two days since: out of the book.
        addSentence(record, "thankyou.", "Thank you.", "谢谢。",
                    {{"2026-12-01T02:00:00.000Z", "Thank you", false},
                     {"2026-12-02T02:00:00.000Z", "Thank you.", true},
                     {"2026-12-03T02:00:00.000Z", "Thank you.", true}});
    }
    // Opens the fixture's record by default; open(other) shows a different record. Assigning to
    // window destroys any earlier window.
    void open() { open(record); }
    void open(MemoryRecord& shown) {
        window = std::make_unique<MistakesWindow>(
            shown.reports(), shown.acceptedAnswers(), clock, messages,
            [this](std::vector<Utf8Text> sentences) { reviewed.push_back(std::move(sentences)); });
        window->show();
    }
    QTableView& table() const { return *qobject_cast<QTableView*>(window->control("表格1")); }
    std::string line() const { return utf8(window->caption("标签1")); }
    void click(const char* control) { clickControl(*window, control); }

    // Declared first, so the Shanghai zone is in force before the record and window exist and is
    // destroyed after them.
    TimeZone zone{"Asia/Shanghai"};
    MemoryRecord record;
    FakeClock clock;
    FakeMessageBoxes messages;
    std::vector<std::vector<Utf8Text>> reviewed;
    std::unique_ptr<MistakesWindow> window;
};

// Rows come by latest practice, newest first. For example, 16:30Z on 12-10 plus 8 hours is 00:30
// on 12-11, which sorts between goodmorning's 09:00 and the cats' 12-09.
TEST_F(MistakesWindowTest, ShowsEachMistakeLatestSeenFirst) {
    open();
    EXPECT_EQ(window->windowTitle().toStdString(), "错题本");
    EXPECT_EQ(headers(table()),
              (std::vector<std::string>{"题目", "句子", "答错次数", "最近错误答案", "最近练习"}));
    const std::vector<std::vector<std::string>> expected = {
        {"早上好。", "Good morning.", "3", "Good morming.", "2026-12-11 09:00"},
        {"我是一名学生。", "I am a student.", "2", "I is a student.", "2026-12-11 00:30"},
        {"她有两只猫。", "She has two cats.", "10", "She have two cat.", "2026-12-09 10:00"},
    };
    EXPECT_EQ(shownRows(table()), expected);
    // The count is 3 because thankyou is out of the book.
    EXPECT_EQ(line(), "错题本里有 3 句");
    EXPECT_TRUE(window->controlEnabled("按钮1"));
    EXPECT_FALSE(window->controlEnabled("按钮2")) << "nothing selected";
    EXPECT_FALSE(window->controlEnabled("按钮3")) << "nothing to undo";
}

TEST_F(MistakesWindowTest, ColumnsSortNumbersAsNumbersAndTimesAsTimes) {
    // A fourth sentence wrong once gives the count "1". Text order would put "10" before "2", but
    // numeric order puts it last.
    addSentence(record, "seeyou.", "See you.", "再见。", {{"2026-12-12T01:00:00.000Z", "See you", false}});
    open();
    struct Case {
        int column;
        std::vector<std::string> ascending;
    };
    const Case cases[] = {
        {2, {"1", "2", "3", "10"}},
        {4, {"2026-12-09 10:00", "2026-12-11 00:30", "2026-12-11 09:00", "2026-12-12 09:00"}},
        {1, {"Good morning.", "I am a student.", "See you.", "She has two cats."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // The first header click must sort ascending and the second must reverse it.
        clickColumnHeader(table(), c.column);
        EXPECT_EQ(shownColumn(table(), c.column), c.ascending);
        clickColumnHeader(table(), c.column);
        EXPECT_EQ(shownColumn(table(), c.column),
                  std::vector<std::string>(c.ascending.rbegin(), c.ascending.rend()));
    }
}

TEST_F(MistakesWindowTest, MasteredTakesTheSelectedRowsOutAndUndoBringsThemBack) {
    open();
    // Row 0 is goodmorning. The Ctrl-click on row 2 adds the cats sentence without dropping row 0.
    clickRow(table(), 0);
    clickRow(table(), 2, Qt::ControlModifier);
    EXPECT_EQ(line(), "错题本里有 3 句，已选 2 句");
    ASSERT_TRUE(window->controlEnabled("按钮2"));
    click("按钮2");
    EXPECT_EQ(shownColumn(table(), 1), std::vector<std::string>{"I am a student."});
    // Marking writes a non-empty mastered time for each selected sentence.
    EXPECT_NE(record.masteredAt(Utf8Text("goodmorning.")), "");
    EXPECT_NE(record.masteredAt(Utf8Text("shehastwocats.")), "");
    EXPECT_EQ(line(), "错题本里有 1 句");
    EXPECT_FALSE(window->controlEnabled("按钮2"));
    ASSERT_TRUE(window->controlEnabled("按钮3"));

    clickRow(table(), 0);
    click("按钮2");
    EXPECT_EQ(line(), "错题本是空的：答错的句子会记在这里");
    EXPECT_FALSE(window->controlEnabled("按钮1"));

    // Undo goes one mark at a time, latest first. The first press brings back only the sentence
    // marked last, and the second brings back both from the first mark.
    click("按钮3");
    EXPECT_EQ(shownColumn(table(), 1), std::vector<std::string>{"I am a student."});
    EXPECT_TRUE(window->controlEnabled("按钮3")) << "the first mark can be undone too";
    click("按钮3");
    EXPECT_EQ(shownColumn(table(), 1),
              (std::vector<std::string>{"Good morning.", "I am a student.", "She has two cats."}));
    // The joined string is empty only if both mastered times are empty.
    EXPECT_EQ(record.masteredAt(Utf8Text("goodmorning.")) + record.masteredAt(Utf8Text("shehastwocats.")),
              "");
    EXPECT_FALSE(window->controlEnabled("按钮3"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MistakesWindowTest, AMarkTheRecordCannotKeepIsSaidAndTheRowsStay) {
    open();
    // With writes failing, the mark must show one error box, keep all three rows, and leave
    // nothing to undo.
    record.failWrites(true);
    clickRow(table(), 1);
    click("按钮2");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::error);
    EXPECT_EQ(table().model()->rowCount(), 3);
    EXPECT_FALSE(window->controlEnabled("按钮3"));
}

TEST_F(MistakesWindowTest, ReviewHandsOverTheSelectedSentencesOrAllAndCloses) {
    struct Case {
        const char* name;
        std::vector<int> rows;
        std::vector<Utf8Text> handedOver;
    };
    // The rows are given in click order, but the sentences must come out in the table's
    // top-to-bottom order. With none selected, every row is handed over.
    const Case cases[] = {
        {"two selected", {2, 0}, {Utf8Text("goodmorning."), Utf8Text("shehastwocats.")}},
        {"one selected", {1}, {Utf8Text("iamastudent.")}},
        {"none selected",
         {},
         {Utf8Text("goodmorning."), Utf8Text("iamastudent."), Utf8Text("shehastwocats.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reviewed.clear();
        // Each case opens a new window, so it starts with no selection. reviewed is cleared first.
        open();
        for (int row : c.rows) {
            clickRow(table(), row, Qt::ControlModifier);
        }
        click("按钮1");
        ASSERT_EQ(reviewed.size(), 1u);
        EXPECT_EQ(reviewed[0], c.handedOver);
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(MistakesWindowTest, AnEmptyBookSaysWhatItWillHold) {
    MemoryRecord empty;
    open(empty);
    EXPECT_EQ(table().model()->rowCount(), 0);
    EXPECT_EQ(line(), "错题本是空的：答错的句子会记在这里");
    for (const char* button : {"按钮1", "按钮2", "按钮3"}) {
        EXPECT_FALSE(window->controlEnabled(button)) << button;
    }
    // 按钮4 stays enabled even when the book is empty.
    EXPECT_TRUE(window->controlEnabled("按钮4"));
}

} // namespace

namespace {

// 按钮5 needs exactly one selected row. A plain click on row 0 after the two-row selection leaves
// only row 0 selected.
TEST_F(MistakesWindowTest, MyAnswerIsRightTooAcceptsTheOneSelectedSentencesLatestWrongAnswer) {
    open();
    EXPECT_FALSE(window->controlEnabled("按钮5")) << "nothing selected";
    clickRow(table(), 0);
    clickRow(table(), 1, Qt::ControlModifier);
    EXPECT_FALSE(window->controlEnabled("按钮5")) << "two selected";
    clickRow(table(), 0);
    ASSERT_TRUE(window->controlEnabled("按钮5"));

    // The faked message box answers "no". The question must quote the latest wrong answer and the
    // expected sentence.
    messages.answers = {MessageAnswer::no};
    click("按钮5");
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string asked = utf8(messages.shown[0].message);
    EXPECT_NE(asked.find("Good morming."), std::string::npos);
    EXPECT_NE(asked.find("“Good morning.”"), std::string::npos);
    EXPECT_EQ(table().model()->rowCount(), 3) << "declined";

    messages.answers = {MessageAnswer::yes};
    click("按钮5");
    // With "Good morming." accepted, the attempt at 12-03 counts as right. Together with the right
    // answer on 12-11, that makes two days right, so the sentence leaves the book.
    EXPECT_EQ(shownColumn(table(), 1), (std::vector<std::string>{"I am a student.", "She has two cats."}))
        << "wrong twice before, but right on two days since the answer now accepted";
    EXPECT_EQ(record.acceptedAnswers().acceptedFor(Utf8Text("goodmorning.")),
              std::vector<Utf8Text>{Utf8Text("Good morming.")});
}

class AcceptedAnswersWindowTest : public MistakesWindowTest {
protected:
    // The base constructor has already seeded the sentences. Here two wrong answers are accepted
    // at different times, and then the accepted-answers window opens on the record's accepted
    // answers.
    AcceptedAnswersWindowTest() {
        EXPECT_TRUE(record.acceptedAnswers().accept(Utf8Text("iamastudent."), Utf8Text("I is a student."),
                                                    "2026-12-11T02:00:00.000Z"));
        EXPECT_TRUE(record.acceptedAnswers().accept(Utf8Text("shehastwocats."), Utf8Text("She have two cat."),
                                                    "2026-12-12T02:00:00.000Z"));
        accepted = std::make_unique<AcceptedAnswersWindow>(record.acceptedAnswers(), clock, messages);
        accepted->show();
    }
    QTableView& acceptedTable() const { return *qobject_cast<QTableView*>(accepted->control("表格1")); }
    std::unique_ptr<AcceptedAnswersWindow> accepted;
};

TEST_F(AcceptedAnswersWindowTest, ListsTheAnswersAcceptedLatestFirstAndWithdrawsTheSelected) {
    EXPECT_EQ(accepted->windowTitle().toStdString(), "已接受的答案");
    EXPECT_EQ(headers(acceptedTable()), (std::vector<std::string>{"题目", "句子", "接受的答案", "接受时间"}));
    // Newest accepted first. 02:00Z on 12-12 shows as 10:00 in Shanghai.
    EXPECT_EQ(shownRows(acceptedTable()),
              (std::vector<std::vector<std::string>>{
                  {"她有两只猫。", "She has two cats.", "She have two cat.", "2026-12-12 10:00"},
                  {"我是一名学生。", "I am a student.", "I is a student.", "2026-12-11 10:00"}}));
    EXPECT_EQ(utf8(accepted->caption("标签1")), "你自己的答案中，有 2 个算作正确答案");
    EXPECT_FALSE(accepted->controlEnabled("按钮1")) << "nothing selected";

    clickRow(acceptedTable(), 1);
    clickControl(*accepted, "按钮1");
    EXPECT_EQ(shownColumn(acceptedTable(), 2), std::vector<std::string>{"She have two cat."});
    EXPECT_TRUE(record.acceptedAnswers().acceptedFor(Utf8Text("iamastudent.")).empty());
    // The mistakes window is opened only after the withdrawal, so it reads the record as it now
    // stands.
    open();
    const std::vector<std::vector<std::string>> rows = shownRows(table());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"我是一名学生。", "I am a student.", "2", "I is a student.",
                                                 "2026-12-11 00:30"}))
        << "the answer withdrawn is wrong again in the book";
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AcceptedAnswersWindowTest, AWithdrawalTheRecordCannotKeepIsSaidAndTheRowsStay) {
    // With writes failing, the withdrawal must show one error box and keep both rows.
    record.failWrites(true);
    clickRow(acceptedTable(), 0);
    clickControl(*accepted, "按钮1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::error);
    EXPECT_EQ(acceptedTable().model()->rowCount(), 2);
}

// Needs no fixture: an empty record and a window that is never shown. The caption must tell how to
// accept an answer.
TEST(AcceptedAnswersWindow, WithNoneAcceptedSaysHowToAcceptOne) {
    MemoryRecord empty;
    FakeClock clock;
    FakeMessageBoxes messages;
    AcceptedAnswersWindow window(empty.acceptedAnswers(), clock, messages);
    EXPECT_EQ(utf8(window.caption("标签1")),
              "还没有接受过你自己的答案：答错后按“显示答案”，再按“我的答案也对”");
    EXPECT_FALSE(window.controlEnabled("按钮1"));
}

} // namespace
