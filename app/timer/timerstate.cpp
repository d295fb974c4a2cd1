/*
 * Keeps the timer's phase and the period it measures, apart from any window. Each command checks
 * the phase and otherwise does nothing, takes its moment from NowToMinute, updates the period and
 * emits changed. Pauses and interruptions share suspend and endSuspension. Stop fixes the entry
 * and amount, then hands the period to the write callback.
 */
#include "timerstate.h"

#include "timeandamount.h"
#include "globaloptions.h"
#include "seams/windowtimer.h"
#include "timer/timerclock.h"

#include <algorithm>
#include <climits>

namespace {

constexpr qint64 MSecsPerMinute = 60000;

}  // namespace

TDateTime TimerPeriod::duration() const
{
    if (!start.isValid() || !end.isValid())
        return 0;
    // For example, a period from 9:00 to 10:30 with 15 minutes paused is 75 minutes, 75/1440 ≈
    // 0.0521 days.
    return Days(start.msecsTo(end) - pauseMsecs - interruptMsecs);
}

TDateTime TimerPeriod::totalPause() const
{
    return Days(pauseMsecs);
}

TDateTime TimerPeriod::totalInterrupt() const
{
    return Days(interruptMsecs);
}

TimerState::TimerState(std::function<TimerEntry()> Entry, std::function<void(const TimerPeriod &)> Write,
                       QObject *parent)
    : QObject(parent), m_entry(std::move(Entry)), m_write(std::move(Write)), m_ticker(new WindowTimer(this))
{
}

bool TimerState::isTiming() const
{
    return m_phase == Phase::Running || isSuspended();
}

bool TimerState::hasStopped() const
{
    return m_phase == Phase::Unsaved || (m_phase == Phase::Idle && m_period.end.isValid());
}

TDateTime TimerState::suspendedFor() const
{
    return isSuspended() ? DaysBetween(m_suspendedSince, NowToMinute()) : 0;
}

void TimerState::choose()
{
    if (m_phase != Phase::Idle)
        return;
    m_chosen = true;
    emit changed();
}

void TimerState::clear()
{
    if (m_phase != Phase::Idle)
        return;
    m_period = TimerPeriod();
    emit changed();
}

void TimerState::start()
{
    if (!canStart())
        return;
    m_period = TimerPeriod();
    m_period.start = NowToMinute();
    m_phase = Phase::Running;
    // The refresh rate is in minutes; a rate too large for the timer waits as long as it can.
    const qint64 interval = qint64(GlobalOptions->FRefreshRate) * MSecsPerMinute;
    m_ticker->setInterval(int(std::clamp<qint64>(interval, 0, INT_MAX)));
    m_ticker->setEnabled(true);
    emit changed();
}

void TimerState::pause()
{
    suspend(Phase::Paused);
}

void TimerState::interrupt()
{
    suspend(Phase::Interrupted);
}

void TimerState::suspend(Phase Suspension)
{
    if (m_phase != Phase::Running)
        return;
    m_ticker->setEnabled(false);
    // The end stays at the suspension's start, so the duration shown during it does not grow.
    m_period.end = m_suspendedSince = NowToMinute();
    m_phase = Suspension;
    emit changed();
}

void TimerState::resume()
{
    if (!isSuspended())
        return;
    endSuspension();
    m_phase = Phase::Running;
    m_ticker->setEnabled(true);  // a full interval from now
    emit changed();
}

void TimerState::endSuspension()
{
    // This must run while the phase still names the kind of suspension. For example, a pause from
    // 10:00 to 10:12 adds 720000 ms and one pause.
    const qint64 length = m_suspendedSince.msecsTo(NowToMinute());
    if (m_phase == Phase::Paused) {
        m_period.pauseMsecs += length;
        ++m_period.pauses;
    } else {
        m_period.interruptMsecs += length;
        ++m_period.interruptions;
    }
    m_suspendedSince = QDateTime();
}

void TimerState::stop()
{
    // The entry and amount from the first stop are kept; only the write is tried again.
    if (m_phase == Phase::Unsaved) {
        write();
        return;
    }
    if (!isTiming())
        return;
    if (isSuspended())
        endSuspension();
    m_ticker->setEnabled(false);
    m_period.end = NowToMinute();
    // The values as they stand at the stop are the period's, also for a row written again.
    m_period.entry = m_entry();
    m_period.amount = m_period.entry.billable ? AmountFromRate(m_period.entry.rate, m_period.duration()) : Currency();
    // The phase is Unsaved before the write, so a throwing write leaves the row pending. The
    // stopped period is already on show.
    m_phase = Phase::Unsaved;
    emit changed();
    write();
}

void TimerState::write()
{
    m_write(m_period);
    // The phase is set to Idle only once the write has returned.
    m_phase = Phase::Idle;
    emit changed();
}

void TimerState::reset()
{
    if (isTiming())
        return;
    m_phase = Phase::Idle;
    m_chosen = false;
    m_period = TimerPeriod();
    emit changed();
}

void TimerState::tick()
{
    if (m_phase != Phase::Running)
        return;
    m_period.end = NowToMinute();
    emit changed();
    // The cut-off is checked only on ticks, so the stop may come up to one refresh interval after
    // it.
    if (GlobalOptions->FAutoStop && Clock::current().nowValue() > GlobalOptions->GetCutoffDateTime())
        stop();
}
