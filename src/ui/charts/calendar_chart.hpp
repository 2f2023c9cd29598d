#pragma once
// The last weeks as a calendar: a column per week, a row per weekday from Monday to Sunday, each
// day a square coloured by how many answers it had, the months named above.
#include "core/record/record_report.hpp"
#include "ui/charts/chart_frame.hpp"

#include <vector>

class CalendarChart final : public ChartFrame {
    Q_OBJECT
public:
    // Colour steps, the first for a day without answers.
    static constexpr int levels = 5;

    explicit CalendarChart(QWidget* parent = nullptr);

    // From a Monday on, oldest first, as RecordReport::days; the last week may be short.
    void setDays(std::vector<CalendarDay> days);
    const std::vector<CalendarDay>& days() const { return days_; }

    // The square of the day at `index` in days(); empty for none.
    QRect cellRect(int index) const;
    // The day under `position`, or -1.
    int dayAt(QPoint position) const;
    // From 0 (no answers) to levels - 1 (as many as the busiest day).
    int level(int index) const;
    QColor levelColour(int level) const;
    // "2026-12-12：3 次答题"; empty where no day is.
    QString toolTipAt(QPoint position) const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QRect toolTipArea(QPoint position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Grid {
        QPoint origin;
        int pitch = 0;
        int cell = 0;
    };
    Grid grid() const;
    int weeks() const;
    void paintMonths(QPainter& painter, const Grid& g) const;
    void paintLegend(QPainter& painter, const Grid& g) const;

    std::vector<CalendarDay> days_;
    int busiest_ = 0;
};
