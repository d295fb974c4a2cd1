/*
 * Drives the main window's list pages through their page buttons, the caption bar's close button
 * and the tab bar, then checks which tabs remain, which one is active and what the caption bar
 * shows. PagesBench starts the window through MainFormFixture and replaces each list page's
 * creator with one that builds a StandInPage named by the action's text and counts how often each
 * was made, so a test can tell a reused page from a rebuilt one. Steps are plain strings fed to
 * play, so data rows can script whole open and close sequences. Other tests cover a creator that
 * throws, the real page builders with their tables and help contexts, and distinct object names.
 */
#include "pages/basiclistusercontrol.h"
#include "core/error.h"
#include "mainformfixture.h"
#include "mainwindow/pagebuttonbar.h"
#include "mainwindow/titledpanel.h"
#include "timer/timerusercontrol.h"

#include <QAction>
#include <QDialog>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// A list page as the main window sees one: a page frame with a table name.
class StandInPage : public TUserControl {
    Q_OBJECT

protected:
    friend class TUserControl;
    using TUserControl::TUserControl;
    // An empty Init means making a page does no work of its own; the tests look only at the frame
    // and FTableName.
    void Init() override {}
};

// The main window with a stand-in page behind each list page action, counting the pages made.
struct PagesBench {
    PagesBench()
    {
        TMainForm &form = fixture.start();
        // Maps each step caption to its page action, Timer included, so play("Timer") clicks the
        // Timer button even though its creator is not replaced.
        actions = {{"Timer", form.TimerPage},         {"Clients", form.ClientPage},
                   {"Projects", form.ProjectPage},    {"Timesheets", form.TimesheetPage},
                   {"DRs/CRs", form.AccountPage},     {"Vehicles", form.VehiclePage}};
        // The Timer action is left out here: its page exists from start-up and stays at index 0.
        for (QAction *page : {form.ClientPage, form.ProjectPage, form.TimesheetPage, form.AccountPage, form.VehiclePage})
            form.SetPageCreator(page, [this, page] {
                // Keyed by the action text, which is also the step caption, so made["Clients"] is
                // the number of Clients pages built; the count rises before Create runs.
                ++made[page->text()];
                // The action text becomes the page's table name, which openAndCloseSequences
                // compares with the tab caption.
                return TUserControl::Create<StandInPage>(page->text());
            });
    }

    // The window that start() built in the constructor.
    TMainForm &form() { return fixture.form(); }

    // Plays one step: a page caption clicks that page's button, "close" the caption bar's
    // close button, "tab N" clicks the Nth tab.
    void play(const QString &step)
    {
        if (step == QLatin1String("close"))
            form().CaptionPanel->closeButton()->click();
        else if (step.startsWith(QLatin1String("tab ")))
            form().PageControl->setCurrentIndex(step.mid(4).toInt());
        else
            buttonOf(actions.value(step))->click();
    }

    // Returns the page bar button whose default action is the given one, or null when no button
    // carries it.
    QToolButton *buttonOf(QAction *action)
    {
        for (QToolButton *button : form().mxOutlookBar2->buttons())
            if (button->defaultAction() == action)
                return button;
        return nullptr;
    }

    // Tab captions from left to right, in the form the data rows give their expected tabs.
    QStringList tabs()
    {
        QStringList captions;
        for (int index = 0; index < form().PageControl->count(); ++index)
            captions << form().PageControl->tabText(index);
        return captions;
    }

    MainFormFixture fixture;
    // Step caption to page action, filled once in the constructor.
    QHash<QString, QAction *> actions;
    // Pages built per action text; value() reads a key that was never counted as 0.
    QHash<QString, int> made;
};

}  // namespace

// Each slot builds its own bench or fixture, so no window state carries from one test into the
// next.
class TestMainFormPages : public QObject {
    Q_OBJECT

private slots:
    void openAndCloseSequences_data();
    void openAndCloseSequences();
    void askingAgainKeepsThePage();
    void pageThatFailsToBuildLeavesNoTab();
    void everyPageButtonOpensItsListPage();
    void pagesMadeInTheSameSecondHaveTheirOwnNames();
};

// Each row gives the steps to play, the tab captions expected afterwards in order, and the caption
// of the tab that must be active.
void TestMainFormPages::openAndCloseSequences_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QString>("active");

    QTest::newRow("start") << QStringList() << QStringList{"Timer"} << "Timer";
    QTest::newRow("open two, ask for the first again")
        << QStringList{"Clients", "Projects", "Clients"} << QStringList{"Timer", "Clients", "Projects"} << "Clients";
    QTest::newRow("timer asked for again") << QStringList{"Clients", "Timer"} << QStringList{"Timer", "Clients"} << "Timer";
    QTest::newRow("every page") << QStringList{"Vehicles", "DRs/CRs", "Timesheets", "Projects", "Clients"}
                                << QStringList{"Timer", "Vehicles", "DRs/CRs", "Timesheets", "Projects", "Clients"}
                                << "Clients";
    // Projects is active at index 2 when closed; the expected active tab afterwards is Timer, not
    // its left neighbour Clients.
    QTest::newRow("close the last tab: first becomes active")
        << QStringList{"Clients", "Projects", "close"} << QStringList{"Timer", "Clients"} << "Timer";
    // tab 2 makes Projects current (Timer 0, Clients 1, Projects 2, Timesheets 3); closing it
    // shifts Timesheets into index 2, which is expected to become current.
    QTest::newRow("close a middle tab: its right neighbour becomes active")
        << QStringList{"Clients", "Projects", "Timesheets", "tab 2", "close"}
        << QStringList{"Timer", "Clients", "Timesheets"} << "Timesheets";
    // tab 1 selects Clients; closing it makes Projects current, and the second close removes
    // Projects, leaving only Timer.
    QTest::newRow("close every page") << QStringList{"Clients", "Projects", "tab 1", "close", "close"}
                                      << QStringList{"Timer"} << "Timer";
    // Clients is closed first, so asking for it again appends it after Projects rather than
    // returning it to its old place.
    QTest::newRow("reopen a closed page") << QStringList{"Clients", "close", "Projects", "Clients"}
                                          << QStringList{"Timer", "Projects", "Clients"} << "Clients";
}

void TestMainFormPages::openAndCloseSequences()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, tabs);
    QFETCH(QString, active);
    PagesBench bench;
    for (const QString &step : steps)
        bench.play(step);

    QCOMPARE(bench.tabs(), tabs);
    const int current = bench.form().PageControl->currentIndex();
    QCOMPARE(bench.form().PageControl->tabText(current), active);
    QCOMPARE(bench.form().CaptionPanel->caption(), active);
    // The close button must show exactly when a page other than Timer at index 0 is current.
    QCOMPARE(bench.form().CaptionPanel->isCloseButtonShown(), current != 0);
    QCOMPARE(bench.form().Page(0), bench.form().FTimerControl);
    // Each tab carries its page action's icon and its page.
    for (int index = 1; index < bench.form().PageControl->count(); ++index) {
        const QString caption = bench.form().PageControl->tabText(index);
        // Compared by cacheKey, which is shared by an icon and its copies, so the tab must carry
        // the action's own icon data.
        QCOMPARE(bench.form().PageControl->tabIcon(index).cacheKey(), bench.actions.value(caption)->icon().cacheKey());
        QCOMPARE(bench.form().Page(index)->FTableName, caption);
    }
    // None of these sequences may raise a prompt.
    QVERIFY(bench.fixture.prompter.shown().isEmpty());
}

void TestMainFormPages::askingAgainKeepsThePage()
{
    PagesBench bench;
    bench.play(QStringLiteral("Clients"));
    // Clients opens at index 1, right after Timer.
    QWidget *clients = bench.form().Page(1);
    bench.play(QStringLiteral("Projects"));
    bench.play(QStringLiteral("Clients"));
    // Asking again only switches tabs: same index, same widget, and the creator ran once.
    QCOMPARE(bench.form().PageControl->currentIndex(), 1);
    QCOMPARE(bench.form().Page(1), clients);
    QCOMPARE(bench.made.value(QStringLiteral("Clients")), 1);

    // A closed page asked for again is made anew.
    bench.play(QStringLiteral("close"));
    // Clients was current when closed, leaving Timer and Projects; asking again appends a new
    // Clients at index 2 and runs the creator a second time.
    bench.play(QStringLiteral("Clients"));
    QCOMPARE(bench.made.value(QStringLiteral("Clients")), 2);

    // The Timer page is never closed, also when asked to directly.
    bench.play(QStringLiteral("Timer"));
    TTimerControl *timer = bench.form().FTimerControl;
    // Calls the close handler directly while Timer is current, past the close button that is
    // hidden for Timer.
    bench.form().CaptionPanelButtonClick();
    QCOMPARE(bench.tabs(), QStringList({"Timer", "Projects", "Clients"}));
    QCOMPARE(bench.form().Page(0), timer);
}

void TestMainFormPages::pageThatFailsToBuildLeavesNoTab()
{
    PagesBench bench;
    bench.play(QStringLiteral("Clients"));
    // Replaces the Projects creator with one that throws a DatabaseError instead of returning a
    // page.
    bench.form().SetPageCreator(bench.form().ProjectPage, []() -> TUserControl * {
        throw DatabaseError(QStringLiteral("Table \"project\" does not exist."));
    });
    // The queued handler answers the CrashDialog the window shows for the error by rejecting it.
    bench.fixture.dialogs.queue(QStringLiteral("CrashDialog"), [](QDialog &dialog) {
        dialog.reject();
        return 0;
    });

    bench.play(QStringLiteral("Projects"));

    // Exactly one CrashDialog, no tab left behind for Projects, and Clients still shown in the
    // caption bar.
    QCOMPARE(bench.fixture.dialogs.names(), QStringList{"CrashDialog"});
    QCOMPARE(bench.tabs(), QStringList({"Timer", "Clients"}));
    QCOMPARE(bench.form().CaptionPanel->caption(), QStringLiteral("Clients"));
    // The window goes on working.
    bench.play(QStringLiteral("Vehicles"));
    QCOMPARE(bench.tabs(), QStringList({"Timer", "Clients", "Vehicles"}));
}

void TestMainFormPages::everyPageButtonOpensItsListPage()
{
    MainFormFixture fixture;
    TMainForm &form = fixture.start();
    // Each action with the table name and help context its real page must carry.
    const QList<std::tuple<QAction *, QString, int>> pages{{form.ClientPage, "Client", 16},
                                                           {form.ProjectPage, "Project", 17},
                                                           {form.TimesheetPage, "Timesheet", 18},
                                                           {form.AccountPage, "Account", 19},
                                                           {form.VehiclePage, "Vehicle", 20}};
    for (const auto &[action, table, help] : pages) {
        QVERIFY(action->isEnabled());
        // Triggering the action, not the bar's button, is expected to open the page and make it
        // current.
        action->trigger();
        // qobject_cast gives null when the current page is not a TListUserControl, and QVERIFY2
        // then names the action that failed.
        auto *page = qobject_cast<TListUserControl *>(form.Page(form.PageControl->currentIndex()));
        QVERIFY2(page, qPrintable(action->text()));
        QCOMPARE(page->FTableName, table);
        QCOMPARE(helpContextOf(page), help);
    }
    // Timer plus the five list pages.
    QCOMPARE(form.PageControl->count(), 6);
    QVERIFY(fixture.prompter.shown().isEmpty());
    QVERIFY(fixture.dialogs.shown().isEmpty());
}

void TestMainFormPages::pagesMadeInTheSameSecondHaveTheirOwnNames()
{
    PagesBench bench;
    // All five pages are opened back to back, fast enough to fall within one second.
    for (const QString &page : {"Clients", "Projects", "Timesheets", "DRs/CRs", "Vehicles"})
        bench.play(page);
    QSet<QString> names;
    for (int index = 0; index < bench.form().PageControl->count(); ++index)
        names.insert(bench.form().Page(index)->objectName());
    // Six distinct object names: Timer's and one for each list page.
    QCOMPARE(names.size(), 6);
}

QTEST_MAIN(TestMainFormPages)
#include "tst_mainform_pages.moc"
