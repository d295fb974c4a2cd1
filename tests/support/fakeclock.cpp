/*
 * FakeClock is a test clock that keeps a wall time and a count of elapsed milliseconds. It fires
 * the WindowTimers scheduled on it only when advanced, and each due timer is fired at its own due
 * time, then rescheduled by its interval.
 */
#include "fakeclock.h"

#include "seams/windowtimer.h"

FakeClock::FakeClock(const QDateTime &start) : m_now(start) {}

FakeClock::~FakeClock()
{
    for (const ScheduledTimer &scheduled : m_scheduled)
        scheduled.timer->forgetClock();
}

void FakeClock::advance(qint64 msecs)
{
    // Going back moves only the wall time; elapsed time and the timers stay as they are.
    if (msecs < 0) {
        m_now = m_now.addMSecs(msecs);
        return;
    }
    const qint64 target = m_elapsed + msecs;
    // With a 100 ms timer, advance(250) fires it at 100 and at 200, then ends at 250.
    while (ScheduledTimer *next = nextDue(target)) {
        moveTo(next->due);
        WindowTimer *timer = next->timer;
        next->due += timer->interval();
        // A fresh order puts the timer after others that share its new due time.
        next->order = m_nextOrder++;
        timer->fire();  // may change m_scheduled: next is not used again
    }
    // A slot may have advanced the clock beyond the target already.
    if (target > m_elapsed)
        moveTo(target);
}

void FakeClock::schedule(WindowTimer *timer)
{
    m_scheduled.push_back({timer, m_elapsed + timer->interval(), m_nextOrder++});
}

void FakeClock::unschedule(WindowTimer *timer)
{
    std::erase_if(m_scheduled, [timer](const ScheduledTimer &scheduled) { return scheduled.timer == timer; });
}

FakeClock::ScheduledTimer *FakeClock::nextDue(qint64 until)
{
    ScheduledTimer *next = nullptr;
    for (ScheduledTimer &scheduled : m_scheduled) {
        if (scheduled.due > until)
            continue;
        // Ties on due time go to the timer scheduled first.
        if (!next || scheduled.due < next->due || (scheduled.due == next->due && scheduled.order < next->order))
            next = &scheduled;
    }
    return next;
}

void FakeClock::moveTo(qint64 elapsed)
{
    m_now = m_now.addMSecs(elapsed - m_elapsed);
    m_elapsed = elapsed;
}
