#pragma once

#include "core/datetime.h"

#include <QLocale>
#include <QString>

// The locale's texts for dates and times, as the program shows, stores and reads them:
// the short date always with a four-digit year, the long time without a time-zone name.
namespace DateTimeText {

// QLocale format strings, for every control that shows or edits such a value.
QString shortDateFormat(const QLocale &locale = QLocale());
QString longTimeFormat(const QLocale &locale = QLocale());

// The short date, a blank and the long time; the time is left out when hours, minutes and
// seconds are all zero. A time of day alone (date part 0) shows the date 30 December 1899.
QString formatDateTime(TDateTime value, const QLocale &locale = QLocale());
QString formatDate(TDateTime value, const QLocale &locale = QLocale());
// The time of day only: a duration of a day or more shows its part below 24 hours.
QString formatTime(TDateTime value, const QLocale &locale = QLocale());

// Reads a date and time, a date alone, or a time alone (its date part is then 0). Blanks
// around and between the parts do not matter, the seconds may be left out, and a 24-hour
// time is read in a locale whose times carry a morning/afternoon marker. Gives 0 and sets
// *ok to false when the text is none of these.
TDateTime parseDateTime(const QString &text, bool *ok = nullptr, const QLocale &locale = QLocale());

}  // namespace DateTimeText
