#pragma once

#include "timeandamount.h"
#include "seams/clock.h"

// The current date and time cut to the whole minute: every moment the timer windows take
// from the clock.
inline TDateTime NowToMinute()
{
    return TruncToMinute(Clock::current().nowValue());
}
