#pragma once

#include <QObject>

class Clock;

// A timer with the semantics the program's windows were designed around:
// - it is off at creation, with an interval of 0;
// - switching it on (false -> true) starts the interval afresh from that moment, so a
//   timer switched off and on again waits a full interval; switching it on while it is
//   already on changes nothing;
// - changing the interval while it is on starts the new interval afresh from that moment;
// - an interval of 0 (or less) never fires, although the timer still reports enabled;
// - it fires every interval while it is on.
//
// It runs on the clock that is current when it starts (Clock::current()), which calls
// fire() as its intervals pass. A timer keeps the clock it started on until it starts again.
class WindowTimer : public QObject {
    Q_OBJECT

public:
    explicit WindowTimer(QObject *parent = nullptr);
    ~WindowTimer() override;

    int interval() const { return m_interval; }
    void setInterval(int msecs);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Called by the clock the timer runs on when an interval has passed.
    void fire() { emit timeout(); }
    // Called by a clock that goes away while the timer runs on it: the timer stays enabled
    // but never fires again until it starts afresh.
    void forgetClock() { m_clock = nullptr; }

signals:
    void timeout();

private:
    void start();
    void stop();

    int m_interval = 0;
    bool m_enabled = false;
    Clock *m_clock = nullptr;  // the clock it runs on while it runs
};
