// The learning record window: each chapter's progress, the reviews due, a calendar coloured by the
// answers of each day, the weekly first-try accuracy with gaps, and the export to CSV.
#include "core/record/record_time.hpp"
#include "core/text/codec.hpp"
#include "support/fakes.hpp"
#include "support/installation.hpp"
#include "support/time_zone.hpp"
#include "ui/charts/accuracy_chart.hpp"
#include "ui/charts/calendar_chart.hpp"
#include "ui/record_window.hpp"
#include "ui/support/learner.hpp"
#include "ui/support/tables.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTableView>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The sentence is "s<chapter>-<question>" and the typed text is "typed " plus that sentence, so
// the export test can find each attempt in the CSV. graded marks the answers that count toward the
// first-try rate. Ungraded ones still count as practice and as calendar answers.
Attempt attempt(const char* at, int chapter, int question, bool graded, bool correct) {
    Attempt a;
    a.at = at;
    a.chapter = chapter;
    a.question = question;
    a.sentence = Utf8Text("s" + std::to_string(chapter) + "-" + std::to_string(question));
    a.typed = Utf8Text("typed " + a.sentence.bytes());
    a.correct = correct;
    a.mode = "typed";
    a.graded = graded;
    return a;
}

// An ASSERT in a void helper ends only this helper on failure. The calling test goes on running.
void addCard(MemoryRecord& record, const char* sentence, const char* due) {
    Card c;
    c.sentence = Utf8Text(sentence);
    c.due = due;
    ASSERT_TRUE(record.put(c));
}

void keepAll(MemoryRecord& record, const std::vector<Attempt>& attempts) {
    for (const Attempt& a : attempts) {
        EXPECT_TRUE(record.attemptLog().keep(a, std::nullopt)) << a.at;
    }
}

// WCAG's relative luminance and contrast ratio, from 1 (none) to 21.
double luminance(const QColor& c) {
    // This is the sRGB channel linearisation, with the 0.03928 threshold as WCAG gives it.
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 added on both sides keeps black from dividing by zero. White on black gives (1 +
    // 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
int distance(const QColor& a, const QColor& b) {
    // This is the sum of the absolute channel differences on the 0–255 scale, so it ranges from 0
    // to 765. The tests treat more than 30 as visibly different.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

class RecordWindowTest : public ::testing::Test {
protected:
    RecordWindowTest() {
        // Chapters 1 and 2 are installed with three and two sentences. These counts fill the 题数
        // column.
        installation.writeChapter(1, {"One.", "Two.", "Three."}, {"一。", "二。", "三。"});
        installation.writeChapter(2, {"Four.", "Five."}, {"四。", "五。"});
    }
    std::unique_ptr<RecordWindow> open() {
        auto window =
            std::make_unique<RecordWindow>(record.reports(), clock, installation.folder(), messages);
        window->show();
        return window;
    }
    static QTableView& table(const RecordWindow& window) {
        return *qobject_cast<QTableView*>(window.control("表格1"));
    }
    // Searches the calendar for a "YYYY-MM-DD" day. If the day is missing, it records a non-fatal
    // failure and returns -1.
    int dayIndex(const RecordWindow& window, const char* day) const {
        const std::vector<CalendarDay>& days = window.calendar()->days();
        for (std::size_t i = 0; i < days.size(); ++i) {
            if (days[i].day == day) {
                return static_cast<int>(i);
            }
        }
        ADD_FAILURE() << day << " is not in the calendar";
        return -1;
    }

    TimeZone zone{"Asia/Shanghai"};
    Installation installation;
    MemoryRecord record;
    FakeClock clock; // Saturday 2026-12-12, 16:00 in Shanghai
    FakeMessageBoxes messages;
};

TEST_F(RecordWindowTest, TheTableShowsEveryChapterAndTheLineTheReviewsDue) {
    keepAll(record, {
                        attempt("2026-12-09T02:00:00.000Z", 1, 1, true, true),
                        attempt("2026-12-09T02:05:00.000Z", 1, 2, true, false),
                        attempt("2026-12-09T02:06:00.000Z", 1, 2, false, true),
                        // Thursday 00:30 in Shanghai.
                        attempt("2026-12-09T16:30:00.000Z", 1, 1, false, true),
                        // A chapter since deleted.
                        attempt("2026-11-02T03:00:00.000Z", 5, 4, true, true),
                    });
    // The fake clock reads 16:00 Saturday in Shanghai. s1-1 is overdue and s1-2 falls due at 23:00
    // the same local day, so 2 are due today. s5-4 is due at 09:00 Sunday local time, so 1 is due
    // tomorrow. later is not counted at all.
    addCard(record, "s1-1", "2026-12-01T00:00:00.000Z");
    addCard(record, "s1-2", "2026-12-12T15:00:00.000Z");
    addCard(record, "s5-4", "2026-12-13T01:00:00.000Z");
    addCard(record, "later", "2026-12-20T00:00:00.000Z");
    const auto window = open();

    EXPECT_EQ(window->windowTitle().toStdString(), "学习记录");
    EXPECT_EQ(headers(table(*window)),
              (std::vector<std::string>{"章节", "题数", "已练习", "一次答对率（按次）", "最近学习"}));
    // Chapter 1 has two of its three questions practised. Of its two graded answers one is right,
    // giving 50%. Its latest study is 2026-12-10, because 16:30Z on the 9th is 00:30 on the 10th
    // in Shanghai. Chapter 5 is not installed, so its question count is "—", yet it is listed
    // because of its attempt. Chapter 2 has no attempts.
    const std::vector<std::vector<std::string>> expected = {
        {"第 1 章", "3", "2", "50%", "2026-12-10"},
        {"第 2 章", "2", "0", "—", "—"},
        {"第 5 章", "—", "1", "100%", "2026-11-02"},
    };
    EXPECT_EQ(shownRows(table(*window)), expected);
    EXPECT_EQ(utf8(window->caption("标签4")), "今天待复习 2 句，明天 1 句");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecordWindowTest, ChapterColumnsSortAsNumbers) {
    // With ten chapters, a text sort would put 第 10 章 right after 第 1 章. Sorting by number keeps
    // it last.
    for (int chapter = 3; chapter <= 10; ++chapter) {
        installation.writeChapter(chapter, {"Six."}, {"六。"});
    }
    // First-try rates of 9 %, 10 % and 100 %, which sort differently as texts.
    for (int i = 0; i < 11; ++i) {
        // Chapter 3 has 1 right of 11 graded, which is 9%. Chapter 4 has 1 of 10, which is 10%,
        // and chapter 10 has 1 of 1, which is 100%. As text these order as "10%", "100%", "9%".
        keepAll(record, {attempt("2026-12-01T02:00:00.000Z", 3, 1, true, i == 0)});
    }
    for (int i = 0; i < 10; ++i) {
        keepAll(record, {attempt("2026-12-01T02:00:00.000Z", 4, 1, true, i == 0)});
    }
    keepAll(record, {attempt("2026-12-01T02:00:00.000Z", 10, 1, true, true)});
    const auto window = open();
    QTableView& chapters = table(*window);

    const std::vector<std::string> byNumber = {"第 1 章", "第 2 章", "第 3 章", "第 4 章", "第 5 章",
                                               "第 6 章", "第 7 章", "第 8 章", "第 9 章", "第 10 章"};
    EXPECT_EQ(shownColumn(chapters, 0), byNumber);
    // The table opens in ascending chapter order, so the first click on that header reverses it.
    clickColumnHeader(chapters, 0);
    EXPECT_EQ(shownColumn(chapters, 0), std::vector<std::string>(byNumber.rbegin(), byNumber.rend()));

    clickColumnHeader(chapters, 3);
    std::vector<std::string> rates = shownColumn(chapters, 3);
    // Chapters without graded answers show "—". They are dropped here, so only the order of the
    // three numeric rates is checked.
    rates.erase(std::remove(rates.begin(), rates.end(), "—"), rates.end());
    EXPECT_EQ(rates, (std::vector<std::string>{"9%", "10%", "100%"}));
}

TEST_F(RecordWindowTest, CalendarSquaresDarkenWithTheAnswersOfTheDay) {
    // The answers per day, Monday 7 to Thursday 10 December, are chosen to fall into levels 1 to
    // 4. The untouched Sunday before them stays at level 0.
    const std::pair<const char*, int> busy[] = {{"2026-12-07T02:00:00.000Z", 1},
                                                {"2026-12-08T02:00:00.000Z", 10},
                                                {"2026-12-09T02:00:00.000Z", 15},
                                                {"2026-12-10T02:00:00.000Z", 20}};
    for (const auto& [at, answers] : busy) {
        for (int i = 0; i < answers; ++i) {
            keepAll(record, {attempt(at, 1, 1, false, true)});
        }
    }
    const auto window = open();
    CalendarChart& calendar = *window->calendar();
    // Today, Saturday, is index 110 (see cellRect(110) below). 111 days is fifteen full weeks plus
    // Monday to Saturday, so the calendar starts on a Monday and its last column lacks only
    // Sunday.
    ASSERT_EQ(calendar.days().size(), 111u);
    // The widget is rendered once into an image. Each square's centre pixel is then compared with
    // the colour its level should have.
    const QImage picture = calendar.grab().toImage();

    struct Case {
        const char* day;
        int answers;
        int level;
    };
    const Case cases[] = {{"2026-12-06", 0, 0},
                          {"2026-12-07", 1, 1},
                          {"2026-12-08", 10, 2},
                          {"2026-12-09", 15, 3},
                          {"2026-12-10", 20, 4}};
    std::vector<QColor> shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        const int index = dayIndex(*window, c.day);
        const QRect square = calendar.cellRect(index);
        ASSERT_FALSE(square.isEmpty());
        // dayAt is checked as the inverse of cellRect at each square's centre.
        EXPECT_EQ(calendar.dayAt(square.center()), index);
        EXPECT_EQ(calendar.level(index), c.level);
        const QColor pixel = picture.pixelColor(square.center());
        EXPECT_EQ(pixel.rgb(), calendar.levelColour(c.level).rgb());
        EXPECT_EQ(calendar.toolTipAt(square.center()).toStdString(),
                  std::string(c.day) + "：" + std::to_string(c.answers) + " 次答题");
        shown.push_back(pixel);
    }
    // Every pair of the five shown colours must differ by more than 30, not only neighbouring
    // levels.
    for (std::size_t a = 0; a < shown.size(); ++a) {
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            EXPECT_GT(distance(shown[a], shown[b]), 30) << "levels " << a << " and " << b << " look alike";
        }
    }
    // Monday is the first row, Sunday the last, a week a column; nothing between the squares.
    const QRect monday = calendar.cellRect(dayIndex(*window, "2026-12-07"));
    const QRect tuesday = calendar.cellRect(dayIndex(*window, "2026-12-08"));
    const QRect sundayBefore = calendar.cellRect(dayIndex(*window, "2026-12-06"));
    EXPECT_EQ(tuesday.left(), monday.left());
    EXPECT_GT(tuesday.top(), monday.top());
    EXPECT_LT(sundayBefore.left(), monday.left());
    // Sunday 6 December sits in the previous column on the bottom row, six row pitches below
    // Monday. The row pitch is the step from Monday's top to Tuesday's top.
    EXPECT_EQ(sundayBefore.top(), monday.top() + 6 * (tuesday.top() - monday.top()));
    // Monday 7 December starts the current and last column. The point just past its bottom-right
    // corner therefore lies beyond the grid, with no day and no tooltip.
    EXPECT_EQ(calendar.dayAt(monday.bottomRight() + QPoint(1, 1)), -1);
    EXPECT_TRUE(calendar.toolTipAt(monday.bottomRight() + QPoint(1, 1)).isEmpty());
    // One row below today's square is where Sunday 13 December would go. That day has not come, so
    // no cell answers there.
    const QRect today = calendar.cellRect(110);
    EXPECT_EQ(calendar.dayAt(today.center() + QPoint(0, tuesday.top() - monday.top())), -1)
        << "no Sunday yet";
}

TEST_F(RecordWindowTest, WeeksWithoutGradedAnswersLeaveAGapInTheLine) {
    // 60 % in the weeks of 2026-11-16, -30 and 12-07, none graded in the week of 2026-11-23.
    const char* graded[] = {"2026-11-16T02:00:00.000Z", "2026-11-30T02:00:00.000Z",
                            "2026-12-07T02:00:00.000Z"};
    for (const char* at : graded) {
        for (int i = 0; i < 5; ++i) {
            keepAll(record, {attempt(at, 1, 1, true, i < 3)});
        }
    }
    // This lone ungraded answer makes the week of 23 November active without giving it a first-try
    // rate. That gives the chart its gap.
    keepAll(record, {attempt("2026-11-24T02:00:00.000Z", 1, 1, false, true)});
    const auto window = open();
    AccuracyChart& chart = *window->accuracy();
    // Sixteen weeks end with the current week of 7 December at index 15. That puts 16 November at
    // 12, 23 November at 13, and 30 November at 14.
    ASSERT_EQ(chart.weeks().size(), 16u);
    const QImage picture = chart.grab().toImage();
    // The line is drawn in the palette's Highlight colour. lineNear accepts any pixel within
    // distance 40 of it, up to two pixels above or below.
    const QColor line = chart.palette().color(QPalette::Highlight);
    // Whether the line passes within two pixels above or below `at`.
    const auto lineNear = [&](QPointF at) {
        for (int dy = -2; dy <= 2; ++dy) {
            if (distance(picture.pixelColor(at.toPoint() + QPoint(0, dy)), line) < 40) {
                return true;
            }
        }
        return false;
    };

    const int weekOf16 = 12;
    const int weekOf23 = 13;
    ASSERT_EQ(chart.weeks()[weekOf16].weekStart, "2026-11-16");
    ASSERT_TRUE(chart.pointPosition(weekOf16));
    EXPECT_FALSE(chart.pointPosition(weekOf23));
    const QPointF first = *chart.pointPosition(weekOf16);
    const QPointF third = *chart.pointPosition(weekOf23 + 1);
    const QPointF fourth = *chart.pointPosition(weekOf23 + 2);
    // Both weeks are at 60% (3 of 5 graded right), so their points share a height.
    EXPECT_DOUBLE_EQ(first.y(), third.y());
    EXPECT_TRUE(lineNear((third + fourth) / 2)) << "consecutive weeks are joined";
    // If the gap week were bridged, the line between 16 and 30 November would pass through this
    // midpoint.
    EXPECT_FALSE(lineNear((first + third) / 2)) << "the week without graded answers is a gap";
    EXPECT_TRUE(lineNear(first)) << "a point is drawn";
    EXPECT_EQ(chart.toolTipAt(first.toPoint()).toStdString(), "2026-11-16 起的一周：一次答对率 60%");
    // The midpoint between the two points falls on the gap week. Its tooltip names that week and
    // says it has no first answers.
    EXPECT_EQ(chart.toolTipAt(QPointF((first + third) / 2).toPoint()).toStdString(),
              "2026-11-23 起的一周：没有首次作答");
}

TEST_F(RecordWindowTest, ExportWritesTheChosenFileAndSaysWhere) {
    keepAll(record, {attempt("2026-12-09T02:00:00.000Z", 1, 1, true, true),
                     attempt("2026-12-10T02:00:00.000Z", 1, 2, true, false)});
    const auto window = open();
    TempDir dir;
    struct Case {
        std::string chosen;
        bool written;
        MessageKind kind;
        std::string message;
    };
    const std::string file = dir.file("attempts.csv");
    const std::string unwritable = dir.file("missing-folder/attempts.csv");
    // One path is writable and one lies in a folder that does not exist. The same window is
    // reused, and messages are cleared before each click so each case must show exactly one
    // message.
    const Case cases[] = {
        {file, true, MessageKind::information, "已导出到 " + file},
        {unwritable, false, MessageKind::error, "导出失败：无法写入 " + unwritable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        messages.shown.clear();
        QString suggested;
        window->setFileChooser([&](QWidget*, const QString& offered) {
            suggested = offered;
            return QString::fromStdString(c.chosen);
        });
        clickControl(*window, "按钮1");
        // The suggested name sits in the home folder and carries the local date of the fake clock,
        // 2026-12-12.
        EXPECT_EQ(suggested, QDir::home().filePath(QStringLiteral("venlorin-attempts-2026-12-12.csv")));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, c.kind);
        EXPECT_EQ(utf8(messages.shown[0].message), c.message);
        EXPECT_EQ(QFile::exists(QString::fromStdString(c.chosen)), c.written);
    }
    // After both cases, the written file holds the typed text of both graded attempts.
    const std::string csv = dir.read("attempts.csv");
    EXPECT_NE(csv.find("typed s1-1"), std::string::npos);
    EXPECT_NE(csv.find("typed s1-2"), std::string::npos);
}

TEST_F(RecordWindowTest, AnExportTheLearnerCancelsWritesAndSaysNothing) {
    const auto window = open();
    int asked = 0;
    // Returning an empty string plays the part of a cancelled dialog. The chooser is asked once,
    // and no message follows.
    window->setFileChooser([&](QWidget*, const QString&) {
        ++asked;
        return QString();
    });
    clickControl(*window, "按钮1");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(messages.shown.empty());
}

// The record answers with its totals: opening never reads the attempts one by one, however many.
class CountingReports : public RecordReports {
public:
    explicit CountingReports(RecordReports& counted) : counted_(counted) {}
    std::vector<MistakeEntry> mistakes() override {
        ++readOneByOne;
        return counted_.mistakes();
    }
    bool markMastered(const std::vector<Utf8Text>& sentences, const Text& at) override {
        return counted_.markMastered(sentences, at);
    }
    bool unmarkMastered(const std::vector<Utf8Text>& sentences) override {
        return counted_.unmarkMastered(sentences);
    }
    std::vector<ChapterTotals> chapterTotals() override { return counted_.chapterTotals(); }
    std::vector<DayTotals> dailyTotals(const Text& since) override {
        ++totalsAsked;
        return counted_.dailyTotals(since);
    }
    int dueBefore(const Text& before) override { return counted_.dueBefore(before); }
    bool forEachAttempt(const std::function<bool(const Attempt&)>& visit) override {
        ++readOneByOne;
        return counted_.forEachAttempt(visit);
    }
    int readOneByOne = 0;
    int totalsAsked = 0;

private:
    RecordReports& counted_;
};

TEST_F(RecordWindowTest, OpeningAsksTheRecordForTotalsOnly) {
    keepAll(record, {attempt("2026-12-09T02:00:00.000Z", 1, 1, true, true)});
    CountingReports counting(record.reports());
    RecordWindow window(counting, clock, installation.folder(), messages);
    // Building the window alone must ask for daily totals exactly once and never walk the
    // attempts.
    EXPECT_EQ(counting.readOneByOne, 0);
    EXPECT_EQ(counting.totalsAsked, 1);
}

// Every skin, the desktop's own look and a dark desktop: the charts' writing stands out from their
// background and the calendar's steps from one another.
TEST_F(RecordWindowTest, ChartsStayReadableUnderEverySkin) {
    struct Look {
        const char* name;
        // The skin files are read from the source tree's data/skn folder and applied as the
        // application style sheet.
        const char* skinFile; // nullptr: no style sheet
        bool dark;
    };
    const Look looks[] = {{"none", nullptr, false},
                          {"默认", "SkinH.She", false},
                          {"vista", "vista.she", false},
                          {"银白经典", "银白经典.she", false},
                          {"dark desktop", nullptr, true}};
    // The desktop palette is saved first, so each look can be undone before the next one starts.
    const QPalette desktop = QApplication::palette();
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        if (look.skinFile) {
            QFile sheet(QStringLiteral(VENLORIN_SOURCE_DIR "/data/skn/") + QString::fromUtf8(look.skinFile));
            ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
            qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
        }
        if (look.dark) {
            QPalette dark = desktop;
            dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
            dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
            dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
            dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
            dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
            QApplication::setPalette(dark);
        }
        {
            // The window is built after the sheet or palette is set, so its charts take on that
            // look. The inner block destroys it before the look is reset.
            const auto window = open();
            for (const QWidget* chart :
                 {static_cast<QWidget*>(window->calendar()), static_cast<QWidget*>(window->accuracy())}) {
                const QPalette& p = chart->palette();
                // Text must reach the 4.5 contrast ratio against the chart background. The
                // Highlight line needs at least 2.0.
                EXPECT_GE(contrast(p.color(QPalette::Text), p.color(QPalette::Base)), 4.5);
                EXPECT_GE(contrast(p.color(QPalette::Highlight), p.color(QPalette::Base)), 2.0);
            }
            const CalendarChart& calendar = *window->calendar();
            for (int level = 1; level < CalendarChart::levels; ++level) {
                EXPECT_GT(distance(calendar.levelColour(level - 1), calendar.levelColour(level)), 30)
                    << level;
            }
            // Neighbouring calendar levels must differ by more than 30. The lightest and darkest
            // levels must reach a 3.0 contrast ratio.
            EXPECT_GE(contrast(calendar.levelColour(0), calendar.levelColour(CalendarChart::levels - 1)),
                      3.0);
        }
        // Clearing the sheet and restoring the palette keeps one look from leaking into the next
        // case or test.
        qApp->setStyleSheet(QString());
        QApplication::setPalette(desktop);
    }
}

} // namespace
