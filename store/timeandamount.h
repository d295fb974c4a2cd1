#pragma once

#include "core/currency.h"
#include "core/datetime.h"

// The same date and time with seconds and milliseconds set to zero (cut, not rounded).
TDateTime TruncToMinute(TDateTime Value);
// The time of day with seconds and milliseconds set to zero; the date is dropped.
TDateTime TimeToMinute(TDateTime Value);
// Rate times hours, rounded to the nearest ten-thousandth, halves to even. Throws
// ConversionError when the amount lies outside the currency's range.
Currency AmountFromRate(Currency Rate, TDateTime Duration);
