/*
 * Tests TrayIcon and TrayAutoHide, which hides the main window on minimise when a tray icon can
 * bring it back, and restores it on a left click. TrayBench builds a window, a context menu, an
 * icon and a TrayAutoHide the way the program wires them, then shows the window.
 * TrayIcon::overrideAvailability forces what isAvailable reports. Each test sets it before
 * building its bench, and cleanup returns it to the system's answer with std::nullopt. The tests
 * drive the icon by emitting QSystemTrayIcon::activated directly, so no real tray click is needed.
 */
#include "gui/tray.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QWidget>

namespace {

// A main window with its tray icon and auto-hide, as the program sets them up.
struct TrayBench {
    // iconShown sets the icon's visibility. Together with tray availability it decides whether
    // minimising may hide the window.
    explicit TrayBench(bool iconShown)
    {
        tray.setIcon(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon));
        tray.setToolTip(QStringLiteral("Tallibar Time Tracker"));
        tray.setContextMenu(&menu);
        tray.setVisible(iconShown);
        // The auto-hide is created after the icon is configured and before the window is shown, so
        // it is in place for the first minimise.
        autoHide = new TrayAutoHide(&window, &tray);
        window.show();
    }

    void minimise()
    {
        window.showMinimized();
        // Processing events lets the window-state change be delivered, so whatever TrayAutoHide
        // does in response has happened before the test checks.
        QCoreApplication::processEvents();
    }

    // Emits the underlying QSystemTrayIcon's activated signal with Trigger, the reason Qt reports
    // for a plain left click.
    void leftClick() { emit tray.systemTrayIcon().activated(QSystemTrayIcon::Trigger); }

    QWidget window;
    QMenu menu;
    TrayIcon tray;
    TrayAutoHide *autoHide;
};

}  // namespace

class TestTray : public QObject {
    Q_OBJECT

private slots:
    void minimiseHidesOnlyWithTray_data()
    {
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("iconShown");
        QTest::addColumn<bool>("hidden");

        // The window hides only in the first row, where a tray is available and the icon is shown.
        // Either missing leaves it merely minimised.
        QTest::newRow("tray") << true << true << true;
        QTest::newRow("no tray") << false << true << false;
        QTest::newRow("icon not shown") << true << false << false;
    }

    void minimiseHidesOnlyWithTray()
    {
        QFETCH(bool, available);
        QFETCH(bool, iconShown);
        QFETCH(bool, hidden);

        TrayIcon::overrideAvailability(available);
        TrayBench bench(iconShown);
        bench.minimise();
        QCOMPARE(bench.window.isHidden(), hidden);
        // Hidden or not, the window stays minimised in every row, so restoring has to undo both
        // states.
        QVERIFY(bench.window.isMinimized());  // without a tray it stays on the task bar

    }

    // A left click on the icon brings the window back whatever state it was left in.
    void clickRestoresInEveryState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("hidden to the tray") << "hidden";
        QTest::newRow("minimised while a dialog was open") << "minimised over a dialog";
        QTest::newRow("shown") << "shown";
    }

    void clickRestoresInEveryState()
    {
        QFETCH(QString, state);
        TrayIcon::overrideAvailability(true);
        TrayBench bench(true);
        // The "shown" row does nothing here, so the click must also leave an already visible
        // window visible and not minimised.
        if (state == "hidden") {
            bench.minimise();
            QVERIFY(bench.window.isHidden());
        } else if (state == "minimised over a dialog") {
            // The dialog is application-modal and open while the window is minimised. That keeps
            // the window minimised rather than hidden even after the dialog is closed.
            QDialog dialog(&bench.window);
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.show();
            bench.minimise();
            dialog.close();
            QCoreApplication::processEvents();
            QVERIFY(bench.window.isMinimized());
        }

        bench.leftClick();

        QVERIFY(bench.window.isVisible());
        QVERIFY(!bench.window.isMinimized());
    }

    void restoreBringsBackMaximised()
    {
        TrayIcon::overrideAvailability(true);
        TrayBench bench(true);
        // The window is maximised before the minimise, so restore must bring back that state and
        // not a normal-sized window.
        bench.window.showMaximized();
        bench.minimise();
        QVERIFY(bench.window.isHidden());

        bench.autoHide->restore();
        QVERIFY(bench.window.isVisible());
        QVERIFY(!bench.window.isMinimized());
        QVERIFY(bench.window.isMaximized());

        // Minimising again hides it again.
        bench.minimise();
        QVERIFY(bench.window.isHidden());
    }

    // While a modal window is open the program waits on it: minimising keeps the window on
    // the task bar, and restoring brings the modal window back in front as well.
    void notHiddenWhileAModalWindowIsOpen()
    {
        TrayIcon::overrideAvailability(true);
        TrayBench bench(true);
        QDialog pause(&bench.window);
        pause.setWindowModality(Qt::ApplicationModal);
        pause.show();
        bench.minimise();
        QVERIFY(!bench.window.isHidden());
        QVERIFY(bench.window.isMinimized());

        // The modal dialog is minimised as well, so restore must bring the dialog back and not
        // only the main window.
        pause.showMinimized();
        bench.autoHide->restore();
        QVERIFY(!bench.window.isMinimized());
        QVERIFY(pause.isVisible());
        QVERIFY(!pause.isMinimized());

        // Once it is closed, minimising hides to the tray again.
        pause.hide();
        bench.minimise();
        QVERIFY(bench.window.isHidden());
    }

    void restoredBeforeTheHideStaysShown()
    {
        TrayIcon::overrideAvailability(true);
        TrayBench bench(true);
        // showNormal follows the minimise before any events are processed. The window must end up
        // visible, so a late hide must not win.
        bench.window.showMinimized();
        bench.window.showNormal();
        QCoreApplication::processEvents();
        QVERIFY(bench.window.isVisible());
    }

    void onlyLeftClickIsAClick()
    {
        TrayIcon tray;
        QSignalSpy clicked(&tray, &TrayIcon::clicked);
        // Context and DoubleClick activations emit nothing, and only Trigger counts as a click.
        emit tray.systemTrayIcon().activated(QSystemTrayIcon::Context);
        emit tray.systemTrayIcon().activated(QSystemTrayIcon::DoubleClick);
        QCOMPARE(clicked.size(), 0);
        emit tray.systemTrayIcon().activated(QSystemTrayIcon::Trigger);
        QCOMPARE(clicked.size(), 1);
    }

    void availability()
    {
        TrayIcon::overrideAvailability(true);
        QVERIFY(TrayIcon::isAvailable());
        TrayIcon::overrideAvailability(false);
        QVERIFY(!TrayIcon::isAvailable());
        TrayIcon::overrideAvailability(std::nullopt);
        // With the override cleared, isAvailable falls back to QSystemTrayIcon's own report of the
        // system tray.
        QCOMPARE(TrayIcon::isAvailable(), QSystemTrayIcon::isSystemTrayAvailable());
    }

    void cleanup() { TrayIcon::overrideAvailability(std::nullopt); }
};

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
