#pragma once
// What the learning record window shows: progress per chapter, a calendar of the last 16 weeks,
// first-try accuracy per week, and the reviews due today and tomorrow. Days are the learner's local
// days; weeks begin on Monday.
#include "core/chapter/chapter_catalogue.hpp"
#include "core/record/fsrs.hpp"
#include "core/record/record_reports.hpp"

#include <optional>
#include <vector>

inline constexpr int reportWeeks = 16;

struct ChapterProgress {
    int chapter = 0;
    // Nothing for a chapter that is no longer installed.
    std::optional<int> questions;
    int questionsMet = 0;
    // Rounded; nothing before the first graded answer.
    std::optional<int> firstTryPercent;
    // "2026-12-12"; "" before the first answer.
    Text lastStudied;
};

struct CalendarDay {
    Text day;
    int answers = 0;
};

struct WeekAccuracy {
    // The week's Monday.
    Text weekStart;
    // From 0 to 1; nothing in a week without graded answers.
    std::optional<double> accuracy;
};

struct RecordReport {
    // Installed chapters and chapters with attempts, by number.
    std::vector<ChapterProgress> chapters;
    // From the Monday 15 weeks before this week's to today, oldest first.
    std::vector<CalendarDay> days;
    // reportWeeks weeks, oldest first, this week last.
    std::vector<WeekAccuracy> weeks;
    // Due before the end of today (overdue included), and during tomorrow.
    int dueToday = 0;
    int dueTomorrow = 0;
};

RecordReport buildReport(RecordReports& reports, Instant now, const std::vector<ChapterSize>& installed);
