#pragma once

#include "seams/clock.h"

#include <vector>

// A clock that stands still until a test sets or advances it. It also drives every
// WindowTimer started while it is the current clock, so timed behaviour runs without
// waiting: advance() fires the timers that fall due on the way.
class FakeClock : public Clock {
public:
    explicit FakeClock(const QDateTime &start = QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    // Timers still running on this clock stay enabled but never fire again.
    ~FakeClock() override;

    QDateTime now() const override { return m_now; }

    // Changes the date and time without running timers: like a change of the system time,
    // it neither fires nor moves a timer's next due moment.
    void set(const QDateTime &value) { m_now = value; }

    // Moves the clock msecs forward. Every timer that falls due on the way fires, in the
    // order of its due moments (timers due at the same moment in the order they were
    // started), as many times as it falls due; while its timeout slot runs, now() is the
    // moment it fell due. A slot may start, stop or reconfigure timers and may advance the
    // clock itself. A negative msecs moves the time back like set().
    void advance(qint64 msecs);

    void schedule(WindowTimer *timer) override;
    void unschedule(WindowTimer *timer) override;

private:
    struct ScheduledTimer {
        WindowTimer *timer;
        qint64 due;       // on the elapsed time line below
        quint64 order;    // breaks ties between timers due at the same moment
    };

    ScheduledTimer *nextDue(qint64 until);
    void moveTo(qint64 elapsed);

    QDateTime m_now;
    qint64 m_elapsed = 0;  // milliseconds advanced so far: the timers' own time line
    quint64 m_nextOrder = 0;
    std::vector<ScheduledTimer> m_scheduled;
};
