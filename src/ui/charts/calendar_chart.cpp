/*
 * Draws days as a grid of rounded squares, one column per week and one row per weekday. setDays
 * stores the days and the highest answer count, which level uses to pick a colour step. grid
 * derives the square pitch and the origin from the current size and font. cellRect, dayAt,
 * paintMonths and paintLegend all work from that grid, so the layout follows each resize without
 * stored state. Day index i sits in column i / 7 and row i % 7, Monday first.
 */
#include "ui/charts/calendar_chart.hpp"

#include "ui/charts/chart_colours.hpp"

#include <QDate>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace {

constexpr int weekRows = 7;
constexpr int margin = 8;
constexpr int smallestPitch = 6;
constexpr int largestPitch = 22;
// The pitch the chart would like: squares big enough to point at.
constexpr int preferredPitch = 17;

QDate dateOf(const Text& day) {
    return QDate::fromString(QString::fromStdString(day), Qt::ISODate);
}

QString weekdayName(int row) {
    // Only Monday, Wednesday and Friday are named; the other rows get no label.
    static const QString names[weekRows] = {
        QStringLiteral("一"), {}, QStringLiteral("三"), {}, QStringLiteral("五"), {}, {}};
    return names[row];
}

} // namespace

CalendarChart::CalendarChart(QWidget* parent) : ChartFrame(parent) {}

void CalendarChart::setDays(std::vector<CalendarDay> days) {
    days_ = std::move(days);
    busiest_ = 0;
    for (const CalendarDay& d : days_) {
        busiest_ = std::max(busiest_, d.answers);
    }
    update();
}

int CalendarChart::weeks() const {
    // Rounded up: 30 days fill 5 columns, the last of them holding 2 days.
    return static_cast<int>((days_.size() + weekRows - 1) / weekRows);
}

CalendarChart::Grid CalendarChart::grid() const {
    const QRect area = contentsRect().adjusted(margin, margin, -margin, -margin);
    const QFontMetrics fm = fontMetrics();
    const int left = fm.horizontalAdvance(QStringLiteral("三")) + 6;
    const int top = fm.height() + 4;
    const int bottom = fm.height() + 8;
    const int columns = std::max(1, weeks());
    // The pitch is the largest that fits both the width and the height, kept between 6 and 22 px.
    const int pitch =
        std::clamp(std::min((area.width() - left) / columns, (area.height() - top - bottom) / weekRows),
                   smallestPitch, largestPitch);
    // The gap between squares is a sixth of the pitch, at least 2 px: a 17 px pitch gives 15 px
    // squares, and 22 gives 19.
    const int cell = pitch - std::max(2, pitch / 6);
    // The grid's width leaves out the gap after the last column. The grid is centred in the free
    // width, or starts at the left when it does not fit.
    const int width = columns * pitch - (pitch - cell);
    const int x = area.left() + left + std::max(0, (area.width() - left - width) / 2);
    return {QPoint(x, area.top() + top), pitch, cell};
}

QRect CalendarChart::cellRect(int index) const {
    if (index < 0 || index >= static_cast<int>(days_.size())) {
        return {};
    }
    const Grid g = grid();
    // Index 9 goes to column 1, row 2: the second week's Wednesday.
    return {g.origin.x() + index / weekRows * g.pitch, g.origin.y() + index % weekRows * g.pitch, g.cell,
            g.cell};
}

int CalendarChart::dayAt(QPoint position) const {
    const Grid g = grid();
    const QPoint offset = position - g.origin;
    // Negative offsets are ruled out before dividing. A remainder past the square means the
    // pointer is in a gap, which has no day.
    if (offset.x() < 0 || offset.y() < 0 || offset.x() % g.pitch >= g.cell ||
        offset.y() % g.pitch >= g.cell) {
        return -1;
    }
    const int row = offset.y() / g.pitch;
    const int index = offset.x() / g.pitch * weekRows + row;
    // Example with pitch 17 and cell 15: an offset of (20, 5) falls in column 1, row 0, so it
    // gives index 7 if that many days exist.
    return row < weekRows && index < static_cast<int>(days_.size()) ? index : -1;
}

int CalendarChart::level(int index) const {
    if (index < 0 || index >= static_cast<int>(days_.size())) {
        return 0;
    }
    const int answers = days_[static_cast<std::size_t>(index)].answers;
    if (answers <= 0 || busiest_ <= 0) {
        return 0;
    }
    // The busiest day sets the scale: each step is a quarter of it, rounded up.
    const long long steps = levels - 1;
    // Takes the ceiling of 4 × answers / busiest, computed in long long, and gives at least 1 for
    // any day with answers. With a busiest day of 20, 3 answers give step 1, 11 give 3 and 20 give
    // 4.
    return static_cast<int>(std::clamp((steps * answers + busiest_ - 1) / busiest_, 1LL, steps));
}

QColor CalendarChart::levelColour(int step) const {
    const QPalette& p = palette();
    // With five levels, step 4 takes the default branch: the data colour pushed toward the writing
    // colour.
    switch (std::clamp(step, 0, levels - 1)) {
    case 0:
        return charts::faint(p);
    case 1:
        return charts::mixed(charts::background(p), charts::data(p), 0.3);
    case 2:
        return charts::mixed(charts::background(p), charts::data(p), 0.6);
    case 3:
        return charts::data(p);
    default:
        return charts::mixed(charts::data(p), charts::writing(p), 0.4);
    }
}

QString CalendarChart::toolTipAt(QPoint position) const {
    const int index = dayAt(position);
    if (index < 0) {
        return {};
    }
    const CalendarDay& d = days_[static_cast<std::size_t>(index)];
    return QStringLiteral("%1：%2 次答题").arg(QString::fromStdString(d.day)).arg(d.answers);
}

QSize CalendarChart::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    // Wide enough for at least reportWeeks columns at the preferred pitch; the height adds two
    // lines for the month names and the legend.
    const int columns = std::max(reportWeeks, weeks());
    const int frame = 2 * frameWidth();
    return {frame + 2 * margin + fm.horizontalAdvance(QStringLiteral("三")) + 6 + columns * preferredPitch,
            frame + 2 * margin + 2 * fm.height() + 12 + weekRows * preferredPitch};
}

QSize CalendarChart::minimumSizeHint() const {
    const QFontMetrics fm = fontMetrics();
    const int frame = 2 * frameWidth();
    return {frame + 2 * margin + fm.horizontalAdvance(QStringLiteral("三")) + 6 + reportWeeks * smallestPitch,
            frame + 2 * margin + 2 * fm.height() + 12 + weekRows * smallestPitch};
}

QRect CalendarChart::toolTipArea(QPoint position) const {
    // A position over no day gives -1 and so an empty rect, which leaves the tooltip to the whole
    // chart.
    return cellRect(dayAt(position));
}

void CalendarChart::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (days_.empty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Grid g = grid();
    // The corner radius is a sixth of the square, at least 1 px.
    const double radius = std::max(1.0, g.cell / 6.0);

    painter.setPen(Qt::NoPen);
    for (int i = 0; i < static_cast<int>(days_.size()); ++i) {
        painter.setBrush(levelColour(level(i)));
        painter.drawRoundedRect(cellRect(i), radius, radius);
    }
    // Today, ringed.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(charts::writing(palette()), 1));
    // The last entry in days_ gets the ring, drawn 1.5 px outside its square.
    painter.drawRoundedRect(
        QRectF(cellRect(static_cast<int>(days_.size()) - 1)).adjusted(-1.5, -1.5, 1.5, 1.5), radius + 1,
        radius + 1);

    painter.setPen(charts::quiet(palette()));
    const int labelsLeft = contentsRect().left() + margin;
    for (int row = 0; row < weekRows; ++row) {
        const QString name = weekdayName(row);
        if (!name.isEmpty()) {
            painter.drawText(
                QRect(labelsLeft, g.origin.y() + row * g.pitch, g.origin.x() - labelsLeft - 4, g.cell),
                Qt::AlignRight | Qt::AlignVCenter, name);
        }
    }
    paintMonths(painter, g);
    paintLegend(painter, g);
}

void CalendarChart::paintMonths(QPainter& painter, const Grid& g) const {
    // A month is named over the week its first day falls in; the first week is named after the
    // month it shows unless the next name follows too closely.
    struct Name {
        int column;
        QString text;
    };
    std::vector<Name> names;
    // Each column yields at most one name: its first day that is the 1st of a month, or day 0 in
    // the first column.
    for (int column = 0; column < weeks(); ++column) {
        for (int row = 0; row < weekRows; ++row) {
            const std::size_t index = static_cast<std::size_t>(column * weekRows + row);
            if (index >= days_.size()) {
                break;
            }
            const QDate date = dateOf(days_[index].day);
            if (date.isValid() && (date.day() == 1 || index == 0)) {
                names.push_back({column, QStringLiteral("%1月").arg(date.month())});
                break;
            }
        }
    }
    const QFontMetrics fm = fontMetrics();
    int freeFrom = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int x = g.origin.x() + names[i].column * g.pitch;
        const int width = fm.horizontalAdvance(names[i].text);
        // Example: if the first name is 30 px wide and the next name is one 17 px column later,
        // the first name is dropped. freeFrom then keeps each later name from overlapping the one
        // drawn before it.
        if (i == 0 && names.size() > 1 && g.origin.x() + names[1].column * g.pitch < x + width + 4) {
            continue;
        }
        if (x < freeFrom) {
            continue;
        }
        painter.drawText(QPoint(x, g.origin.y() - fm.descent() - 4), names[i].text);
        freeFrom = x + width + 4;
    }
}

void CalendarChart::paintLegend(QPainter& painter, const Grid& g) const {
    const QFontMetrics fm = fontMetrics();
    // The legend's right end lines up with the grid's last square.
    const int right = g.origin.x() + weeks() * g.pitch - (g.pitch - g.cell);
    const int top = g.origin.y() + weekRows * g.pitch + 4;
    const int square = std::min(g.cell, fm.height() - 4);
    // The baseline centres the text on the legend squares, which are no taller than a line less 4
    // px.
    const int baseline = top + (square + fm.ascent() - fm.descent()) / 2;
    const QString more = QStringLiteral("多");
    const QString less = QStringLiteral("少");

    int x = right - fm.horizontalAdvance(more);
    painter.setPen(charts::quiet(palette()));
    painter.drawText(QPoint(x, baseline), more);
    x -= 4;
    painter.setPen(Qt::NoPen);
    // Squares run right to left from the busiest step, so they read from least to most toward the
    // `more` label.
    for (int step = levels - 1; step >= 0; --step) {
        x -= square;
        painter.setBrush(levelColour(step));
        painter.drawRoundedRect(QRect(x, top, square, square), 2, 2);
        x -= 2;
    }
    x -= 2 + fm.horizontalAdvance(less);
    painter.setPen(charts::quiet(palette()));
    painter.drawText(QPoint(x, baseline), less);

    int answers = 0;
    for (const CalendarDay& d : days_) {
        answers += d.answers;
    }
    const QString total = QStringLiteral("共 %1 次答题").arg(answers);
    // The total is drawn at the grid's left only when it ends more than 8 px short of the `less`
    // label.
    if (g.origin.x() + fm.horizontalAdvance(total) + 8 < x) {
        painter.drawText(QPoint(g.origin.x(), baseline), total);
    }
}
