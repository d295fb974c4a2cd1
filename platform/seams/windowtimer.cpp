#include "windowtimer.h"

#include "seams/clock.h"

WindowTimer::WindowTimer(QObject *parent) : QObject(parent)
{
    m_systemTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_systemTimer, &QTimer::timeout, this, &WindowTimer::timeout);
}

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
    if (m_interval <= 0)
        return;
    m_fakeClock = dynamic_cast<FakeClock *>(&Clock::current());
    if (m_fakeClock)
        m_fakeClock->schedule(this);
    else
        m_systemTimer.start(m_interval);
}

void WindowTimer::stop()
{
    m_systemTimer.stop();
    if (m_fakeClock) {
        m_fakeClock->unschedule(this);
        m_fakeClock = nullptr;
    }
}
