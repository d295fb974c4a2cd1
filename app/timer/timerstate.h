#pragma once

#include "core/currency.h"
#include "core/datetime.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

class WindowTimer;

// What the user keeps beside the clock while a period runs: taken at the period's stop.
struct TimerEntry {
    Currency rate;
    bool billable = false;
    QString notes;
};

// One period of work as the timer measures it. Moments are cut to the whole minute and are
// instants, so each length is the time that passed between them, also across a change of
// the clocks.
struct TimerPeriod {
    QDateTime start;        // invalid until the period starts
    QDateTime end;          // the last tick, pause, interruption or stop; invalid before
    qint64 pauseMsecs = 0;  // all pauses so far
    qint64 interruptMsecs = 0;
    int pauses = 0;         // pauses and interruptions ended so far
    int interruptions = 0;
    TimerEntry entry;       // set at the stop
    Currency amount;        // set at the stop; 0 unless billable

    // The time worked up to end: the time that passed less all pauses and interruptions.
    TDateTime duration() const;
    TDateTime totalPause() const;
    TDateTime totalInterrupt() const;
};

// The project timer's state, apart from any window: idle, running, paused, interrupted, or
// stopped with its row not written yet. It takes every moment from the clock, measures the
// period and its pauses and interruptions, and on stop has the period's row written.
// Commands that do not fit the state are ignored.
class TimerState : public QObject {
    Q_OBJECT

public:
    enum class Phase { Idle, Running, Paused, Interrupted, Unsaved };

    // Entry gives the rate, Billable and notes as they stand when a period stops. Write
    // writes a stopped period's row and throws when it cannot; the period is then kept,
    // unsaved, until a later stop writes it or a reset discards it.
    TimerState(std::function<TimerEntry()> Entry, std::function<void(const TimerPeriod &)> Write,
               QObject *parent = nullptr);

    Phase phase() const { return m_phase; }
    // Running, paused or interrupted.
    bool isTiming() const;
    bool isSuspended() const { return m_phase == Phase::Paused || m_phase == Phase::Interrupted; }
    // Idle with a project chosen.
    bool canStart() const { return m_phase == Phase::Idle && m_chosen; }
    // The period has stopped (its row written or not) and stays on show until it is cleared.
    bool hasStopped() const;
    const TimerPeriod &period() const { return m_period; }
    // When the pause or interruption in progress began, and how long it has lasted so far.
    QDateTime suspendedSince() const { return m_suspendedSince; }
    TDateTime suspendedFor() const;

    // The tick: on exactly while the period runs, every refresh-rate minutes, restarted by
    // each start and resume. Whoever shows the state runs tick() when it fires, and reports
    // a failure of the automatic stop as it reports the failures of its own commands.
    WindowTimer *ticker() const { return m_ticker; }

    // A project is chosen: a period may start.
    void choose();
    // Forgets the period on show; the choice stays. Only when idle.
    void clear();
    void start();
    void pause();
    void interrupt();
    // Ends the pause or interruption in progress, adding its length.
    void resume();
    // Ends the period (and a pause or interruption in progress) and writes its row; when
    // its row could not be written before, writes it again.
    void stop();
    // Forgets the period, written or not, and the choice.
    void reset();
    // The tick fired: the period's end so far moves to now, and with Auto Stop on the period
    // stops once the cut-off time has passed.
    void tick();

signals:
    // After every command and tick that changed something.
    void changed();

private:
    // Pauses or interrupts a running period.
    void suspend(Phase Suspension);
    void endSuspension();
    void write();

    std::function<TimerEntry()> m_entry;
    std::function<void(const TimerPeriod &)> m_write;
    Phase m_phase = Phase::Idle;
    bool m_chosen = false;
    TimerPeriod m_period;
    QDateTime m_suspendedSince;
    WindowTimer *m_ticker = nullptr;
};
