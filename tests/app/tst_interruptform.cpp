/*
 * Tests the project timer's interrupt window, TInterruptProjectForm, which holds its own project
 * tree and timer page (FTimerControl) and is opened by a timer page's InterruptAction. A test
 * builds a TimerFixture and adds the clients and projects from addProjects, and often starts a
 * main page on Website with startedPage. It then queues a handler for "InterruptProjectForm",
 * wrapped by TimerFixture::play, which runs inside the shown window while the test advances the
 * fixture's clock with moveTo. The rows read back from fixture.rows() show that time spent in the
 * window counts as interruption of the main period, while a project timed in the window gets a row
 * of its own. Each test owns a local fixture; there is no shared init or cleanup.
 */
#include "DataModule.h"
#include "core/error.h"
#include "controls/MRXLabel.h"
#include "controls/projecttreeview.h"
#include "controls/treeactions.h"
#include "globaloptions.h"
#include "gui/help.h"
#include "seams/windowtimer.h"
#include "timer/interruptform.h"
#include "timer/pauseform.h"
#include "timer/timerusercontrol.h"
#include "timerfixture.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTreeWidgetItemIterator>

namespace {

using Page = std::unique_ptr<TTimerControl>;

// The question shown when the window is closed holding a period it could not write; answering Yes
// discards that period.
const QString DiscardQuestion = QStringLiteral("The stopped period has not been saved. Discard it?");

QTime hm(int hour, int minute, int second = 0)
{
    // Seconds default to zero, so hm(9, 10) is 09:10:00.
    return QTime(hour, minute, second);
}

// Acme[Billing[Billing Q1], Website]; Beta[Ops]
void addProjects(TimerFixture &fixture)
{
    fixture.addClient(QStringLiteral("{C1}"), QStringLiteral("Acme"));
    fixture.addClient(QStringLiteral("{C2}"), QStringLiteral("Beta"));
    fixture.addProject(QStringLiteral("{P1}"), QStringLiteral("Website"), QStringLiteral("{C1}"),
                       Currency::fromValue(60));
    fixture.addProject(QStringLiteral("{P2}"), QStringLiteral("Billing"), QStringLiteral("{C1}"),
                       Currency::fromValue(50));
    // Billing Q1 is inserted directly, with PR_PR naming Billing and level 2, which makes it
    // Billing's child rather than a top-level project.
    fixture.insert(QStringLiteral("Project"), {{"PR_PK", "{P3}"},
                                               {"PR_Name", "Billing Q1"},
                                               {"PR_CL", "{C1}"},
                                               {"PR_PR", "{P2}"},
                                               {"PR_LevelNo", 2}});
    fixture.addProject(QStringLiteral("{P4}"), QStringLiteral("Ops"), QStringLiteral("{C2}"));
}

// Chooses the node of that name in the window's tree and runs Select.
void selectInWindow(TInterruptProjectForm &form, const QString &name)
{
    // setCurrentItem also selects the node, which Select needs; selectRules shows that a node that
    // is current but not selected is ignored.
    form.ProjectTree->setCurrentItem(TimerFixture::findNode(*form.ProjectTree, name));
    form.Actions->SelectAction->trigger();
}

TInterruptProjectForm &asForm(QDialog &dialog)
{
    // Valid only for the dialog queued under "InterruptProjectForm".
    return static_cast<TInterruptProjectForm &>(dialog);
}

// The main page running on "Website" since 09:00.
Page startedPage(TimerFixture &fixture)
{
    // The main page's project is chosen and started through its own actions, as a user would; the
    // tests treat this start as 09:00.
    Page page(NewTimerPage());
    fixture.select(page.get(), QStringLiteral("Website"));
    page->StartAction->trigger();
    return page;
}

QString expandedNodes(const QTreeWidget &tree)
{
    QStringList names;
    // The iterator needs a non-const tree, though it only reads; only nodes with children are
    // listed, so leaves such as Website and Ops never appear.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it)
        if ((*it)->childCount() && (*it)->isExpanded())
            names << (*it)->text(0);
    return names.join(QLatin1Char(','));
}

QStringList menuTexts(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

}  // namespace

class InterruptFormTest : public QObject {
    Q_OBJECT
private slots:
    void setUp();
    void selectRules();
    void ownPeriodsAreRowsOfTheirOwn();
    void closingWhileOwnTimerRuns_data();
    void closingWhileOwnTimerRuns();
    void nestedInterruptsAddUp();
    void closingWhenItsOwnRowCannotBeWrittenKeepsThePeriod_data();
    void closingWhenItsOwnRowCannotBeWrittenKeepsThePeriod();
    void windowThatCannotOpenLeavesThePeriodRunning();
    void stopFromOutsideEndsEveryWindowAndRecordsEachPeriod();
    void expandCollapse_data();
    void expandCollapse();
    void rightClickSelectsTheNodeUnderTheMouse();
};

// A test slot like the others, not Qt Test's init hook, so it runs once as its own test.
void InterruptFormTest::setUp()
{
    TimerFixture fixture;
    addProjects(fixture);
    fixture.clock.set(TimerFixture::today(hm(11, 0, 30)));
    TInterruptProjectForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Project Timer Interrupt"));
    QCOMPARE(helpContextOf(&form), 15);
    // The two top-level nodes are the clients Acme and Beta, with their projects below them.
    QCOMPARE(form.ProjectTree->topLevelItemCount(), 2);
    QCOMPARE(form.FTimerControl->FTableName, QStringLiteral("Timesheet"));
    // Start stays disabled until a project is chosen, while Reset is available from the start.
    QVERIFY(!form.FTimerControl->StartAction->isEnabled());
    QVERIFY(form.FTimerControl->ResetAction->isEnabled());
    QCOMPARE(menuTexts(*form.ProjectTree->PopUp()),
             (QStringList{"&Select", "-", "Expand All", "Expand Selection", "-", "Collapse All", "Collapse Selection", "-"}));
}

void InterruptFormTest::selectRules()
{
    TimerFixture fixture;
    addProjects(fixture);
    TInterruptProjectForm form;
    TTimerControl &page = *form.FTimerControl;

    // Select runs first with no node current and then on a client; neither sets a project, so the
    // page stays empty and cannot start.
    form.Actions->SelectAction->trigger();
    selectInWindow(form, QStringLiteral("Acme"));
    QCOMPARE(page.ProjectNameLabel->text(), QString());
    QVERIFY(!page.StartAction->isEnabled());
    // Current but not chosen, as the tree leaves a node when it gets the focus.
    form.ProjectTree->setCurrentItem(TimerFixture::findNode(*form.ProjectTree, QStringLiteral("Ops")));
    form.ProjectTree->clearSelection();
    form.Actions->SelectAction->trigger();
    QCOMPARE(page.ProjectNameLabel->text(), QString());

    // A second-level project can be chosen, and the page shows the client that owns it.
    selectInWindow(form, QStringLiteral("Billing Q1"));
    QCOMPARE(page.ProjectNameLabel->text(), QStringLiteral("Billing Q1"));
    QCOMPARE(page.ClientNameLabel->text(), QStringLiteral("Acme"));
    page.StartAction->trigger();

    // While the page is timing, Select refuses with a message, and the running project and its
    // timer stay as they were.
    selectInWindow(form, QStringLiteral("Website"));
    QCOMPARE(fixture.prompter.texts(), QStringList{"Project Timer currently active, cannot select."});
    QCOMPARE(page.ProjectNameLabel->text(), QStringLiteral("Billing Q1"));
    QVERIFY(page.ProjectTimer->isEnabled());
}

void InterruptFormTest::ownPeriodsAreRowsOfTheirOwn()
{
    TimerFixture fixture;
    addProjects(fixture);
    Page page = startedPage(fixture);
    // The window opens at 09:10:45 and closes at 09:45:10; as rows[1].start shows, stored times
    // drop their seconds, so 09:10 to 09:45 gives Website's 35 interrupt minutes.
    fixture.moveTo(hm(9, 10, 45));
    fixture.dialogs.queue(QStringLiteral("InterruptProjectForm"), TimerFixture::play([&](QDialog &dialog) {
        TInterruptProjectForm &form = asForm(dialog);
        selectInWindow(form, QStringLiteral("Billing"));
        form.FTimerControl->StartAction->trigger();
        fixture.moveTo(hm(9, 40));
        form.FTimerControl->StopAction->trigger();
        // The window's own period is written as soon as it stops, before the window closes.
        QCOMPARE(fixture.rows().size(), 1);
        fixture.moveTo(hm(9, 45, 10));
        dialog.close();
    }));
    page->InterruptAction->trigger();
    fixture.moveTo(hm(10, 0));
    page->StopAction->trigger();

    const QList<TimesheetRow> rows = fixture.rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].project, QStringLiteral("{P1}"));
    QCOMPARE(rows[0].interruptMinutes, 35);
    // Website ran from 09:00 to 10:00, 60 minutes, less the 35 interrupted, leaving 25.
    QCOMPARE(rows[0].durationMinutes, 25);
    QCOMPARE(rows[1].project, QStringLiteral("{P2}"));
    QCOMPARE(rows[1].start, TimerFixture::today(hm(9, 10)));
    QCOMPARE(rows[1].durationMinutes, 30);
    QCOMPARE(rows[1].interruptMinutes, 0);
    // Billing's 30 minutes, from 09:10 to 09:40, at its rate of 50 give 25.
    QCOMPARE(rows[1].amount, Currency::fromValue(25));
}

// Closing the window while its own period runs follows the main window's exit rule instead
// of dropping that period.
void InterruptFormTest::closingWhileOwnTimerRuns_data()
{
    QTest::addColumn<bool>("autoStopOnExit");
    QTest::newRow("Auto Stop On Exit: stopped and recorded") << true;
    QTest::newRow("otherwise refused") << false;
}

void InterruptFormTest::closingWhileOwnTimerRuns()
{
    QFETCH(bool, autoStopOnExit);
    TimerFixture fixture;
    addProjects(fixture);
    // The option decides what closing does while the window's own timer still runs.
    GlobalOptions->FAutoStopOnExit = autoStopOnExit;
    Page page = startedPage(fixture);
    fixture.moveTo(hm(9, 10));
    fixture.dialogs.queue(QStringLiteral("InterruptProjectForm"), TimerFixture::play([&](QDialog &dialog) {
        TInterruptProjectForm &form = asForm(dialog);
        selectInWindow(form, QStringLiteral("Billing"));
        form.FTimerControl->StartAction->trigger();
        fixture.moveTo(hm(9, 30));
        dialog.close();
        // With Auto Stop On Exit, the close stops Billing at 09:30 and the window ends; otherwise
        // the window stays open and shows a message.
        QCOMPARE(dialog.isVisible(), !autoStopOnExit);
        if (!autoStopOnExit) {
            QCOMPARE(fixture.prompter.texts(), QStringList{"The project timer is still active, cannot close."});
            QVERIFY(form.FTimerControl->ProjectTimer->isEnabled());
            QCOMPARE(fixture.rows().size(), 0);
            // Stopped at 09:35 and closed again, the period runs 25 minutes from 09:10.
            fixture.moveTo(hm(9, 35));
            form.FTimerControl->StopAction->trigger();
            dialog.close();
        }
    }));
    page->InterruptAction->trigger();

    // The window's own period equals Website's interruption here, because the window and its timer
    // both started at 09:10 and the window closed when that timer ended.
    const int length = autoStopOnExit ? 20 : 25;
    QList<TimesheetRow> rows = fixture.rows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].project, QStringLiteral("{P2}"));
    QCOMPARE(rows[0].durationMinutes, length);
    // The main page keeps running after the window closes.
    QVERIFY(page->ProjectTimer->isEnabled());
    fixture.moveTo(hm(10, 0));
    page->StopAction->trigger();
    rows = fixture.rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].interruptMinutes, length);
}

// The window's own period cannot be recorded: the period is kept, and the window stays open
// and goes on measuring unless the user agrees to lose it. Once the table is back, the next
// close writes the row as the period ended.
void InterruptFormTest::closingWhenItsOwnRowCannotBeWrittenKeepsThePeriod_data()
{
    QTest::addColumn<bool>("discard");
    QTest::newRow("kept, written at the next close") << false;
    QTest::newRow("discarded") << true;
}

void InterruptFormTest::closingWhenItsOwnRowCannotBeWrittenKeepsThePeriod()
{
    QFETCH(bool, discard);
    TimerFixture fixture;
    addProjects(fixture);
    Page page = startedPage(fixture);
    fixture.moveTo(hm(9, 10));
    // The answer to DiscardQuestion is queued before the window opens, because the question comes
    // during the close.
    fixture.prompter.queue(discard ? Prompter::Answer::Yes : Prompter::Answer::No);
    fixture.dialogs.queue(QStringLiteral("InterruptProjectForm"), TimerFixture::play([&](QDialog &dialog) {
        TInterruptProjectForm &form = asForm(dialog);
        selectInWindow(form, QStringLiteral("Billing"));
        form.FTimerControl->StartAction->trigger();
        fixture.moveTo(hm(9, 30));
        // Detaching the timesheet table makes writing the window's row fail; the returned value is
        // what attachFile takes to bring the table back.
        const QString timesheets = dmData->MainDB.detachTable(QStringLiteral("timesheet"));
        dialog.close();
        const QStringList shown = fixture.prompter.texts();
        // Two messages are shown: the write failure, then the discard question.
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.first().startsWith(QStringLiteral("The period could not be saved: ")), qPrintable(shown.first()));
        QCOMPARE(shown.last(), DiscardQuestion);
        QCOMPARE(dialog.isVisible(), !discard);
        // Whichever answer is given, the timer stops at the close, at 09:30.
        QVERIFY(!form.FTimerControl->IsTiming());
        dmData->MainDB.attachFile(timesheets);
        if (discard)
            return;
        // After the answer No, the stopped period is held unsaved in the window.
        QVERIFY(form.FTimerControl->HasUnsavedPeriod());
        // Closed at 09:40, the row is written ending at 09:30, when the period stopped, not at
        // this close.
        fixture.moveTo(hm(9, 40));
        dialog.close();
        QVERIFY(!dialog.isVisible());
    }));
    page->InterruptAction->trigger();
    fixture.moveTo(hm(10, 0));
    page->StopAction->trigger();
    const QList<TimesheetRow> rows = fixture.rows();
    QCOMPARE(rows.size(), discard ? 1 : 2);
    QCOMPARE(rows[0].project, QStringLiteral("{P1}"));
    // Website's interruption lasts while the window is open: from 09:10 to 09:30 when the period
    // is discarded, and to 09:40 when it is kept.
    QCOMPARE(rows[0].interruptMinutes, discard ? 20 : 30);
    if (!discard) {
        QCOMPARE(rows[1].project, QStringLiteral("{P2}"));
        QCOMPARE(rows[1].start, TimerFixture::today(hm(9, 10)));
        QCOMPARE(rows[1].end, TimerFixture::today(hm(9, 30)));
    }
}

void InterruptFormTest::windowThatCannotOpenLeavesThePeriodRunning()
{
    TimerFixture fixture;
    addProjects(fixture);
    Page page = startedPage(fixture);
    fixture.moveTo(hm(9, 10));
    // Without the client table the window cannot be built, and ExecuteTimerAction passes the
    // DatabaseError out to the test.
    const QString clients = dmData->MainDB.detachTable(QStringLiteral("client"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, page->ExecuteTimerAction(page->InterruptAction));
    dmData->MainDB.attachFile(clients);
    // The main period keeps running with its Stop, Pause and Interrupt actions, and no
    // interruption is counted: 09:00 to 10:00 gives 60 minutes.
    QVERIFY(page->ProjectTimer->isEnabled());
    QVERIFY(page->StopAction->isEnabled() && page->PauseAction->isEnabled() && page->InterruptAction->isEnabled());
    fixture.moveTo(hm(10, 0));
    page->StopAction->trigger();
    const QList<TimesheetRow> rows = fixture.rows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].durationMinutes, 60);
    QCOMPARE(rows[0].interruptMinutes, 0);
}

// Website is interrupted twice; inside the first interruption Billing is itself interrupted.
void InterruptFormTest::nestedInterruptsAddUp()
{
    TimerFixture fixture;
    addProjects(fixture);
    Page page = startedPage(fixture);
    fixture.moveTo(hm(9, 10));
    fixture.dialogs.queue(QStringLiteral("InterruptProjectForm"), TimerFixture::play([&](QDialog &dialog) {
        TInterruptProjectForm &outer = asForm(dialog);
        TTimerControl &billing = *outer.FTimerControl;
        selectInWindow(outer, QStringLiteral("Billing"));
        billing.StartAction->trigger();
        fixture.moveTo(hm(9, 20));
        // The expected totals treat each time given to closeInterruptAt as the end of the
        // interruption that the next InterruptAction opens: 09:20 to 09:30, and 09:33 to 09:38.
        fixture.closeInterruptAt(hm(9, 30));
        billing.InterruptAction->trigger();
        fixture.moveTo(hm(9, 33));
        fixture.closeInterruptAt(hm(9, 38));
        billing.InterruptAction->trigger();
        // Billing's interruptions add up: 10 plus 5 minutes shows as 0:15.
        QCOMPARE(billing.TotalInterruptLabel->text(), QStringLiteral("0:15"));
        fixture.moveTo(hm(9, 50));
        billing.StopAction->trigger();
        fixture.moveTo(hm(9, 55));
        dialog.close();
    }));
    page->InterruptAction->trigger();
    fixture.moveTo(hm(10, 0));
    fixture.closeInterruptAt(hm(10, 5));
    page->InterruptAction->trigger();
    // Website was interrupted from 09:10 to 09:55 and from 10:00 to 10:05, 45 plus 5 minutes,
    // which shows as 0:50.
    QCOMPARE(page->TotalInterruptLabel->text(), QStringLiteral("0:50"));
    fixture.moveTo(hm(10, 30));
    page->StopAction->trigger();

    const QList<TimesheetRow> rows = fixture.rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].project, QStringLiteral("{P1}"));
    QCOMPARE(rows[0].interruptMinutes, 50);
    // 09:00 to 10:30 is 90 minutes, less the 50 interrupted, leaving 40.
    QCOMPARE(rows[0].durationMinutes, 40);
    QCOMPARE(rows[1].project, QStringLiteral("{P2}"));
    QCOMPARE(rows[1].interruptMinutes, 15);
    // Billing ran from 09:10 to 09:50, 40 minutes, less its own 15 interrupted, leaving 25; the
    // inner windows added no rows, since nothing was timed in them.
    QCOMPARE(rows[1].durationMinutes, 25);
    // The fixture recorded no dialog as unexpected.
    QVERIFY(fixture.dialogs.unexpected().isEmpty());
}

// The tray's Exit while Website is interrupted and Billing, timed in the interrupt window,
// is paused: each period is recorded once, before the stop returns, and every window ends.
void InterruptFormTest::stopFromOutsideEndsEveryWindowAndRecordsEachPeriod()
{
    TimerFixture fixture;
    addProjects(fixture);
    Page page = startedPage(fixture);
    fixture.moveTo(hm(9, 10));
    // QPointer clears itself when the page is deleted, which lets the test check after the window
    // ends whether Billing's page was freed.
    QPointer<TTimerControl> billing;
    fixture.dialogs.queue(QStringLiteral("InterruptProjectForm"), TimerFixture::play([&](QDialog &dialog) {
        TInterruptProjectForm &form = asForm(dialog);
        billing = form.FTimerControl;
        selectInWindow(form, QStringLiteral("Billing"));
        billing->StartAction->trigger();
        fixture.moveTo(hm(9, 20));
        // The pause window's handler runs while Billing's Pause is pending from 09:20, and it
        // stops the main page from outside.
        fixture.dialogs.queue(QStringLiteral("PauseTimer"), TimerFixture::play([&](QDialog &pause) {
            fixture.moveTo(hm(9, 25));
            QVERIFY(page->IsTiming());
            // The stop writes both rows before it returns, and it closes the pause and interrupt
            // windows.
            page->ExecuteTimerAction(page->StopAction);
            QCOMPARE(fixture.rows().size(), 2);
            QVERIFY(!pause.isVisible());
            QVERIFY(!dialog.isVisible());
        }, QDialog::Accepted));  // a result the stop from outside overrides
        billing->PauseAction->trigger();
        QVERIFY(!billing->IsTiming());
    }));
    page->InterruptAction->trigger();

    QVERIFY(!page->IsTiming());
    QVERIFY(billing.isNull());  // freed with its window
    const QList<TimesheetRow> rows = fixture.rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].project, QStringLiteral("{P1}"));
    // Website stopped at 09:25; interrupted from 09:10 to 09:25, 15 minutes, it is left with 10 of
    // its 25.
    QCOMPARE(rows[0].end, TimerFixture::today(hm(9, 25)));
    QCOMPARE(rows[0].interruptMinutes, 15);
    QCOMPARE(rows[0].durationMinutes, 10);
    QCOMPARE(rows[1].project, QStringLiteral("{P2}"));
    // Billing ran from 09:10 to 09:25, 15 minutes, of which the pause from 09:20 took 5, leaving
    // 10.
    QCOMPARE(rows[1].pauseMinutes, 5);
    QCOMPARE(rows[1].durationMinutes, 10);
    // Every queued handler has run.
    QCOMPARE(fixture.dialogs.pendingHandlers(), 0);
}

void InterruptFormTest::expandCollapse_data()
{
    QTest::addColumn<bool>("allExpandedFirst");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expanded");
    // The tree is Acme[Billing[Billing Q1], Website] and Beta[Ops]; Expand All opens every node
    // that has children.
    QTest::newRow("expand all") << false << "" << "Expand All" << "Acme,Billing,Beta";
    // Expand Selection on Acme opens it and Billing below it, but not Beta.
    QTest::newRow("expand selection with all below") << false << "Acme" << "Expand Selection" << "Acme,Billing";
    QTest::newRow("expand selection without one") << false << "" << "Expand Selection" << "";
    // Collapse All closes every node, whichever node is current.
    QTest::newRow("collapse all") << true << "Billing" << "Collapse All" << "";
    // Collapse Selection on Acme closes Acme and Billing and leaves Beta open.
    QTest::newRow("collapse selection with all below") << true << "Acme" << "Collapse Selection" << "Beta";
    // With no current node, the selection actions change nothing.
    QTest::newRow("collapse selection without one") << true << "" << "Collapse Selection" << "Acme,Billing,Beta";
}

void InterruptFormTest::expandCollapse()
{
    QFETCH(bool, allExpandedFirst);
    QFETCH(QString, current);
    QFETCH(QString, action);
    QFETCH(QString, expanded);
    TimerFixture fixture;
    addProjects(fixture);
    TInterruptProjectForm form;
    if (allExpandedFirst)
        form.ProjectTree->expandAll();
    // An empty name in the data means no current node.
    form.ProjectTree->setCurrentItem(TimerFixture::findNode(*form.ProjectTree, current));
    // The pop-up's action is found by its text and triggered without the menu being shown.
    for (QAction *item : form.ProjectTree->PopUp()->actions())
        if (item->text() == action)
            item->trigger();
    QCOMPARE(expandedNodes(*form.ProjectTree), expanded);
}

void InterruptFormTest::rightClickSelectsTheNodeUnderTheMouse()
{
    TimerFixture fixture;
    addProjects(fixture);
    fixture.dialogs.queue(QStringLiteral("InterruptProjectForm"), TimerFixture::play([&](QDialog &dialog) {
        TInterruptProjectForm &form = asForm(dialog);
        // Ops sits under Beta, so the tree is expanded to give Ops a visible rectangle to aim at.
        form.ProjectTree->expandAll();
        QTreeWidgetItem *ops = TimerFixture::findNode(*form.ProjectTree, QStringLiteral("Ops"));
        // The signal is emitted as a right click at the centre of the Ops row would emit it.
        emit form.ProjectTree->customContextMenuRequested(form.ProjectTree->visualItemRect(ops).center());
        QCOMPARE(form.ProjectTree->currentItem(), ops);
        QVERIFY(form.ProjectTree->PopUp()->isVisible());
        // The menu is hidden before Select runs.
        form.ProjectTree->PopUp()->hide();
        form.Actions->SelectAction->trigger();
        QCOMPARE(form.FTimerControl->ProjectNameLabel->text(), QStringLiteral("Ops"));
        dialog.close();
    }));
    TInterruptProjectForm form;
    // ModalRunner::exec shows the form modally, which is when the queued handler runs.
    ModalRunner::exec(form);
}

QTEST_MAIN(InterruptFormTest)
#include "tst_interruptform.moc"
