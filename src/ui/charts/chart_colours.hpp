#pragma once
// The charts take every colour from their palette, so they stay readable under any skin and on a
// dark desktop: the background is Base, writing is Text, the data is Highlight.
#include <QColor>
#include <QPalette>

namespace charts {

// `share` of the way from `from` to `to`.
inline QColor mixed(const QColor& from, const QColor& to, double share) {
    const auto channel = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

inline QColor background(const QPalette& p) {
    return p.color(QPalette::Base);
}
inline QColor writing(const QPalette& p) {
    return p.color(QPalette::Text);
}
// Grid lines and empty days: a faint trace of the writing on the background.
inline QColor faint(const QPalette& p, double share = 0.1) {
    return mixed(background(p), writing(p), share);
}
// Secondary writing: axis labels, legends.
inline QColor quiet(const QPalette& p) {
    return mixed(background(p), writing(p), 0.65);
}
inline QColor data(const QPalette& p) {
    return p.color(QPalette::Highlight);
}

} // namespace charts
