#pragma once

#include <QObject>
#include <QTimer>

class FakeClock;

// A timer with the semantics the program's windows were designed around:
// - it is off at creation, with an interval of 0;
// - switching it on (false -> true) starts the interval afresh from that moment, so a
//   timer switched off and on again waits a full interval; switching it on while it is
//   already on changes nothing;
// - changing the interval while it is on starts the new interval afresh from that moment;
// - an interval of 0 (or less) never fires, although the timer still reports enabled;
// - it fires every interval while it is on.
//
// It runs on the clock that is current when it starts (Clock::current()): a QTimer under
// the system clock, or the FakeClock's own time line in tests, where FakeClock::advance()
// fires it. A timer keeps the clock it started on until it starts again.
class WindowTimer : public QObject {
    Q_OBJECT

public:
    explicit WindowTimer(QObject *parent = nullptr);
    ~WindowTimer() override;

    int interval() const { return m_interval; }
    void setInterval(int msecs);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

signals:
    void timeout();

private:
    friend class FakeClock;

    void start();
    void stop();
    void fire() { emit timeout(); }

    int m_interval = 0;
    bool m_enabled = false;
    QTimer m_systemTimer;
    FakeClock *m_fakeClock = nullptr;  // the fake clock it runs on, if it does
};
