/*
 * Builds the learning record window's report from the record's reports and the installed chapter
 * sizes. Chapter rows merge installed sizes with attempt totals by chapter number. The calendar is
 * an unbroken run of local days ending today, and a day's place in that run also puts its daily
 * totals into a week of seven. Due counts come from two dueBefore calls, at the start of tomorrow
 * and at the start of the day after.
 */
#include "core/record/record_report.hpp"

#include "core/record/record_time.hpp"

#include <cmath>
#include <map>

namespace {

std::vector<ChapterProgress> chapterProgress(const std::vector<ChapterTotals>& totals,
                                             const std::vector<ChapterSize>& installed) {
    // Keyed by chapter number, the map both merges the two lists and gives rows in ascending
    // number. A chapter that is only installed keeps questionsMet 0 and no percent; one that is
    // only attempted keeps questions empty.
    std::map<int, ChapterProgress> byNumber;
    for (const ChapterSize& size : installed) {
        ChapterProgress& progress = byNumber[size.chapter];
        progress.chapter = size.chapter;
        progress.questions = size.questions;
    }
    for (const ChapterTotals& t : totals) {
        ChapterProgress& progress = byNumber[t.chapter];
        progress.chapter = t.chapter;
        progress.questionsMet = t.questionsMet;
        if (t.graded > 0) {
            // Rounded to nearest: for example, 2 right of 3 graded is 66.67, which rounds to 67.
            progress.firstTryPercent = static_cast<int>(std::lround(t.gradedRight * 100.0 / t.graded));
        }
        // A lastAt that does not parse leaves lastStudied as it was.
        if (const std::optional<Instant> last = parseIsoUtc(t.lastAt)) {
            progress.lastStudied = localDay(*last);
        }
    }
    std::vector<ChapterProgress> chapters;
    chapters.reserve(byNumber.size());
    for (auto& [number, progress] : byNumber) {
        chapters.push_back(std::move(progress));
    }
    return chapters;
}

} // namespace

RecordReport buildReport(RecordReports& reports, Instant now, const std::vector<ChapterSize>& installed) {
    RecordReport report;
    report.chapters = chapterProgress(reports.chapterTotals(), installed);

    // Every day from the first week's Monday to today, so the calendar has no holes.
    const int firstDay = -(localWeekday(now) - 1) - (reportWeeks - 1) * 7;
    std::map<Text, std::size_t> dayIndex;
    for (int d = firstDay; d <= 0; ++d) {
        const Text day = localDay(startOfLocalDay(now, d));
        dayIndex.emplace(day, report.days.size());
        report.days.push_back({day, 0});
    }

    std::vector<int> graded(reportWeeks, 0);
    std::vector<int> gradedRight(reportWeeks, 0);
    // Totals are asked for from the start of the first calendar day, written as UTC text the way
    // the record stores times.
    for (const DayTotals& totals : reports.dailyTotals(isoUtc(startOfLocalDay(now, firstDay)))) {
        const auto found = dayIndex.find(totals.day);
        if (found == dayIndex.end()) {
            // A clock set back leaves days after today in the record.
            continue;
        }
        report.days[found->second].answers += totals.answers;
        // Index 0 is a Monday, so each run of seven indices is one week, with today's partial week
        // last.
        const std::size_t week = found->second / 7;
        graded[week] += totals.graded;
        gradedRight[week] += totals.gradedRight;
    }
    for (std::size_t week = 0; week < reportWeeks; ++week) {
        // Each week's first day sits at index week*7, its Monday; a week with nothing graded keeps
        // accuracy empty.
        WeekAccuracy accuracy{report.days[week * 7].day, std::nullopt};
        if (graded[week] > 0) {
            accuracy.accuracy = static_cast<double>(gradedRight[week]) / graded[week];
        }
        report.weeks.push_back(std::move(accuracy));
    }

    report.dueToday = reports.dueBefore(isoUtc(startOfLocalDay(now, 1)));
    // dueBefore counts everything earlier, overdue cards included, so tomorrow's count is the
    // count before the day after tomorrow minus today's.
    report.dueTomorrow = reports.dueBefore(isoUtc(startOfLocalDay(now, 2))) - report.dueToday;
    return report;
}
