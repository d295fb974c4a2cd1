/*
 * Converts day-count date-time values to and from calendar dates and times, with day 0 at zeroDay.
 * Every reader goes through stampOf, which splits a value into a whole day and a millisecond of
 * the day rounded to the nearest millisecond; every writer builds through valueOf or plain
 * division. Negative values keep the date in the integer part and the time as a positive fraction
 * taken away from zero.
 */
#include "datetime.h"

#include <cmath>

namespace DateTimeValue {

namespace {
const QDate &zeroDay()
{
    static const QDate day(1899, 12, 30);
    return day;
}

// A value as whole days and milliseconds of the day. Negative values keep the old
// convention: the integer part is the day, the fraction (taken positive) the time.
struct Stamp {
    qint64 day;
    qint64 msec;
};

Stamp stampOf(TDateTime value)
{
    const double whole = std::trunc(value);
    qint64 day = qint64(whole);
    // Example: -1.25 gives day -1 and 0.25 of a day, 21600000 ms: 06:00 on 29 December 1899.
    qint64 msec = std::llround(std::fabs(value - whole) * double(MSecsPerDay));
    // Rounding can reach a whole day: 0.9999999999 rounds to 86400000 ms, so it becomes day 1 at 0
    // ms; for a negative value the day moves further from zero.
    if (msec >= MSecsPerDay) {
        msec -= MSecsPerDay;
        day += value < 0 ? -1 : 1;
    }
    return {day, msec};
}

TDateTime valueOf(qint64 day, qint64 msec)
{
    const double fraction = double(msec) / double(MSecsPerDay);
    // The inverse of stampOf: day -1 with 21600000 ms gives -1.25, not -0.75.
    return day < 0 ? double(day) - fraction : double(day) + fraction;
}
}  // namespace

Parts decode(TDateTime value)
{
    const Stamp s = stampOf(value);
    const QDate date = zeroDay().addDays(s.day);
    Parts p;
    p.year = date.year();
    p.month = date.month();
    p.day = date.day();
    p.hour = int(s.msec / 3600000);
    p.minute = int(s.msec / 60000 % 60);
    p.second = int(s.msec / 1000 % 60);
    p.msec = int(s.msec % 1000);
    return p;
}

TDateTime encode(const Parts &p)
{
    // A date before zero day gives a negative day and so the subtracted-fraction form.
    return valueOf(zeroDay().daysTo(QDate(p.year, p.month, p.day)),
                   ((qint64(p.hour) * 60 + p.minute) * 60 + p.second) * 1000 + p.msec);
}

TDateTime encodeDate(int year, int month, int day)
{
    return double(zeroDay().daysTo(QDate(year, month, day)));
}

TDateTime encodeTime(int hour, int minute, int second, int msec)
{
    // Only a fraction of a day, date part 0: 12:00 gives 0.5.
    return double(((qint64(hour) * 60 + minute) * 60 + second) * 1000 + msec) / double(MSecsPerDay);
}

qint64 dayNumber(TDateTime value) { return stampOf(value).day; }
qint64 msecOfDay(TDateTime value) { return stampOf(value).msec; }

// Follows the millisecond rounding: 0.9999999999 gives 1, not 0.
TDateTime dateOf(TDateTime value) { return double(stampOf(value).day); }
TDateTime timeOf(TDateTime value) { return double(stampOf(value).msec) / double(MSecsPerDay); }

TDateTime fromDate(QDate date) { return double(zeroDay().daysTo(date)); }
TDateTime fromTime(QTime time) { return double(time.msecsSinceStartOfDay()) / double(MSecsPerDay); }

TDateTime fromQDateTime(const QDateTime &value)
{
    return valueOf(zeroDay().daysTo(value.date()), value.time().msecsSinceStartOfDay());
}

QDate toDate(TDateTime value) { return zeroDay().addDays(stampOf(value).day); }
// After stampOf the millisecond count is below 86400000, so it fits an int.
QTime toTime(TDateTime value) { return QTime::fromMSecsSinceStartOfDay(int(stampOf(value).msec)); }
QDateTime toQDateTime(TDateTime value) { return QDateTime(toDate(value), toTime(value)); }

}  // namespace DateTimeValue
