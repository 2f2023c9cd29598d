// 我的答案也对 in the record: the submission accepted is regraded right at the first try, its card,
// sums and the mistakes book as if it had been right then; withdrawn, all of it as before.
#include "core/record/recorder.hpp"
#include "support/fakes.hpp"
#include "support/memory_record.hpp"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const Utf8Text sentence("iamastudent.");

// Bundles its own memory record, fake clock and recorder, so that two learners with different
// histories can be compared field by field.
struct Learner {
    // A visit to the question, a minute after the last, and its submissions in turn.
    void visit(std::initializer_list<std::pair<const char*, bool>> submissions, bool retyping = false) {
        // The clock steps fix each attempt's time. The acceptance time in the first test is the
        // clock's start plus 1 min + 3 s + 3 s + 10 s, hence its 08:01:16.
        clock.time += 1min;
        recorder.questionShown(QuestionVisited{"1", 1, "I am a student.", "\xce\xd2\xca\xc7", false, false});
        for (const auto& [typed, correct] : submissions) {
            clock.time += 3s;
            // An ASSERT failure here returns only from `visit`. gtest still marks the test failed,
            // and the caller goes on.
            ASSERT_TRUE(recorder.keepSubmission(typed, correct));
            // With `retyping` true, every submission after the first is made while retyping. The
            // flag is reset at the end, so the next visit starts normally.
            recorder.retyping(retyping);
        }
        recorder.retyping(false);
    }
    // Dereferences the stored card, so it is only called after a visit has made one.
    Card card() { return *record.attemptLog().card(sentence); }

    MemoryRecord record;
    FakeClock clock;
    Recorder recorder{record, clock};
};

// Collects the graded and graded-right counts from the chapter sums and then from the daily sums
// from the given start. Equal vectors mean that both kinds of sums agree.
std::vector<std::pair<int, int>> totals(MemoryRecord& record) {
    std::vector<std::pair<int, int>> found;
    for (const ChapterTotals& t : record.reports().chapterTotals()) {
        found.emplace_back(t.graded, t.gradedRight);
    }
    for (const DayTotals& t : record.reports().dailyTotals("2026-01-01T00:00:00.000Z")) {
        found.emplace_back(t.graded, t.gradedRight);
    }
    return found;
}

TEST(AcceptedAnswer, RegradesTheSubmissionAsIfItHadBeenRightThen) {
    // One learner typed a variant first and then the answer. The other typed the answer both
    // times, so after the acceptance the first learner's card, sums and book should match the
    // second's.
    Learner accepting;
    Learner right;
    accepting.visit({{"I'm a student.", false}, {"I am a student.", true}});
    right.visit({{"I am a student.", true}, {"I am a student.", true}});
    ASSERT_EQ(accepting.record.reports().mistakes().size(), 1u);

    accepting.clock.time += 10s;
    ASSERT_TRUE(accepting.recorder.acceptAnswer("I'm a student."));

    const std::vector<Attempt> attempts = accepting.record.attempts();
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_EQ(attempts[0].typed, Utf8Text("I'm a student.")) << "what was typed is kept";
    EXPECT_TRUE(attempts[0].correct);
    EXPECT_EQ(attempts[0].rating, static_cast<int>(Rating::good));
    // One flag per attempt in the order kept: only the first submission was accepted later.
    EXPECT_EQ(accepting.record.acceptedLater(), (std::vector<bool>{true, false}));
    EXPECT_EQ(accepting.card(), right.card());
    EXPECT_EQ(totals(accepting.record), totals(right.record));
    EXPECT_TRUE(accepting.record.reports().mistakes().empty());

    EXPECT_EQ(accepting.record.acceptedAnswers().acceptedFor(sentence),
              std::vector<Utf8Text>{Utf8Text("I'm a student.")});
    EXPECT_EQ(accepting.recorder.acceptedAnswers(), std::vector<Text>{"I'm a student."});
    // The accepted entry holds the sentence, the accepted text, the time of acceptance, the prompt
    // and the answer.
    EXPECT_EQ(accepting.record.acceptedAnswers().all(),
              (std::vector<AcceptedAnswer>{{sentence, Utf8Text("I'm a student."), "2026-12-12T08:01:16.000Z",
                                            Utf8Text("我是"), Utf8Text("I am a student.")}}));
}

TEST(AcceptedAnswer, WithdrawnEverythingIsAsBeforeAndAcceptedAgainRegradedAgain) {
    Learner learner;
    learner.visit({{"I'm a student.", false}});
    const Card before = learner.card();
    const auto totalsBefore = totals(learner.record);
    const std::vector<MistakeEntry> bookBefore = learner.record.reports().mistakes();
    AcceptedAnswers& accepted = learner.record.acceptedAnswers();
    const Utf8Text answer("I'm a student.");

    // The acceptance goes straight to AcceptedAnswers with explicit times, bypassing the recorder.
    // It still regrades the card, which the ASSERT_NE shows.
    ASSERT_TRUE(accepted.accept(sentence, answer, "2026-12-12T09:00:00.000Z"));
    ASSERT_NE(learner.card(), before);
    ASSERT_TRUE(accepted.withdraw(sentence, answer, "2026-12-12T09:05:00.000Z"));
    EXPECT_EQ(learner.card(), before);
    EXPECT_EQ(totals(learner.record), totalsBefore);
    ASSERT_EQ(learner.record.reports().mistakes().size(), 1u);
    EXPECT_EQ(learner.record.reports().mistakes()[0].timesWrong, bookBefore[0].timesWrong);
    EXPECT_EQ(learner.record.reports().mistakes()[0].lastWrongAnswer, answer);
    // After the withdrawal, the attempt's rating is Again once more, as it was graded when typed
    // wrong.
    EXPECT_EQ(learner.record.attempts()[0].rating, static_cast<int>(Rating::again));
    EXPECT_EQ(learner.record.acceptedLater(), std::vector<bool>{false});
    EXPECT_TRUE(accepted.acceptedFor(sentence).empty());
    EXPECT_TRUE(accepted.all().empty());

    // An acceptance after the withdrawal stands again.
    ASSERT_TRUE(accepted.accept(sentence, answer, "2026-12-12T09:10:00.000Z"));
    EXPECT_EQ(learner.record.acceptedLater(), std::vector<bool>{true});
    EXPECT_EQ(accepted.acceptedFor(sentence), std::vector<Utf8Text>{answer});
}

TEST(AcceptedAnswer, OnlyTheLatestWrongSubmissionTypedSoIsRegraded) {
    Learner learner;
    // Typed wrong, then the same typed once more while retyping: the retyping grades nothing and is
    // not the submission accepted.
    learner.visit({{"I'm a student.", false}, {"I'm a student.", false}}, true);
    learner.visit({{"I are a student.", false}});
    ASSERT_TRUE(learner.recorder.acceptAnswer("I'm a student."));

    EXPECT_EQ(learner.record.acceptedLater(), (std::vector<bool>{true, false, false}));
    const std::vector<MistakeEntry> book = learner.record.reports().mistakes();
    // The third attempt is still wrong, so the sentence stays in the book with that answer as its
    // latest wrong one.
    ASSERT_EQ(book.size(), 1u) << "still wrong once";
    EXPECT_EQ(book[0].timesWrong, 2);
    EXPECT_EQ(book[0].lastWrongAnswer, Utf8Text("I are a student."));
}

TEST(AcceptedAnswer, NothingChangesWhenTheRecordCannotKeepIt) {
    Learner learner;
    learner.visit({{"I'm a student.", false}});
    const Card before = learner.card();
    // While writes fail, `acceptAnswer` returns false. Once writes work again, card, flags,
    // accepted list and book must all be as they were.
    learner.record.failWrites(true);
    EXPECT_FALSE(learner.recorder.acceptAnswer("I'm a student."));
    learner.record.failWrites(false);
    EXPECT_EQ(learner.card(), before);
    EXPECT_EQ(learner.record.acceptedLater(), std::vector<bool>{false});
    EXPECT_TRUE(learner.recorder.acceptedAnswers().empty());
    EXPECT_EQ(learner.record.reports().mistakes().size(), 1u);
}

} // namespace
