/*
 * Converts between millisecond instants and the record's fixed-width ISO 8601 UTC text, and
 * answers local-calendar questions (day name, day start, weekday) through Qt's local time
 * conversion. Only the local functions depend on the system time zone.
 */
#include "core/record/record_time.hpp"

#include <QDateTime>
#include <cstdio>

Text isoUtc(Instant instant) {
    using namespace std::chrono;
    // Flooring to whole days keeps instants before the epoch on the right date, so the time of day
    // left over is never negative.
    const sys_days day = floor<days>(instant);
    const year_month_day date(day);
    const hh_mm_ss<milliseconds> time(instant - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

std::optional<Instant> parseIsoUtc(const Text& text) {
    using namespace std::chrono;
    int y = 0;
    unsigned mo = 0, d = 0;
    int h = 0, mi = 0, s = 0, ms = 0;
    int consumed = 0;
    // Exactly 7 fields must be read and %n must reach the end of the text, so any trailing
    // characters reject it.
    if (std::sscanf(text.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d.%3dZ%n", &y, &mo, &d, &h, &mi, &s, &ms,
                    &consumed) != 7 ||
        static_cast<std::size_t>(consumed) != text.size()) {
        return std::nullopt;
    }
    const year_month_day date{year(y), month(mo), day(d)};
    // year_month_day::ok rejects dates such as February 30. %d also takes a sign, hence the checks
    // against negative values.
    if (!date.ok() || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0 || ms < 0) {
        return std::nullopt;
    }
    return sys_days(date) + hours(h) + minutes(mi) + seconds(s) + milliseconds(ms);
}

Text localDay(Instant instant) {
    return QDateTime::fromMSecsSinceEpoch(instant.time_since_epoch().count())
        .toLocalTime()
        .date()
        .toString(Qt::ISODate)
        .toStdString();
}

Instant startOfLocalDay(Instant instant, int daysLater) {
    const QDate day = QDateTime::fromMSecsSinceEpoch(instant.time_since_epoch().count()).toLocalTime().date();
    // QDate::startOfDay gives the first local moment of that date, which is not midnight when the
    // zone moves its clock at midnight.
    return Instant(std::chrono::milliseconds(day.addDays(daysLater).startOfDay().toMSecsSinceEpoch()));
}

int localWeekday(Instant instant) {
    return QDateTime::fromMSecsSinceEpoch(instant.time_since_epoch().count())
        .toLocalTime()
        .date()
        .dayOfWeek();
}
