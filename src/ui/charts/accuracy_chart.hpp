#pragma once
// First-try accuracy per week as a line from 0 to 100 %, a point per week with graded answers; a
// week without them leaves a gap in the line.
#include "core/record/record_report.hpp"
#include "ui/charts/chart_frame.hpp"

#include <optional>
#include <vector>

class AccuracyChart final : public ChartFrame {
    Q_OBJECT
public:
    explicit AccuracyChart(QWidget* parent = nullptr);

    // Oldest first, as RecordReport::weeks.
    void setWeeks(std::vector<WeekAccuracy> weeks);
    const std::vector<WeekAccuracy>& weeks() const { return weeks_; }

    // Where the week's point is drawn; nothing for a week without graded answers.
    std::optional<QPointF> pointPosition(int week) const;
    // The week whose column holds `position`, or -1.
    int weekAt(QPoint position) const;
    // "2026-11-30 起的一周：一次答对率 67%"; empty outside the weeks.
    QString toolTipAt(QPoint position) const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where 0 % to 100 % and the weeks are drawn.
    QRectF plotArea() const;
    double weekX(int week) const;
    void paintAxes(QPainter& painter) const;

    std::vector<WeekAccuracy> weeks_;
};
