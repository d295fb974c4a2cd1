/*
 * Tests how the main window decides whether it may close, from the Exit command, from a close
 * request and from the tray menu. CloseBench builds the window with one selected project and
 * applies three exit settings: auto stop on exit, confirm exit and auto backup. It then closes
 * with the timer idle, running or paused, and the tests check the messages shown, the timesheet
 * rows written, whether the timer is still running and whether the window placement was saved.
 * Answers to the questions are queued on the fixture's prompter before the close, and each queued
 * answer must be used up.
 */
#include "DataModule.h"
#include "globaloptions.h"
#include "ini/inifile.h"
#include "mainformfixture.h"
#include "timer/timerusercontrol.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTest>

namespace {

// The three message texts that the window shows during these closes, compared word for word.
const QString CannotQuit = QStringLiteral("The project timer is still active, cannot quit.");
const QString WishToQuit = QStringLiteral("Do you wish to quit the program?");
const QString DiscardQuestion = QStringLiteral("The stopped period has not been saved. Discard it?");

// The timer state in which Exit is asked for: never started, running, or paused from inside the
// pause dialog.
enum class Timing { Idle, Running, Paused };

// The main window with one project selected on the Timer page, and the exit settings.
struct CloseBench {
    // The client and project are inserted before the window starts so that they are in its tree;
    // the options are changed after start, and Site is selected so that the timer has a project to
    // time.
    CloseBench(bool autoStopOnExit, bool confirmExit, bool autoBackup)
    {
        fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
        fixture.insert(QStringLiteral("project"), {{"PR_PK", "{P1}"}, {"PR_Name", "Site"}, {"PR_CL", "{C1}"},
                                                   {"PR_PR", "{P1}"}, {"PR_LevelNo", 1}});
        fixture.start();
        GlobalOptions->FAutoStopOnExit = autoStopOnExit;
        GlobalOptions->FConfirmExit = confirmExit;
        GlobalOptions->FAutoBackup = autoBackup;
        fixture.selectNode(QStringLiteral("Site"));
    }

    TMainForm &form() { return fixture.form(); }
    TTimerControl &timer() { return *form().FTimerControl; }

    void startTimer()
    {
        timer().StartAction->trigger();
        // Moves the fixture's clock on 25 minutes, so that a period stopped at exit has some
        // length.
        fixture.clock.advance(25 * 60000);
    }

    // Asks the window to close through Exit, with the timer in the given state; true when
    // the window closed. A paused period is closed on from inside its pause window.
    bool exit(Timing timing)
    {
        // Both Running and Paused start the timer; only Idle leaves it stopped.
        if (timing != Timing::Idle)
            startTimer();
        // Running and Idle ask for Exit straight away; the result is whether the window is now
        // hidden.
        if (timing != Timing::Paused) {
            form().CloseExit->trigger();
            return !form().isVisible();
        }
        bool closed = false;
        // Pause opens a dialog, and Exit is triggered from inside it, while that dialog is
        // showing; the handler records whether the window closed.
        fixture.dialogs.queue(QStringLiteral("TPauseTimer"), [this, &closed](QDialog &) {
            form().CloseExit->trigger();
            closed = !form().isVisible();
            return int(QDialog::Accepted);  // resume, when the pause is still on
        });
        // The pause dialog opens from this trigger and runs the queued handler before this call
        // returns, so closed is set by then.
        timer().PauseAction->trigger();
        return closed;
    }

    bool placementSaved()
    {
        // The window's width is read from the settings file, with -1 when the entry is missing, so
        // any other value means the placement was written during the close.
        return IniFile(GlobalOptions->FIniFileName).readInteger(QStringLiteral("MainForm"), QStringLiteral("Width"), -1) != -1;
    }

    MainFormFixture fixture;
};

}  // namespace

// Both types are used as columns of test data, which requires them to be declared as metatypes.
Q_DECLARE_METATYPE(Timing)
Q_DECLARE_METATYPE(Prompter::Answer)

class TestMainFormClose : public QObject {
    Q_OBJECT

private slots:
    void closeChecks_data();
    void closeChecks();
    void periodThatCannotBeWrittenKeepsTheProgramOpen_data();
    void periodThatCannotBeWrittenKeepsTheProgramOpen();
    void trayExitRunsTheSameChecks();
};

void TestMainFormClose::closeChecks_data()
{
    QTest::addColumn<Timing>("timing");
    QTest::addColumn<bool>("autoStopOnExit");
    QTest::addColumn<bool>("confirmExit");
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<bool>("autoBackup");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("rows");

    using A = Prompter::Answer;
    // Ok in the answer column means that no answer is queued, and so no yes-or-no question is
    // expected in that row.
    const QStringList none;
    const QStringList cannot{CannotQuit};
    const QStringList quit{WishToQuit};
    // timing, auto stop on exit, confirm exit, answer, auto backup -> closed, messages, timesheet rows
    QTest::newRow("idle") << Timing::Idle << false << false << A::Ok << false << true << none << 0;
    QTest::newRow("idle, confirmed") << Timing::Idle << false << true << A::Yes << false << true << quit << 0;
    QTest::newRow("idle, not confirmed") << Timing::Idle << false << true << A::No << false << false << quit << 0;
    QTest::newRow("idle, not confirmed, backup") << Timing::Idle << true << true << A::No << true << false << quit << 0;
    QTest::newRow("idle, backup") << Timing::Idle << true << false << A::Ok << true << true << none << 0;
    // Without auto stop a running timer blocks the close with the cannot-quit message before any
    // exit question is asked, whatever the confirm setting.
    QTest::newRow("running, no auto stop") << Timing::Running << false << true << A::Ok << true << false << cannot << 0;
    // Auto stop writes the stopped period as one timesheet row before the window closes.
    QTest::newRow("running, auto stop") << Timing::Running << true << false << A::Ok << false << true << none << 1;
    QTest::newRow("running, auto stop, confirmed, backup")
        << Timing::Running << true << true << A::Yes << true << true << quit << 1;
    // Refusing the exit question after the auto stop does not start the timer again, and the row
    // it wrote stays.
    QTest::newRow("running, auto stop, not confirmed: stays stopped")
        << Timing::Running << true << true << A::No << true << false << quit << 1;
    QTest::newRow("paused, no auto stop") << Timing::Paused << false << false << A::Ok << false << false << cannot << 0;
    QTest::newRow("paused, auto stop") << Timing::Paused << true << false << A::Ok << false << true << none << 1;
    QTest::newRow("paused, auto stop, not confirmed")
        << Timing::Paused << true << true << A::No << false << false << quit << 1;
}

void TestMainFormClose::closeChecks()
{
    QFETCH(Timing, timing);
    QFETCH(bool, autoStopOnExit);
    QFETCH(bool, confirmExit);
    QFETCH(Prompter::Answer, answer);
    QFETCH(bool, autoBackup);
    QFETCH(bool, closed);
    QFETCH(QStringList, messages);
    QFETCH(int, rows);
    CloseBench bench(autoStopOnExit, confirmExit, autoBackup);
    // An Ok row queues nothing, so an unexpected question would find no answer waiting.
    if (answer != Prompter::Answer::Ok)
        bench.fixture.prompter.queue(answer);

    QCOMPARE(bench.exit(timing), closed);

    QCOMPARE(bench.fixture.prompter.texts(), messages);
    // The queued answer must have been used, so a row that expects a question fails if it is never
    // asked.
    QCOMPARE(bench.fixture.prompter.pendingAnswers(), 0);
    // The number of rows is counted on the timesheet table after the close.
    QCOMPARE(bench.fixture.count(QStringLiteral("Timesheet")), rows);
    // A refused close leaves a running period running; a stopped one stays stopped.
    const bool stillTiming = timing != Timing::Idle && !autoStopOnExit;
    // stillTiming is true only when the timer was started and auto stop was off, since auto stop
    // ends the period whether or not the close then goes ahead.
    QCOMPARE(bench.timer().IsTiming(), stillTiming);
    // The placement is saved only when the window really closes, never when the close is refused.
    QCOMPARE(bench.placementSaved(), closed);
    // No dialog may open that no handler was queued for.
    QVERIFY(bench.fixture.dialogs.unexpected().isEmpty());
}

// The period's row cannot be written at the stop on exit: the error is shown, and the
// program ends only when the user agrees to lose the period. Kept, it is written at the
// next close once the data is back.
void TestMainFormClose::periodThatCannotBeWrittenKeepsTheProgramOpen_data()
{
    QTest::addColumn<bool>("discard");
    QTest::newRow("kept, written at the next close") << false;
    QTest::newRow("discarded") << true;
}

void TestMainFormClose::periodThatCannotBeWrittenKeepsTheProgramOpen()
{
    QFETCH(bool, discard);
    // Auto stop is on, confirm and backup are off, so no exit question is asked in this test.
    CloseBench bench(true, false, false);
    bench.startTimer();
    // The timesheet table is detached, so writing the stopped period fails; the returned value is
    // used below to attach it again.
    const QString timesheets = dmData->MainDB.detachTable(QStringLiteral("timesheet"));
    // This one answer is for the discard question; the error message before it takes none.
    bench.fixture.prompter.queue(discard ? Prompter::Answer::Yes : Prompter::Answer::No);

    // close() returns true only when the user agrees to discard the period.
    QCOMPARE(bench.form().close(), discard);

    const QStringList shown = bench.fixture.prompter.texts();
    // Exactly two messages: the error, which begins with a fixed text, and then the discard
    // question.
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.first().startsWith(QStringLiteral("The period could not be saved: ")), qPrintable(shown.first()));
    QCOMPARE(shown.last(), DiscardQuestion);
    QCOMPARE(bench.placementSaved(), discard);
    // Attaches the table again before any rows are counted.
    dmData->MainDB.attachFile(timesheets);
    if (discard) {
        QCOMPARE(bench.fixture.count(QStringLiteral("Timesheet")), 0);
        return;
    }
    // A kept period stays held by the timer while the program stays open.
    QVERIFY(bench.timer().HasUnsavedPeriod());
    // With the table back, the second close writes the held period and succeeds with no further
    // questions.
    QVERIFY(bench.form().close());
    QCOMPARE(bench.fixture.count(QStringLiteral("Timesheet")), 1);
}

void TestMainFormClose::trayExitRunsTheSameChecks()
{
    CloseBench bench(false, false, false);
    bench.startTimer();
    // The tray menu holds exactly Restore, a separator and the same Exit action as the main menu.
    const QList<QAction *> trayMenu = bench.form().PopupMenu1->actions();
    QCOMPARE(trayMenu.size(), 3);
    QCOMPARE(trayMenu.at(0), bench.form().RestoreFromTrayAction);
    QVERIFY(trayMenu.at(1)->isSeparator());
    QCOMPARE(trayMenu.at(2), bench.form().CloseExit);

    // Exit from the tray goes through the same checks: with the timer running and auto stop off,
    // the window stays open and the timer keeps running.
    trayMenu.at(2)->trigger();

    QVERIFY(bench.form().isVisible());
    QCOMPARE(bench.fixture.prompter.texts(), QStringList{CannotQuit});
    QVERIFY(bench.timer().IsTiming());
}

QTEST_MAIN(TestMainFormClose)
#include "tst_mainform_close.moc"
