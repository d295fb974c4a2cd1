/*
 * Implements WindowTimer by asking the current Clock to schedule it. setInterval and setEnabled
 * restart or stop that schedule, so each change starts a fresh interval.
 */
#include "windowtimer.h"

#include "seams/clock.h"

WindowTimer::WindowTimer(QObject *parent) : QObject(parent) {}

WindowTimer::~WindowTimer()
{
    stop();
}

void WindowTimer::setInterval(int msecs)
{
    if (msecs == m_interval)
        return;
    m_interval = msecs;
    if (m_enabled) {
        stop();
        start();
    }
}

void WindowTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        start();
    else
        stop();
}

void WindowTimer::start()
{
    // A non-positive interval schedules nothing and leaves m_clock null, so stop() then has
    // nothing to undo.
    if (m_interval <= 0)
        return;
    m_clock = &Clock::current();
    m_clock->schedule(this);
}

void WindowTimer::stop()
{
    if (m_clock) {
        m_clock->unschedule(this);
        m_clock = nullptr;
    }
}
