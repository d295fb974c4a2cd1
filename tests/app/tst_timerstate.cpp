#include "globaloptions.h"
#include "seams/clock.h"
#include "seams/windowtimer.h"
#include "storefixture.h"
#include "timer/timerstate.h"
#include "fakeclock.h"

#include <QTest>

#include <ctime>
#include <stdexcept>

namespace {

// One row as the state had it written: "09:00-12:05 130/25/30 60.0000 billable 130.0000
// "notes"", the lengths in minutes worked, paused and interrupted.
QString describe(const TimerPeriod &period)
{
    const auto minutes = [](TDateTime days) { return QString::number(qRound64(days * 1440)); };
    return QStringLiteral("%1-%2 %3/%4/%5 %6 %7%8 \"%9\"")
        .arg(period.start.toString(QStringLiteral("hh:mm")), period.end.toString(QStringLiteral("hh:mm")),
             minutes(period.duration()), minutes(period.totalPause()), minutes(period.totalInterrupt()),
             period.entry.rate.toPlainText(), period.entry.billable ? QStringLiteral("billable ") : QString(),
             period.amount.toPlainText(), period.entry.notes);
}

QString phaseName(const TimerState &state)
{
    switch (state.phase()) {
    case TimerState::Phase::Idle:
        return state.canStart() ? QStringLiteral("ready") : QStringLiteral("idle");
    case TimerState::Phase::Running:
        return QStringLiteral("running");
    case TimerState::Phase::Paused:
        return QStringLiteral("paused");
    case TimerState::Phase::Interrupted:
        return QStringLiteral("interrupted");
    case TimerState::Phase::Unsaved:
        return QStringLiteral("unsaved");
    }
    return QString();
}

// A state on a fake clock whose ticks reach it, with the entry a page would show and the
// rows it had written.
struct Bench {
    explicit Bench(QDate day)
        : clock(QDateTime(day, QTime(8, 0))),
          state([this] { return entry; },
                [this](const TimerPeriod &period) {
                    if (failNextWrite) {
                        failNextWrite = false;
                        throw std::runtime_error("the row cannot be written");
                    }
                    written << describe(period);
                })
    {
        Clock::setCurrent(&clock);
        QObject::connect(state.ticker(), &WindowTimer::timeout, &state, [this] { state.tick(); });
    }

    // "HH:MM[:SS] command argument": the clock moves on to that time of the day, firing
    // the tick on the way, then the command runs. The time may be left out.
    void run(const QString &step)
    {
        QString command = step;
        if (const QTime time = QTime::fromString(step.section(QLatin1Char(' '), 0, 0), QStringLiteral("h:m:s"));
            time.isValid() || QTime::fromString(step.section(QLatin1Char(' '), 0, 0), QStringLiteral("h:m")).isValid()) {
            const QTime at = time.isValid() ? time : QTime::fromString(step.section(QLatin1Char(' '), 0, 0), QStringLiteral("h:m"));
            clock.advance(clock.now().msecsTo(QDateTime(clock.now().date(), at)));
            command = step.section(QLatin1Char(' '), 1);
        }
        const QString name = command.section(QLatin1Char(' '), 0, 0);
        const QString argument = command.section(QLatin1Char(' '), 1);
        if (name == QLatin1String("choose"))
            state.choose();
        else if (name == QLatin1String("clear"))
            state.clear();
        else if (name == QLatin1String("start"))
            state.start();
        else if (name == QLatin1String("pause"))
            state.pause();
        else if (name == QLatin1String("interrupt"))
            state.interrupt();
        else if (name == QLatin1String("resume"))
            state.resume();
        else if (name == QLatin1String("reset"))
            state.reset();
        else if (name == QLatin1String("fail"))
            failNextWrite = true;
        else if (name == QLatin1String("rate"))
            entry.rate = Currency::fromValue(argument.toDouble());
        else if (name == QLatin1String("billable"))
            entry.billable = argument == QLatin1String("yes");
        else if (name == QLatin1String("notes"))
            entry.notes = argument;
        else if (name == QLatin1String("stop")) {
            try {
                state.stop();
            } catch (const std::runtime_error &) {
            }
        } else if (!name.isEmpty())
            QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
    }

    StoreFixture settings{QString(), false};
    FakeClock clock;
    TimerEntry entry{Currency::fromValue(60), true, QString()};
    bool failNextWrite = false;
    QStringList written;
    TimerState state;
};

}  // namespace

class TimerStateTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void transitions_data();
    void transitions();
};

void TimerStateTest::initTestCase()
{
    // A zone whose clocks skip an hour in spring and repeat one in autumn.
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

// At 60.00 an hour, billable, unless a step says otherwise; the tick every 5 minutes, Auto
// Stop on with the cut-off at 18:00.
void TimerStateTest::transitions_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QStringList>("written");
    const QDate day(2026, 3, 2);
    QTest::newRow("worked example")
        << day
        << QStringList{"09:00:40 choose", "start", "notes Landing page", "10:15:10 pause", "10:40:59 resume",
                       "11:00:30 interrupt", "11:30:20 resume", "12:05:59 stop"}
        << "ready" << QStringList{"09:00-12:05 130/25/30 60.0000 billable 130.0000 \"Landing page\""};
    QTest::newRow("no start without a project") << day << QStringList{"09:00 start", "10:00 stop"} << "idle"
                                                << QStringList();
    QTest::newRow("stop while paused ends the pause")
        << day << QStringList{"09:00 choose", "start", "09:40 pause", "09:55 stop"} << "ready"
        << QStringList{"09:00-09:55 40/15/0 60.0000 billable 40.0000 \"\""};
    QTest::newRow("stop while interrupted ends the interruption")
        << day << QStringList{"09:00 choose", "start", "09:40 interrupt", "09:55 stop"} << "ready"
        << QStringList{"09:00-09:55 40/0/15 60.0000 billable 40.0000 \"\""};
    QTest::newRow("suspensions count the minutes they cross")
        << day
        << QStringList{"10:00 choose", "start", "10:14:01 pause", "10:14:59 resume", "pause", "10:15:01 resume",
                       "10:20:59 interrupt", "10:21:00 resume", "11:00 stop"}
        << "ready" << QStringList{"10:00-11:00 58/1/1 60.0000 billable 58.0000 \"\""};
    QTest::newRow("a period still running") << day << QStringList{"09:00 choose", "start", "09:20 pause", "resume"}
                                            << "running" << QStringList();
    QTest::newRow("a pause in progress") << day << QStringList{"09:00 choose", "start", "09:20 pause"} << "paused"
                                         << QStringList();
    QTest::newRow("not billable: no amount, the rate kept")
        << day << QStringList{"09:00 choose", "start", "billable no", "09:30 stop"} << "ready"
        << QStringList{"09:00-09:30 30/0/0 60.0000 0.0000 \"\""};
    QTest::newRow("a failed write keeps the period and its values at the stop")
        << day
        << QStringList{"09:00 choose", "start", "notes first", "10:00 fail", "stop", "10:10 rate 30", "billable no",
                       "notes later"}
        << "unsaved" << QStringList();
    QTest::newRow("written again as it stopped")
        << day
        << QStringList{"09:00 choose", "start", "notes first", "10:00 fail", "stop", "10:10 rate 30", "billable no",
                       "notes later", "start", "pause", "10:30 stop", "11:00 start"}
        << "running" << QStringList{"09:00-10:00 60/0/0 60.0000 billable 60.0000 \"first\""};
    QTest::newRow("reset discards an unsaved period and the project")
        << day << QStringList{"09:00 choose", "start", "10:00 fail", "stop", "reset", "10:30 start", "stop"} << "idle"
        << QStringList();
    QTest::newRow("commands out of turn change nothing")
        << day
        << QStringList{"09:00 pause", "resume", "stop", "choose", "start", "09:10 start", "choose", "resume", "reset",
                       "clear", "10:00 stop", "stop", "resume"}
        << "ready" << QStringList{"09:00-10:00 60/0/0 60.0000 billable 60.0000 \"\""};
    QTest::newRow("auto stop at the first tick after the cut-off")
        << day << QStringList{"17:50:30 choose", "start", "23:59"} << "ready"
        << QStringList{"17:50-18:00 10/0/0 60.0000 billable 10.0000 \"\""};
    QTest::newRow("no tick while paused; a full interval after resuming")
        << day << QStringList{"17:40 choose", "start", "17:52 pause", "18:20:30 resume", "23:59"} << "ready"
        << QStringList{"17:40-18:25 17/28/0 60.0000 billable 17.0000 \"\""};
    QTest::newRow("an hour across the spring change")
        << QDate(2026, 3, 29) << QStringList{"01:30 choose", "start", "03:30 stop"} << "ready"
        << QStringList{"01:30-03:30 60/0/0 60.0000 billable 60.0000 \"\""};
    QTest::newRow("2 h 20 across the autumn change")
        << QDate(2026, 10, 25) << QStringList{"01:50 choose", "start", "03:10 stop"} << "ready"
        << QStringList{"01:50-03:10 140/0/0 60.0000 billable 140.0000 \"\""};
    QTest::newRow("a pause across the autumn change")
        << QDate(2026, 10, 25) << QStringList{"01:00 choose", "start", "01:50 pause", "03:10 resume", "03:30 stop"}
        << "ready" << QStringList{"01:00-03:30 70/140/0 60.0000 billable 70.0000 \"\""};
}

void TimerStateTest::transitions()
{
    QFETCH(QDate, day);
    QFETCH(QStringList, steps);
    QFETCH(QString, phase);
    QFETCH(QStringList, written);
    Bench bench(day);
    for (const QString &step : steps)
        bench.run(step);
    QCOMPARE(phaseName(bench.state), phase);
    QCOMPARE(bench.written, written);
    QCOMPARE(bench.state.ticker()->isEnabled(), phase == QLatin1String("running"));
}

QTEST_GUILESS_MAIN(TimerStateTest)
#include "tst_timerstate.moc"
