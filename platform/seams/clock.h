#pragma once

#include "core/datetime.h"
#include "seams/seam.h"

#include <QDateTime>

class WindowTimer;

// Where the program reads the current date and time, and what runs its window timers.
// The running program uses the system clock; tests put a clock of their own in its place
// (Clock::setCurrent) that stands still until they move it, and fires the timers on the way.
class Clock : public Seam<Clock> {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    TDateTime nowValue() const { return DateTimeValue::fromQDateTime(now()); }

    // Runs timer on this clock: calls timer->fire() each time its interval has passed,
    // from now on, until unschedule(timer).
    virtual void schedule(WindowTimer *timer) = 0;
    virtual void unschedule(WindowTimer *timer) = 0;

    // The system clock.
    static Clock &standard();
};
