/*
 * Checks that WindowTimer fires by whichever Clock is current. Under the FakeClock that TimerBench
 * installs, a timer fires only as the fake time advances. Under the standard clock it runs on a
 * real Qt timer. TimerBench logs every timeout with the clock's time at the tick, and play() runs
 * a small step language, so each firesOnTheClock row is just steps plus the expected log. Other
 * tests attach extra timeout slots that stop, start or delete timers or move the clock while ticks
 * are delivered, and one test lets a timer outlive its fake clock.
 */
#include "seams/clock.h"
#include "seams/windowtimer.h"
#include "fakeclock.h"

#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>

namespace {

// Steps and intervals are written in minutes, and this turns them into the milliseconds that
// setInterval and advance take.
constexpr int MinuteMs = 60000;

// Timers named by letter, each writing "<name> hh:mm" (the clock's time) when it fires.
// They are made before the fake clock is installed, as windows made early would be.
class TimerBench {
public:
    explicit TimerBench(const QStringList &names)
    {
        for (const QString &name : names) {
            auto timer = std::make_unique<WindowTimer>();
            // The slot reads Clock::current() when it runs, so the logged time is the moment of
            // the tick, not the end of the step that caused it.
            QObject::connect(timer.get(), &WindowTimer::timeout, [this, name] {
                log.append(name + QLatin1Char(' ') + Clock::current().now().toString(QStringLiteral("hh:mm")));
            });
            timers[name] = std::move(timer);
        }
        Clock::setCurrent(&clock);
    }

    // at() throws for a name the bench did not build, so a step naming an unknown timer fails
    // instead of adding one.
    WindowTimer &operator[](const QString &name) { return *timers.at(name); }

    // Steps: "A interval 5" (minutes), "A on", "A off", "+12" (advance minutes).
    void play(const QStringList &steps)
    {
        for (const QString &step : steps) {
            // A step starting with '+' advances the clock, and otherwise the second word picks the
            // action. words.value(1) is empty for a one-word step such as "A", so that step falls
            // through to setEnabled(false).
            const QStringList words = step.split(QLatin1Char(' '));
            if (step.startsWith(QLatin1Char('+')))
                clock.advance(step.mid(1).toLongLong() * MinuteMs);
            else if (words.value(1) == QLatin1String("interval"))
                (*this)[words[0]].setInterval(words[2].toInt() * MinuteMs);
            else
                (*this)[words[0]].setEnabled(words.value(1) == QLatin1String("on"));
        }
    }

    // Every expected log counts from 09:00; for example, interval 5 switched on at once first
    // fires at 09:05.
    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    // Owned through unique_ptr so a slot can erase a timer while ticks are being delivered, as
    // slotMayDeleteAnotherTimer does.
    std::map<QString, std::unique_ptr<WindowTimer>> timers;
    QStringList log;
};

}  // namespace

class TestWindowTimer : public QObject {
    Q_OBJECT

private slots:
    void firesOnTheClock_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("fired");

        QTest::newRow("advance across several intervals")
            << QStringList{"A interval 5", "A on", "+12"} << QStringList{"A 09:05", "A 09:10"};
        QTest::newRow("due exactly at the end of the advance")
            << QStringList{"A interval 5", "A on", "+5"} << QStringList{"A 09:05"};
        QTest::newRow("interval 0 never fires")
            << QStringList{"A on", "+600"} << QStringList{};
        QTest::newRow("off at creation")
            << QStringList{"A interval 5", "+60"} << QStringList{};
        QTest::newRow("disable stops")
            << QStringList{"A interval 5", "A on", "+6", "A off", "+20"} << QStringList{"A 09:05"};
        // On at 09:00, off at 09:03, on again at 09:04, so the next tick is 09:09: the "+4"
        // reaching 09:08 logs nothing and the "+1" logs it.
        QTest::newRow("enable again waits a full interval")
            << QStringList{"A interval 5", "A on", "+3", "A off", "+1", "A on", "+4", "+1"} << QStringList{"A 09:09"};
        QTest::newRow("enable while on does not restart")
            << QStringList{"A interval 5", "A on", "+3", "A on", "+2"} << QStringList{"A 09:05"};
        // At 09:03 the new interval 4 restarts counting from then, so the tick lands at 09:07 and
        // not at 09:05 or 09:04.
        QTest::newRow("new interval while on restarts")
            << QStringList{"A interval 5", "A on", "+3", "A interval 4", "+4"} << QStringList{"A 09:07"};
        QTest::newRow("same interval while on does not restart")
            << QStringList{"A interval 5", "A on", "+3", "A interval 5", "+2"} << QStringList{"A 09:05"};
        QTest::newRow("interval 0 while on stops firing")
            << QStringList{"A interval 5", "A on", "+3", "A interval 0", "+20"} << QStringList{};
        QTest::newRow("new interval while off does not start")
            << QStringList{"A interval 5", "A interval 3", "+10"} << QStringList{};
        QTest::newRow("several timers in time order")
            << QStringList{"A interval 5", "B interval 3", "A on", "B on", "+10"}
            << QStringList{"B 09:03", "A 09:05", "B 09:06", "B 09:09", "A 09:10"};
        // Both are due at 09:05, and B fires first because it was switched on first, not because
        // of its name.
        QTest::newRow("same moment in the order started")
            << QStringList{"A interval 5", "B interval 5", "B on", "A on", "+5"} << QStringList{"B 09:05", "A 09:05"};
        // The tick due at 09:05 falls inside the step from 09:04 to 09:06 and is still logged as
        // 09:05.
        QTest::newRow("small steps add up")
            << QStringList{"A interval 5", "A on", "+2", "+2", "+2", "+2", "+2"} << QStringList{"A 09:05", "A 09:10"};
    }

    void firesOnTheClock()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, fired);
        // Only A and B exist, so every row may name only those two timers.
        TimerBench bench({"A", "B"});
        bench.play(steps);
        QCOMPARE(bench.log, fired);
    }

    // Interval 0 never fires (see the data rows) yet still reports enabled.
    void intervalZeroStillReportsEnabled()
    {
        TimerBench bench({"A"});
        bench["A"].setEnabled(true);
        QVERIFY(bench["A"].isEnabled());
    }

    void advanceEndsAtTheTarget()
    {
        TimerBench bench({"A"});
        bench.play({"A interval 5", "A on", "+12"});
        // The last tick was at 09:10, but the clock must still finish at the full target, 09:12.
        QCOMPARE(bench.clock.now(), QDateTime(QDate(2026, 3, 2), QTime(9, 12)));
    }

    // Jumping to 17:00 with set() neither fires the overdue 09:05 tick nor moves it. The timer
    // still needs 5 minutes of advance, so "+4" logs nothing and "+1" logs 17:05.
    void settingTheTimeDoesNotMoveTimers()
    {
        TimerBench bench({"A"});
        bench.play({"A interval 5", "A on"});
        bench.clock.set(QDateTime(QDate(2026, 3, 2), QTime(17, 0)));
        bench.play({"+4"});
        QVERIFY(bench.log.isEmpty());
        bench.play({"+1"});
        QCOMPARE(bench.log, QStringList{"A 17:05"});
    }

    // The logging slot from TimerBench was connected first, so "A 09:05" is logged before this
    // slot runs. B was due at the same moment and is dropped, and C starts counting at 09:05,
    // giving 09:07 and 09:09.
    void slotMayStopAndStartTimers()
    {
        TimerBench bench({"A", "B", "C"});
        // A stops itself after one tick, stops B due at the same moment and starts C.
        QObject::connect(&bench["A"], &WindowTimer::timeout, [&bench] {
            bench["A"].setEnabled(false);
            bench["B"].setEnabled(false);
            bench["C"].setEnabled(true);
        });
        bench.play({"A interval 5", "B interval 5", "C interval 2", "A on", "B on", "+10"});
        QCOMPARE(bench.log, (QStringList{"A 09:05", "C 09:07", "C 09:09"}));
    }

    void slotMayDeleteAnotherTimer()
    {
        TimerBench bench({"A", "B"});
        // Destroying B while A's tick is delivered must skip B's tick at the same moment without
        // touching the freed timer, while A keeps its 09:10 tick.
        QObject::connect(&bench["A"], &WindowTimer::timeout, [&bench] { bench.timers.erase(QStringLiteral("B")); });
        bench.play({"A interval 5", "B interval 5", "A on", "B on", "+10"});
        QCOMPARE(bench.log, (QStringList{"A 09:05", "A 09:10"}));
    }

    void slotMayAdvanceTheClock()
    {
        // A modal dialog opened from a tick may move the clock while its own timers run.
        TimerBench bench({"A", "B"});
        // Only A's first tick (log size 1) advances, from 09:05 to 09:07, so B's 09:06 tick fires
        // inside that nested advance. The outer advance then carries on to its own target, 09:10,
        // and does not stretch to 09:12.
        QObject::connect(&bench["A"], &WindowTimer::timeout, [&bench] {
            if (bench.log.size() == 1)
                bench.clock.advance(2 * MinuteMs);
        });
        bench.play({"A interval 5", "B interval 6", "A on", "B on", "+10"});
        QCOMPARE(bench.log, (QStringList{"A 09:05", "B 09:06", "A 09:10"}));
        QCOMPARE(bench.clock.now(), QDateTime(QDate(2026, 3, 2), QTime(9, 10)));
    }

    void nestedAdvancePastTheTargetKeepsTheLaterTime()
    {
        TimerBench bench({"A"});
        // The nested advance from 09:05 runs to 09:35 and fires A every 5 minutes on the way. The
        // outer target of 09:06 is already past, so the clock stays at 09:35 and is not moved
        // back.
        QObject::connect(&bench["A"], &WindowTimer::timeout, [&bench] {
            if (bench.log.size() == 1)
                bench.clock.advance(30 * MinuteMs);
        });
        bench.play({"A interval 5", "A on", "+6"});
        QCOMPARE(bench.clock.now(), QDateTime(QDate(2026, 3, 2), QTime(9, 35)));
        QCOMPARE(bench.log, (QStringList{"A 09:05", "A 09:10", "A 09:15", "A 09:20", "A 09:25", "A 09:30", "A 09:35"}));
    }

    void outlivesItsFakeClock()
    {
        // Made before any fake clock, so it outlives the one installed in the inner block.
        WindowTimer timer;
        {
            FakeClock clock;
            Clock::setCurrent(&clock);
            timer.setInterval(MinuteMs);
            timer.setEnabled(true);
        }
        QVERIFY(timer.isEnabled());
        timer.setEnabled(false);  // must not reach the destroyed clock
        // Once the installed FakeClock is destroyed, the test expects Clock::current() to be the
        // standard clock again.
        QCOMPARE(&Clock::current(), &Clock::standard());
    }

    void runsOnQtTimerUnderTheSystemClock()
    {
        // No fake clock is installed here, so the 1 ms interval must be driven by the event loop
        // within the 5 second wait.
        WindowTimer timer;
        QSignalSpy fired(&timer, &WindowTimer::timeout);
        timer.setInterval(1);
        timer.setEnabled(true);
        QVERIFY(fired.wait(5000));
    }
};

QTEST_GUILESS_MAIN(TestWindowTimer)
#include "tst_windowtimer.moc"
