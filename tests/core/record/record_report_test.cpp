// The learning record's report: the calendar's 16 weeks of local days beginning on a Monday, the
// first-try accuracy of each week, the reviews due today and tomorrow, and each chapter's progress.
#include "core/record/record_report.hpp"
#include "core/record/record_time.hpp"
#include "support/fakes.hpp"
#include "support/time_zone.hpp"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Parses a literal instant. A bad literal fails the test but still returns a default Instant, so
// the caller can go on and report further mismatches.
Instant at(const char* iso) {
    const std::optional<Instant> instant = parseIsoUtc(iso);
    EXPECT_TRUE(instant) << iso;
    return instant.value_or(Instant{});
}

// Defaults to an ungraded, wrong, typed attempt on chapter 1, question 1. The sentence is built
// from chapter and question, for example "s2-3", so each question gets its own sentence.
Attempt attempt(const char* when, bool graded = false, bool correct = false, int chapter = 1,
                int question = 1) {
    Attempt a;
    a.at = when;
    a.chapter = chapter;
    a.question = question;
    a.sentence = Utf8Text("s" + std::to_string(chapter) + "-" + std::to_string(question));
    a.correct = correct;
    a.graded = graded;
    a.mode = "typed";
    return a;
}

// Stores each attempt through the attempt log with no card (nullopt). A refused write fails the
// test and names the attempt's time.
void keepAll(MemoryRecord& record, const std::vector<Attempt>& attempts) {
    for (const Attempt& a : attempts) {
        EXPECT_TRUE(record.attemptLog().keep(a, std::nullopt)) << a.at;
    }
}

// Only the sentence and due time are set, which is all the due counts read.
Card dueAt(const char* sentence, const char* due) {
    Card c;
    c.sentence = Utf8Text(sentence);
    c.due = due;
    return c;
}

// A day missing from the calendar adds a failure and returns -1, so the caller's count check fails
// too instead of matching zero.
int answersOn(const RecordReport& report, const char* day) {
    for (const CalendarDay& d : report.days) {
        if (d.day == day) {
            return d.answers;
        }
    }
    ADD_FAILURE() << day << " is not in the calendar";
    return -1;
}

// A missing week adds a failure and falls back to the first week so the caller still gets a
// reference. This requires report.weeks to be non-empty.
const WeekAccuracy& week(const RecordReport& report, const char* monday) {
    for (const WeekAccuracy& w : report.weeks) {
        if (w.weekStart == monday) {
            return w;
        }
    }
    ADD_FAILURE() << "no week begins on " << monday;
    return report.weeks.front();
}

// 2026-12-12 16:00 in Shanghai, a Saturday; the calendar begins on Monday 2026-08-24.
const Instant saturday = at("2026-12-12T08:00:00.000Z");

// buildReport is never given a zone, yet local days differ by zone in these tests. Constructing a
// TimeZone is therefore what sets the local zone for as long as it lives.
class RecordReportTest : public ::testing::Test {
protected:
    TimeZone zone{"Asia/Shanghai"};
    MemoryRecord record;
};

TEST(RecordReportCalendar, SpansSixteenWeeksFromAMondayToToday) {
    struct Case {
        const char* zone;
        const char* now;
        const char* first;
        const char* today;
    };
    const Case cases[] = {
        {"Asia/Shanghai", "2026-12-12T08:00:00.000Z", "2026-08-24", "2026-12-12"},
        // Sunday evening: the last week is full.
        {"Asia/Shanghai", "2026-12-13T15:59:59.999Z", "2026-08-24", "2026-12-13"},
        // Monday has begun in Shanghai while it is still Sunday in UTC: a new week.
        {"Asia/Shanghai", "2026-12-13T16:00:00.000Z", "2026-08-31", "2026-12-14"},
        // Friday evening in New York is Saturday in UTC; the weeks cross the end of summer time.
        {"America/New_York", "2026-12-12T04:30:00.000Z", "2026-08-24", "2026-12-11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.now);
        const TimeZone zone(c.zone);
        MemoryRecord record;
        // The empty third argument means no installed chapters. An empty record still yields a
        // full calendar of zero-answer days.
        const RecordReport report = buildReport(record.reports(), at(c.now), {});
        ASSERT_FALSE(report.days.empty());
        EXPECT_EQ(report.days.front().day, c.first);
        EXPECT_EQ(report.days.back().day, c.today);
        const QDate first = QDate::fromString(QString::fromStdString(c.first), Qt::ISODate);
        EXPECT_EQ(first.dayOfWeek(), 1);
        // The calendar holds 15 full weeks plus the days of the current week through today. On a
        // Saturday localWeekday gives 6, so there are 105 + 6 = 111 days. On a Sunday it gives 7,
        // making 112 days, exactly 16 full weeks.
        ASSERT_EQ(report.days.size(), static_cast<std::size_t>(15 * 7 + localWeekday(at(c.now))));
        for (std::size_t i = 0; i < report.days.size(); ++i) {
            EXPECT_EQ(report.days[i].day,
                      first.addDays(static_cast<qint64>(i)).toString(Qt::ISODate).toStdString());
            EXPECT_EQ(report.days[i].answers, 0);
        }
        // Week w starts at day w * 7. With no attempts at all, no week has an accuracy.
        ASSERT_EQ(report.weeks.size(), static_cast<std::size_t>(reportWeeks));
        for (std::size_t w = 0; w < report.weeks.size(); ++w) {
            EXPECT_EQ(report.weeks[w].weekStart, report.days[w * 7].day);
            EXPECT_FALSE(report.weeks[w].accuracy);
        }
    }
}

// Of five attempts, the first falls at Sunday 23:59:59.999 local time, before the calendar's first
// midnight, so only four are counted. The pair around 16:00Z splits between Friday and Saturday
// local. The 07:00Z one is Saturday 15:00 local, which gives Saturday its 2.
TEST_F(RecordReportTest, DayTotalsLandOnLocalDaysAcrossMidnightUtc) {
    keepAll(record, {
                        // The Sunday before the first Monday, one millisecond before it ends in Shanghai.
                        attempt("2026-08-23T15:59:59.999Z"),
                        // Monday 2026-08-24 00:00 in Shanghai, still Sunday in UTC.
                        attempt("2026-08-23T16:00:00.000Z"),
                        attempt("2026-12-11T15:59:59.999Z"),
                        attempt("2026-12-11T16:00:00.000Z"),
                        attempt("2026-12-12T07:00:00.000Z"),
                    });
    const RecordReport report = buildReport(record.reports(), saturday, {});
    EXPECT_EQ(answersOn(report, "2026-08-24"), 1) << "the calendar begins at local midnight";
    EXPECT_EQ(answersOn(report, "2026-12-11"), 1);
    EXPECT_EQ(answersOn(report, "2026-12-12"), 2);
    int total = 0;
    for (const CalendarDay& d : report.days) {
        total += d.answers;
    }
    EXPECT_EQ(total, 4);
}

// Accuracy is right divided by graded within a local week. A week where every graded answer is
// wrong gets 0.0. A week with no graded answers gets no value, even if it has ungraded ones.
TEST_F(RecordReportTest, WeeklyAccuracyCountsGradedAnswersOnlyAndLeavesWeeksWithoutThemEmpty) {
    keepAll(record, {
                        // Week of 2026-11-30: two right of three graded, ungraded attempts do not count; the
                        // last one is Sunday 23:30 in Shanghai.
                        attempt("2026-11-30T02:00:00.000Z", true, true),
                        attempt("2026-11-30T02:01:00.000Z", false, false),
                        attempt("2026-12-02T02:00:00.000Z", true, false),
                        attempt("2026-12-06T15:30:00.000Z", true, true),
                        // Week of 2026-12-07: from Monday 00:30 in Shanghai, every graded answer wrong.
                        attempt("2026-12-06T16:30:00.000Z", true, false),
                        attempt("2026-12-06T16:31:00.000Z", false, true),
                        // Week of 2026-11-23: answered, but nothing graded.
                        attempt("2026-11-25T02:00:00.000Z", false, true),
                    });
    const RecordReport report = buildReport(record.reports(), saturday, {});
    struct Case {
        const char* monday;
        std::optional<double> accuracy;
    };
    const Case cases[] = {
        {"2026-11-30", 2.0 / 3.0},
        {"2026-12-07", 0.0},
        {"2026-11-23", std::nullopt},
        {"2026-08-24", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monday);
        const WeekAccuracy& w = week(report, c.monday);
        // Presence is compared first, so an absent accuracy is never dereferenced below.
        ASSERT_EQ(w.accuracy.has_value(), c.accuracy.has_value());
        if (c.accuracy) {
            EXPECT_DOUBLE_EQ(*w.accuracy, *c.accuracy);
        }
    }
    // Sunday 15:30Z is Sunday 23:30 in Shanghai and stays on Sunday. The two 16:30Z and 16:31Z
    // attempts both land on the next local Monday.
    EXPECT_EQ(answersOn(report, "2026-12-06"), 1);
    EXPECT_EQ(answersOn(report, "2026-12-07"), 2);
}

// Today ends at 16:00Z in Shanghai. Due today counts every card due before then, overdue ones
// included: overdue, this morning and tonight make 3. Due tomorrow counts only the next local day,
// which gives 2. Cards due later are in neither count.
TEST_F(RecordReportTest, DueTodayCountsOverdueCardsAndTomorrowOnlyTomorrows) {
    for (const Card& c : {
             dueAt("overdue", "2026-10-01T00:00:00.000Z"),
             dueAt("this morning", "2026-12-12T01:00:00.000Z"),
             dueAt("tonight", "2026-12-12T15:59:59.999Z"),
             dueAt("tomorrow at midnight", "2026-12-12T16:00:00.000Z"),
             dueAt("tomorrow night", "2026-12-13T15:59:59.999Z"),
             dueAt("the day after", "2026-12-13T16:00:00.000Z"),
             dueAt("next year", "2027-01-05T00:00:00.000Z"),
         }) {
        ASSERT_TRUE(record.put(c));
    }
    const RecordReport report = buildReport(record.reports(), saturday, {});
    EXPECT_EQ(report.dueToday, 3);
    EXPECT_EQ(report.dueTomorrow, 2);

    // A record with no cards gives zeros, not missing values.
    MemoryRecord nothingDue;
    const RecordReport empty = buildReport(nothingDue.reports(), saturday, {});
    EXPECT_EQ(empty.dueToday, 0);
    EXPECT_EQ(empty.dueTomorrow, 0);
}

// Installed chapters come first with their question counts. Chapter 7 exists only in the record,
// so it follows with no question count, and the list is in chapter order. questionsMet counts
// distinct questions, so repeats do not add. Ungraded answers still count as met but give no
// percent. lastStudied is the local day of the latest attempt, and an installed chapter never
// studied leaves it empty.
TEST_F(RecordReportTest, ChaptersAreTheInstalledOnesAndThoseOnlyInTheRecordByNumber) {
    keepAll(record, {
                        attempt("2026-12-01T02:00:00.000Z", true, true, 2, 1),
                        attempt("2026-12-01T02:01:00.000Z", true, true, 2, 2),
                        attempt("2026-12-01T02:02:00.000Z", true, false, 2, 3),
                        attempt("2026-12-01T02:03:00.000Z", false, true, 2, 3),
                        // Studied last just after midnight in Shanghai, the day before in UTC.
                        attempt("2026-12-09T16:30:00.000Z", false, false, 2, 1),
                        // A chapter no longer installed.
                        attempt("2026-11-02T03:00:00.000Z", true, true, 7, 4),
                        // Answered, never graded.
                        attempt("2026-11-03T03:00:00.000Z", false, true, 3, 1),
                    });
    // Each pair is a chapter number and its number of installed questions.
    const RecordReport report = buildReport(record.reports(), saturday, {{1, 10}, {2, 20}, {3, 5}});
    struct Expected {
        int chapter;
        std::optional<int> questions;
        int questionsMet;
        std::optional<int> firstTryPercent;
        const char* lastStudied;
    };
    const Expected expected[] = {
        {1, 10, 0, std::nullopt, ""},
        // Two of three: 66.7 % rounds to 67.
        {2, 20, 3, 67, "2026-12-10"},
        {3, 5, 1, std::nullopt, "2026-11-03"},
        {7, std::nullopt, 1, 100, "2026-11-02"},
    };
    ASSERT_EQ(report.chapters.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ChapterProgress& shown = report.chapters[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.chapter);
        EXPECT_EQ(shown.chapter, e.chapter);
        EXPECT_EQ(shown.questions, e.questions);
        EXPECT_EQ(shown.questionsMet, e.questionsMet);
        EXPECT_EQ(shown.firstTryPercent, e.firstTryPercent);
        EXPECT_EQ(shown.lastStudied, e.lastStudied);
    }
}

// Halves round up: 1/8 gives 12.5, which becomes 13. 199/200 gives 99.5, which becomes 100, and
// 1/200 gives 0.5, which becomes 1. Zero right out of four graded is 0, not empty.
TEST_F(RecordReportTest, FirstTryPercentRoundsToTheNearest) {
    struct Case {
        int graded;
        int right;
        int percent;
    };
    // 1/8 is 12.5 %, 1/3 is 33.3 %, 5/6 is 83.3 %, 199/200 is 99.5 %.
    const Case cases[] = {{8, 1, 13}, {3, 1, 33}, {6, 5, 83}, {200, 199, 100}, {200, 1, 1}, {4, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.right) + "/" + std::to_string(c.graded));
        MemoryRecord graded;
        // Each graded attempt is a distinct question i + 1, and the first c.right of them are
        // right.
        for (int i = 0; i < c.graded; ++i) {
            keepAll(graded, {attempt("2026-12-01T02:00:00.000Z", true, i < c.right, 1, i + 1)});
        }
        const RecordReport report = buildReport(graded.reports(), saturday, {{1, c.graded}});
        ASSERT_EQ(report.chapters.size(), 1u);
        EXPECT_EQ(report.chapters[0].firstTryPercent, c.percent);
    }
}

} // namespace
