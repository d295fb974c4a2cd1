#pragma once

#include "core/datetime.h"
#include "seams/clock.h"

#include <QDateTime>

// The current moment cut to its whole minute: every moment the timer windows take from the
// clock. It is an instant, so the length between two of them is the time that passed, also
// across a change of the clocks; the date and time the clock showed are its local value.
inline QDateTime NowToMinute()
{
    const QDateTime now = Clock::current().now();
    return now.addMSecs(-qint64(now.time().second() * 1000 + now.time().msec()));
}

// The date and time the clock showed at Moment, as the tables keep them.
inline TDateTime LocalValue(const QDateTime &Moment)
{
    return DateTimeValue::fromQDateTime(Moment);
}

// A length of time given in milliseconds, in days.
inline TDateTime Days(qint64 Msecs)
{
    return double(Msecs) / double(DateTimeValue::MSecsPerDay);
}

// The time that passed from one instant to another, in days.
inline TDateTime DaysBetween(const QDateTime &From, const QDateTime &To)
{
    return Days(From.msecsTo(To));
}
