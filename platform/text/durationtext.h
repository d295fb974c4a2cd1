#pragma once

#include "core/variant.h"

#include <QString>

// The one text of a length of time (a timesheet's duration, pause or interruption), the
// same on screen, in every export and on paper: hours and minutes, the hours going on past
// a day ("25:00"). The seconds are cut off, as the clock readings are cut to the minute:
// a text never shows a minute that was not worked in full (1:30:30 is "1:30", 49:59:59
// is "49:59").
namespace DurationText {

// A length of time in days; a negative one has a minus sign unless it is under a minute.
QString format(TDateTime days);
// A field's value as format() shows it; nothing for a blank value.
QString ofValue(const Variant &value);

}  // namespace DurationText
