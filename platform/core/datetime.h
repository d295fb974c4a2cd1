#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// Date-time values as the tables hold them: days since 30 December 1899, the fraction
// being the time of day. Durations are lengths of time in the same unit.
using TDateTime = double;

namespace DateTimeValue {

constexpr qint64 MSecsPerDay = 86400000;

struct Parts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, msec = 0;
};

// Splits a value into its date and its time of day; the time is taken to the nearest
// whole millisecond first (a value a hair below midnight is the next day's 00:00:00.000).
Parts decode(TDateTime value);
TDateTime encode(const Parts &parts);

TDateTime encodeDate(int year, int month, int day);
TDateTime encodeTime(int hour, int minute, int second = 0, int msec = 0);

// The day number and the time of day of a value, through whole milliseconds.
qint64 dayNumber(TDateTime value);
qint64 msecOfDay(TDateTime value);

TDateTime dateOf(TDateTime value);   // the whole day
TDateTime timeOf(TDateTime value);   // the time of day, date part 0

TDateTime fromDate(QDate date);
TDateTime fromTime(QTime time);
// Built from the calendar fields, never from an epoch: a daylight-saving gap cannot move it.
TDateTime fromQDateTime(const QDateTime &value);
QDate toDate(TDateTime value);
QTime toTime(TDateTime value);
QDateTime toQDateTime(TDateTime value);

}  // namespace DateTimeValue
