#pragma once

#include "core/datetime.h"
#include "seams/seam.h"

#include <QDateTime>

#include <vector>

class WindowTimer;

// Where the program reads the current date and time. The running program uses the
// system clock; tests put a FakeClock in its place (Clock::setCurrent) and move it by hand.
class Clock : public Seam<Clock> {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    TDateTime nowValue() const { return DateTimeValue::fromQDateTime(now()); }

    // The system clock.
    static Clock &standard();
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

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

private:
    friend class WindowTimer;

    struct ScheduledTimer {
        WindowTimer *timer;
        qint64 due;       // on the elapsed time line below
        quint64 order;    // breaks ties between timers due at the same moment
    };

    // Called by a timer when it starts or stops running on this clock.
    void schedule(WindowTimer *timer);
    void unschedule(WindowTimer *timer);

    ScheduledTimer *nextDue(qint64 until);
    void moveTo(qint64 elapsed);

    QDateTime m_now;
    qint64 m_elapsed = 0;  // milliseconds advanced so far: the timers' own time line
    quint64 m_nextOrder = 0;
    std::vector<ScheduledTimer> m_scheduled;
};
