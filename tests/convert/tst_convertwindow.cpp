/*
 * Drives the converter's main window through ConvertFixture, which supplies source and destination
 * folders, queued folder-dialog answers, a prompter that records message texts, and a convert()
 * call that returns the log lines. Each test fills the folder boxes or the source data, runs a
 * conversion or clicks a button, and then checks the log, the focus, the prompts and the
 * destination rows. EmptyRun is the log of a run with no per-row lines. Tests that need no folders
 * or conversion build a bare TMainForm instead.
 */
#include "convertfixture.h"

#include "widgets/directoryedit.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// Seven lines: the start, one line per table in the order CLIENT, PROJECT, TIMESHEET, EXPENSE,
// VEHICLE, and the end. A run that converts one client still logs exactly these, as
// foldersAreTakenAsTyped expects.
const QStringList EmptyRun = {QStringLiteral("Data conversion started..."),   QStringLiteral("Converting CLIENT..."),
                              QStringLiteral("Converting PROJECT..."),        QStringLiteral("Converting TIMESHEET..."),
                              QStringLiteral("Converting EXPENSE..."),        QStringLiteral("Converting VEHICLE..."),
                              QStringLiteral("Data conversion finished...")};

// Writes one CLIENT row into the source's client.dat by SQL. The name is built from the id, so id
// 1 gives 'Client 1'.
void addClient(ConvertFixture &f, const QString &id)
{
    f.sourceSql(QStringLiteral("client.dat"),
                QStringLiteral("INSERT INTO CLIENT (CLIENTID, NAME) VALUES ('%1', 'Client %1')").arg(id));
}
}  // namespace

class ConvertWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensEmptyWithEveryControlNamed();
    void convertNeedsBothFolders_data();
    void convertNeedsBothFolders();
    void resetEmptiesFoldersAndLog();
    void browseButtonPicksAFolder();
    void emptySourceNeverOpensTheDestination();
    void secondRunInTheSameWindow_data();
    void secondRunInTheSameWindow();
    void foldersAreTakenAsTyped_data();
    void foldersAreTakenAsTyped();
    void blankFolderReachesTheEngine();
    void logHoldsAtMost1001Lines();
    void longRunLogEndsAsLineByLine();
    void windowRepaintsButTakesNoInputDuringARun();
};

void ConvertWindowTest::opensEmptyWithEveryControlNamed()
{
    // The window is built without the fixture, so its boxes are as the constructor leaves them,
    // and the title and the 640 by 480 size are its own.
    TMainForm window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Tallibar Data Converter"));
    QCOMPARE(window.size(), QSize(640, 480));
    QCOMPARE(window.Log->toPlainText(), QString());
    QCOMPARE(window.SourceFolder->text(), QString());
    QCOMPARE(window.DestFolder->text(), QString());
    QCOMPARE(window.SourceFolder->toolTip(),
             QStringLiteral("This is the folder where the data files for Tallibar 3.x are located."));

    // Tab goes through every control in order, each named for assistive tools.
    window.show();
    // Keyboard focus moves only in the active window, so the Tab walk waits for activation first.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.SourceFolder->setFocus();
    QStringList names;
    // Six Tab stops: each folder box and its browse button, then Convert and Reset. The name is
    // read before each Tab, so the first entry belongs to SourceFolder.
    for (int i = 0; i < 6; ++i) {
        names << QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(names, (QStringList{"Source:", "Select Tallibar Data Source", "Destination:",
                                 "Select Tallibar Data Destination", "Convert", "Reset"}));
    // The log is not one of the six stops, but it must still carry a non-empty accessible name.
    QVERIFY(!QAccessible::queryAccessibleInterface(window.Log)->text(QAccessible::Name).isEmpty());
}

void ConvertWindowTest::convertNeedsBothFolders_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("focusOnSource");
    // focusOnSource is true whenever the source is empty, even when the destination is empty too,
    // because the source is checked first.
    QTest::newRow("both empty") << QString() << QString() << true;
    QTest::newRow("source empty") << QString() << QStringLiteral("data") << true;
    QTest::newRow("destination empty") << QStringLiteral("old") << QString() << false;
}

void ConvertWindowTest::convertNeedsBothFolders()
{
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(bool, focusOnSource);
    ConvertFixture f;
    f.window.SourceFolder->setText(source);
    f.window.DestFolder->setText(destination);
    // Focus is parked on Reset so that the check after convert() shows the window moved it to the
    // empty box.
    f.window.ResetButton->setFocus();

    // An empty log means the run never started, and an empty prompter means the missing folder was
    // not reported in a message box.
    QCOMPARE(f.convert(), QStringList());
    // The focused widget is the line edit inside the DirectoryEdit, not the DirectoryEdit itself.
    QCOMPARE(f.window.focusWidget(), (focusOnSource ? f.window.SourceFolder : f.window.DestFolder)->lineEdit());
    QCOMPARE(f.prompter.texts(), QStringList());
}

void ConvertWindowTest::resetEmptiesFoldersAndLog()
{
    ConvertFixture f;
    // WriteLog puts a line in the log so that the reset has something to clear.
    f.window.WriteLog(QStringLiteral("earlier run"));
    QTest::mouseClick(f.window.ResetButton, Qt::LeftButton);
    QCOMPARE(f.window.SourceFolder->text(), QString());
    QCOMPARE(f.window.DestFolder->text(), QString());
    QCOMPARE(f.window.Log->toPlainText(), QString());
}

void ConvertWindowTest::browseButtonPicksAFolder()
{
    ConvertFixture f;
    // Only one answer is queued. The second browse click below finds nothing queued and acts as a
    // cancel.
    f.folderDialogs.queue(QStringLiteral("/picked/old data"));
    QTest::mouseClick(f.window.SourceFolder->button(), Qt::LeftButton);
    QCOMPARE(f.window.SourceFolder->text(), QStringLiteral("/picked/old data"));
    QCOMPARE(f.folderDialogs.prompts(), QStringList{QStringLiteral("Select Tallibar Data Source")});
    // The dialog opens at the folder already in the box, which the fixture filled with its source
    // folder.
    QCOMPARE(f.folderDialogs.startFolders(), QStringList{f.source()});

    // Cancelled: the box keeps its folder.
    QTest::mouseClick(f.window.DestFolder->button(), Qt::LeftButton);
    QCOMPARE(f.window.DestFolder->text(), f.destination());
    QCOMPARE(f.folderDialogs.prompts().last(), QStringLiteral("Select Tallibar Data Destination"));
}

void ConvertWindowTest::emptySourceNeverOpensTheDestination()
{
    ConvertFixture f;
    // The source tables exist but hold no rows, and no destination tables are made.
    f.createSourceTables();
    // The destination points at a folder that does not exist, so a run that opened the destination
    // would fail on it.
    f.window.DestFolder->setText(f.destination() + QStringLiteral("no such folder"));
    // The full log with no prompt shows that the run ended without touching the destination,
    // because there were no source rows to write.
    QCOMPARE(f.convert(), EmptyRun);
    QCOMPARE(f.prompter.texts(), QStringList());
}

void ConvertWindowTest::secondRunInTheSameWindow_data()
{
    QTest::addColumn<bool>("firstRunFails");
    QTest::newRow("after a run that converted") << false;
    QTest::newRow("after a run that failed") << true;
}

void ConvertWindowTest::secondRunInTheSameWindow()
{
    QFETCH(bool, firstRunFails);
    ConvertFixture f;
    f.createSourceTables();
    // One client gives the first run something to write. Without destination tables, that run
    // fails and reports one prompt.
    addClient(f, QStringLiteral("1"));
    if (!firstRunFails)
        f.createDestinationTables();
    f.convert();
    QCOMPARE(f.prompter.texts().size(), firstRunFails ? 1 : 0);

    // Another destination in the same window: the first run has let go of both folders.
    const QString other = f.newFolder(QStringLiteral("other data"));
    f.createDestinationTables(other);
    f.window.DestFolder->setText(other);
    // Clearing the log makes the second convert() return only the second run's lines.
    f.window.Log->clear();
    QCOMPARE(f.convert(), EmptyRun);
    // The prompt count is unchanged from the first run, so the second run added no prompt.
    QCOMPARE(f.prompter.texts().size(), firstRunFails ? 1 : 0);
    // One client row in the other folder shows that the second run read the source again and wrote
    // to the new destination.
    QCOMPARE(f.destinationRows(QStringLiteral("client"), QString(), other).rows.size(), 1);
}

void ConvertWindowTest::foldersAreTakenAsTyped_data()
{
    // The folder names hold quotes, characters reserved in URIs, and letters beyond ASCII. Each
    // name must reach the engine unchanged.
    QTest::addColumn<QString>("folderName");
    QTest::newRow("spaces and quotes") << QStringLiteral("my 'old' \"data\"");
    QTest::newRow("hash and percent") << QStringLiteral("data #2 100%20");
    QTest::newRow("letters beyond ASCII") << QStringLiteral("Daten Müller ñ Ω");
}

void ConvertWindowTest::foldersAreTakenAsTyped()
{
    QFETCH(QString, folderName);
    // Both folders share the awkward name and differ only in their suffix.
    ConvertFixture f(folderName + QStringLiteral(" old"), folderName + QStringLiteral(" new"));
    f.createSourceTables();
    f.createDestinationTables();
    addClient(f, QStringLiteral("1"));
    QCOMPARE(f.convert(), EmptyRun);
    QCOMPARE(f.prompter.texts(), QStringList());
    QCOMPARE(f.destinationRows(QStringLiteral("client")).rows.size(), 1);
}

void ConvertWindowTest::blankFolderReachesTheEngine()
{
    ConvertFixture f;
    // The window does not trim the three blanks, so the engine gets them as the folder name.
    f.window.SourceFolder->setText(QStringLiteral("   "));
    // The run stops at the first table. The failure goes to the prompter, with the blank folder
    // name between its fixed words.
    QCOMPARE(f.convert(), (QStringList{"Data conversion started...", "Converting CLIENT..."}));
    QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("Converting CLIENT: The folder ") + QStringLiteral("   ") + QStringLiteral(" does not exist")});
}

void ConvertWindowTest::logHoldsAtMost1001Lines()
{
    TMainForm window;
    // 1001 lines fill the log to its limit without emptying it.
    for (int i = 1; i <= 1001; ++i)
        window.WriteLog(QString::number(i));
    QCOMPARE(window.Log->document()->blockCount(), 1001);
    // The 1002nd line empties the log first and is then written, so it is the only line left.
    window.WriteLog(QStringLiteral("next"));
    QCOMPARE(window.Log->toPlainText(), QStringLiteral("next"));
}

void ConvertWindowTest::longRunLogEndsAsLineByLine()
{
    // 1007 lines: the 1002nd, a lookup, empties the log, which then holds the last six.
    ConvertFixture f;
    f.createSourceTables();
    f.createDestinationTables();
    // The recursive query inserts 1000 timesheets, P1 to P1000. Each one logs a client-code lookup
    // line during the run.
    f.sourceSql(QStringLiteral("timesheet.dat"),
                QStringLiteral("INSERT INTO TIMESHEET (TIMESHEETID, PROJECTID) WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                               "ALL SELECT i + 1 FROM n WHERE i < 1000) SELECT i, 'P' || i FROM n"));
    QCOMPARE(f.convert(), (QStringList{"Getting client code: P998", "Getting client code: P999", "Getting client code: P1000",
                                      "Converting EXPENSE...", "Converting VEHICLE...", "Data conversion finished..."}));
}

void ConvertWindowTest::windowRepaintsButTakesNoInputDuringARun()
{
    ConvertFixture f;
    f.createSourceTables();
    f.createDestinationTables();
    addClient(f, QStringLiteral("1"));
    // Each starting value is the opposite of what its check expects, so a timer that never fires
    // fails every check.
    bool running = false, foldersEnabled = true, closed = true;
    const QCursor *cursor = nullptr;
    QString log;
    // Runs at the run's first chance to repaint.
    QTimer::singleShot(0, &f.window, [&] {
        running = f.window.isRunning();
        foldersEnabled = f.window.GroupBox1->isEnabled();
        cursor = QApplication::overrideCursor();
        log = f.window.Log->toPlainText();
        // The close attempt comes while the run holds the window. It must return false and leave
        // the window shown.
        closed = f.window.close();
    });
    // The window is shown so that the run's event processing can reach the timer and repaint.
    f.window.show();
    f.convert();
    QVERIFY(running);
    QVERIFY(!foldersEnabled);
    QVERIFY(cursor && cursor->shape() == Qt::WaitCursor);
    // Only the first two lines are in the log at that moment, so the run was still inside the
    // CLIENT table when events were processed.
    QCOMPARE(log, QStringLiteral("Data conversion started...\nConverting CLIENT..."));
    QVERIFY(!closed);
    QVERIFY(f.window.isVisible());
    // After the run, the folder group is enabled again and no override cursor remains.
    QVERIFY(f.window.GroupBox1->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(ConvertWindowTest)
#include "tst_convertwindow.moc"
