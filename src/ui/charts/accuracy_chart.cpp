/*
 * Draws weekly first-try accuracy as a line over a 0–100 % grid. plotArea fixes the drawing
 * rectangle from the font and the frame. weekX splits its width into one column per week,
 * pointPosition places each graded week in its column, and weekAt inverts that split for tooltips.
 * Every geometry method recomputes from the current size and weeks_, so setWeeks only stores the
 * weeks and asks for a repaint.
 */
#include "ui/charts/accuracy_chart.hpp"

#include "ui/charts/chart_colours.hpp"

#include <QDate>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr int margin = 8;
constexpr double pointRadius = 3.5;
// A week label every so many weeks, counted back from this week.
constexpr int labelEvery = 4;

// Rounds to a whole percent: 0.666 gives "67%".
QString percent(double share) {
    return QStringLiteral("%1%").arg(std::lround(share * 100));
}

} // namespace

AccuracyChart::AccuracyChart(QWidget* parent) : ChartFrame(parent) {}

void AccuracyChart::setWeeks(std::vector<WeekAccuracy> weeks) {
    weeks_ = std::move(weeks);
    update();
}

QRectF AccuracyChart::plotArea() const {
    const QFontMetrics fm = fontMetrics();
    const QRect area = contentsRect().adjusted(margin, margin, -margin, -margin);
    // Leaves room on the left for the widest axis label, a line below for the week labels and half
    // a line above so the 100 % label is not cut; the right edge gives up one point radius.
    const double left = fm.horizontalAdvance(QStringLiteral("100%")) + 6;
    const double top = fm.height() / 2.0;
    const double bottom = fm.height() + 4;
    // At least 1 px each way, so weekAt never divides by a zero width.
    return QRectF(area.left() + left, area.top() + top, std::max(1.0, area.width() - left - pointRadius),
                  std::max(1.0, area.height() - top - bottom));
}

double AccuracyChart::weekX(int week) const {
    const QRectF plot = plotArea();
    const double columns = std::max<std::size_t>(1, weeks_.size());
    // Column centres: with a 300 px plot and 12 weeks each column is 25 px, so week 0 sits 12.5 px
    // from the left and week 11 at 287.5.
    return plot.left() + (week + 0.5) * plot.width() / columns;
}

std::optional<QPointF> AccuracyChart::pointPosition(int week) const {
    if (week < 0 || week >= static_cast<int>(weeks_.size()) ||
        !weeks_[static_cast<std::size_t>(week)].accuracy) {
        return std::nullopt;
    }
    const QRectF plot = plotArea();
    // An accuracy of 0.67 over a plot 100 px tall lands 67 px above the bottom; values outside
    // 0..1 are pinned to the edges.
    const double share = std::clamp(*weeks_[static_cast<std::size_t>(week)].accuracy, 0.0, 1.0);
    return QPointF(weekX(week), plot.bottom() - share * plot.height());
}

int AccuracyChart::weekAt(QPoint position) const {
    const QRectF plot = plotArea();
    if (weeks_.empty() || position.x() < plot.left() || position.x() >= plot.right() ||
        position.y() < plot.top() - margin || position.y() > plot.bottom() + margin) {
        return -1;
    }
    const int week =
        static_cast<int>((position.x() - plot.left()) * static_cast<double>(weeks_.size()) / plot.width());
    // Keeps the index within the weeks even where floating-point rounding reaches the right edge.
    return std::clamp(week, 0, static_cast<int>(weeks_.size()) - 1);
}

QString AccuracyChart::toolTipAt(QPoint position) const {
    const int week = weekAt(position);
    if (week < 0) {
        return {};
    }
    const WeekAccuracy& w = weeks_[static_cast<std::size_t>(week)];
    const QString start = QString::fromStdString(w.weekStart);
    return w.accuracy ? QStringLiteral("%1 起的一周：一次答对率 %2").arg(start, percent(*w.accuracy))
                      : QStringLiteral("%1 起的一周：没有首次作答").arg(start);
}

QSize AccuracyChart::sizeHint() const {
    return {360, 180};
}

QSize AccuracyChart::minimumSizeHint() const {
    const QFontMetrics fm = fontMetrics();
    return {fm.horizontalAdvance(QStringLiteral("100%")) + 120, 4 * fm.height() + 2 * margin};
}

void AccuracyChart::paintAxes(QPainter& painter) const {
    const QRectF plot = plotArea();
    const QFontMetrics fm = fontMetrics();
    for (int step = 0; step <= 4; ++step) {
        // Draws five lines at 0, 25, 50, 75 and 100 %. Rounding and adding half a pixel puts each
        // 1 px line on a pixel centre, and the 0 % line is drawn stronger.
        const double y = std::round(plot.bottom() - step * plot.height() / 4) + 0.5;
        painter.setPen(QPen(charts::faint(palette(), step == 0 ? 0.35 : 0.12), 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        // Only 0 %, 50 % and 100 % get a label.
        if (step % 2 == 0) {
            painter.setPen(charts::quiet(palette()));
            painter.drawText(QRectF(contentsRect().left() + margin, y - fm.height() / 2.0,
                                    plot.left() - contentsRect().left() - margin - 6, fm.height()),
                             Qt::AlignRight | Qt::AlignVCenter, percent(step / 4.0));
        }
    }
    // Week labels from this week back, so the latest week is always named.
    painter.setPen(charts::quiet(palette()));
    const int last = static_cast<int>(weeks_.size()) - 1;
    // Labels every fourth week counting back from the last: with 10 weeks, weeks 9, 5 and 1 are
    // labelled.
    for (int week = last; week >= 0; week -= labelEvery) {
        const QDate monday = QDate::fromString(
            QString::fromStdString(weeks_[static_cast<std::size_t>(week)].weekStart), Qt::ISODate);
        const QString label = week == last ? QStringLiteral("本周") : monday.toString(QStringLiteral("M/d"));
        const double width = fm.horizontalAdvance(label);
        // Clamped to the frame's contents, so the first and last labels are not cut off.
        const double x = std::clamp(weekX(week) - width / 2, static_cast<double>(contentsRect().left()),
                                    contentsRect().right() - width);
        painter.drawText(QPointF(x, plot.bottom() + 4 + fm.ascent()), label);
    }
}

void AccuracyChart::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintAxes(painter);

    // A week without a point ends the current run, and the next point starts a new subpath with
    // moveTo, which leaves a gap.
    bool anyPoint = false;
    QPainterPath line;
    bool drawing = false;
    for (int week = 0; week < static_cast<int>(weeks_.size()); ++week) {
        const std::optional<QPointF> point = pointPosition(week);
        if (!point) {
            drawing = false;
            continue;
        }
        anyPoint = true;
        if (drawing) {
            line.lineTo(*point);
        } else {
            line.moveTo(*point);
            drawing = true;
        }
    }
    // With no graded week at all, only the note in the plot's centre is drawn.
    if (!anyPoint) {
        painter.setPen(charts::quiet(palette()));
        painter.drawText(plotArea(), Qt::AlignCenter, QStringLiteral("还没有首次作答"));
        return;
    }
    painter.setPen(QPen(charts::data(palette()), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
    // Points go after the line so they sit on top of it, each ringed in the background colour to
    // stand out where the line passes.
    painter.setPen(QPen(charts::background(palette()), 1.5));
    painter.setBrush(charts::data(palette()));
    for (int week = 0; week < static_cast<int>(weeks_.size()); ++week) {
        if (const std::optional<QPointF> point = pointPosition(week)) {
            painter.drawEllipse(*point, pointRadius, pointRadius);
        }
    }
}
