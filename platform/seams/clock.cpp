/*
 * Provides the program's real clock, which reads the current local date-time and drives each
 * window timer with a precise Qt timer.
 */
#include "clock.h"

#include "seams/windowtimer.h"

#include <QTimer>

namespace {

// Runs each window timer on a precise QTimer of its own, a child of the window timer.
class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }

    // start() restarts a running QTimer, so rescheduling begins a full interval from now.
    void schedule(WindowTimer *timer) override { systemTimerOf(timer)->start(timer->interval()); }

    void unschedule(WindowTimer *timer) override
    {
        if (QTimer *systemTimer = timer->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            systemTimer->stop();
    }

private:
    static QTimer *systemTimerOf(WindowTimer *timer)
    {
        // The QTimer is created once per window timer and then reused, so timeout stays connected
        // to fire() only once.
        if (QTimer *existing = timer->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            return existing;
        auto *systemTimer = new QTimer(timer);
        systemTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(systemTimer, &QTimer::timeout, timer, &WindowTimer::fire);
        return systemTimer;
    }
};

}  // namespace

Clock &Clock::standard()
{
    static SystemClock system;
    return system;
}
