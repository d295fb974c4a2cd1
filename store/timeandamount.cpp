#include "timeandamount.h"

TDateTime TruncToMinute(TDateTime Value)
{
    DateTimeValue::Parts parts = DateTimeValue::decode(Value);
    parts.second = 0;
    parts.msec = 0;
    return DateTimeValue::encode(parts);
}

TDateTime TimeToMinute(TDateTime Value)
{
    const DateTimeValue::Parts parts = DateTimeValue::decode(Value);
    return DateTimeValue::encodeTime(parts.hour, parts.minute);
}

Currency AmountFromRate(Currency Rate, TDateTime Duration)
{
    // Extended precision, multiplied in this order, so the timer and the editor agree.
    const long double product = (long double)Rate.scaled() * (long double)Duration * 24.0L;
    return Currency::fromScaled(Currency::roundScaled(product));
}
