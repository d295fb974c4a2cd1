/*
 * Tests for the main form's maintenance commands: backup, restore, optimize, repair, and the
 * backup run on exit. Each test seeds client rows through the fixture, starts the form, triggers
 * an action, and then checks the client table, the status bar's second panel, the prompter's texts
 * and that the fixture reports no leftovers. Any answer the prompter must give is queued before
 * the action that asks for it.
 */
#include "DataModule.h"
#include "filebytes.h"
#include "globaloptions.h"
#include "ini/inifile.h"
#include "mainformfixture.h"
#include "controls/MRXLabel.h"
#include "pages/basiclistusercontrol.h"
#include "widgets/datagrid.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QTest>

namespace {

// Compared exactly with the prompter's text, so the \r\n breaks and the spaces before them must
// match character for character.
const QString RestoreQuestion = QStringLiteral(
    "This operation will overwrite your existing data files with an older \r\n"
    "version which can result in some loss of data. Also, the result of \r\n"
    "this operation is irreversible. Do you wish to continue?");

// Reads the client table through the live database and sorts by name, so expected lists such as
// {"Acme", "Bolt"} are in alphabetical order.
QStringList clientNames()
{
    QStringList names;
    for (const QList<Variant> &row : dmData->MainDB.select(QStringLiteral("SELECT CL_Name FROM client ORDER BY CL_Name")).rows)
        names << row.first().toText();
    return names;
}

// Maps each *.dat file name in the folder to its bytes; the tests only count the entries.
QMap<QString, QByteArray> tableBytes(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.dat")}, QDir::Files))
        files.insert(name, readBytes(QDir(folder).filePath(name)));
    return files;
}

// The second status bar panel, which the tests expect to still hold the text of the last table
// step after an action.
QString statusLine(const TMainForm &form)
{
    return form.StatusBarPanels[1]->text();
}

}  // namespace

// Lets QTest::addColumn and QFETCH carry Prompter::Answer values in data rows.
Q_DECLARE_METATYPE(Prompter::Answer)

class TestMainFormMaintenance : public QObject {
    Q_OBJECT

private slots:
    void restoreGoesOnOnlyOnYes_data();
    void restoreGoesOnOnlyOnYes();
    void backupAndRestoreUseTheDataFolderInUse();
    void optimizeAndRepairShowTheirProgress_data();
    void optimizeAndRepairShowTheirProgress();
    void anOpenListShowsNoRowsUntilSearchedAgain();
    void autoBackupOnExit();
    void failedAutoBackupKeepsTheProgramOpenAndNamesTheWayOut();
};

void TestMainFormMaintenance::restoreGoesOnOnlyOnYes_data()
{
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<QStringList>("clients");
    // Only Yes restores the backup taken before Bolt was added, leaving Acme alone; No and a
    // closed box leave both rows.
    QTest::newRow("yes") << Prompter::Answer::Yes << QStringList{"Acme"};
    QTest::newRow("no") << Prompter::Answer::No << QStringList{"Acme", "Bolt"};
    QTest::newRow("box closed") << Prompter::Answer::Cancel << QStringList{"Acme", "Bolt"};
}

void TestMainFormMaintenance::restoreGoesOnOnlyOnYes()
{
    QFETCH(Prompter::Answer, answer);
    QFETCH(QStringList, clients);
    MainFormFixture fixture;
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    TMainForm &form = fixture.start();
    QVERIFY(form.BackupAction->isEnabled() && form.RestoreAction->isEnabled());

    form.BackupAction->trigger();
    QCOMPARE(statusLine(form), QStringLiteral("Backing up vehicle.dat"));
    QVERIFY(fixture.prompter.shown().isEmpty());
    // Bolt is added after the backup, so whether it is gone shows whether the restore ran.
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C2}"}, {"CL_Name", "Bolt"}});
    fixture.prompter.queue(answer);
    form.RestoreAction->trigger();

    QCOMPARE(fixture.prompter.texts(), QStringList{RestoreQuestion});
    QCOMPARE(clientNames(), clients);
    // A single client means the restore ran and overwrote the status; otherwise the backup's
    // status text is still showing.
    QCOMPARE(statusLine(form), clients.size() == 1 ? QStringLiteral("Restoring vehicle.dat") : QStringLiteral("Backing up vehicle.dat"));
    QCOMPARE(fixture.leftOvers(), QStringList());
}

void TestMainFormMaintenance::backupAndRestoreUseTheDataFolderInUse()
{
    MainFormFixture fixture;
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    TMainForm &form = fixture.start();
    // Taken before the ini is changed, so the check after the restore compares against the folder
    // actually opened at start.
    const QString inUse = dmData->MainDB.directory();
    // The ini is edited by hand to name another folder, and read again, as the options
    // dialog does when it opens: the tables in use stay where they are.
    const QString other = QDir(fixture.programFolder()).filePath(QStringLiteral("Elsewhere"));
    QVERIFY(QDir().mkpath(other));
    IniFile(GlobalOptions->FIniFileName).writeString(QStringLiteral("DATA"), QStringLiteral("Data Location"), other);
    // After Load, GetDataFolder reports the new folder while MainDB stays open on inUse.
    GlobalOptions->Load();
    QCOMPARE(QDir(GlobalOptions->GetDataFolder()), QDir(other));

    form.BackupAction->trigger();
    // The backup holds five .dat tables, the same count autoBackupOnExit expects.
    QCOMPARE(QDir(GlobalOptions->FBackupLocation).entryList({QStringLiteral("*.dat")}).size(), 5);
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C2}"}, {"CL_Name", "Bolt"}});
    fixture.prompter.queue(Prompter::Answer::Yes);
    form.RestoreAction->trigger();

    QCOMPARE(clientNames(), QStringList{"Acme"});
    QCOMPARE(QDir(dmData->MainDB.directory()), QDir(inUse));
    // Neither backup nor restore touched the folder the ini now names.
    QVERIFY(QDir(other).isEmpty());
    QCOMPARE(fixture.leftOvers(), QStringList());
}

void TestMainFormMaintenance::optimizeAndRepairShowTheirProgress_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("status");
    QTest::newRow("optimize") << "OptimizeAction" << "Optimizing VEHICLE.DAT";
    // Repair empties the status line when every table is whole.
    QTest::newRow("repair") << "RepairAction" << " ";
}

void TestMainFormMaintenance::optimizeAndRepairShowTheirProgress()
{
    QFETCH(QString, action);
    QFETCH(QString, status);
    MainFormFixture fixture;
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    TMainForm &form = fixture.start();
    // Looked up by object name, so the data column's strings must equal the actions' object names.
    QAction *command = form.findChild<QAction *>(action);
    QVERIFY(command->isEnabled());
    // Each command asks exactly one question; the count is checked after the trigger.
    fixture.prompter.queue(Prompter::Answer::Yes);

    command->trigger();

    QCOMPARE(fixture.prompter.texts().size(), 1);
    QCOMPARE(statusLine(form), status);
    // Acme survives either command, so neither one loses rows.
    QCOMPARE(clientNames(), QStringList{"Acme"});
    QCOMPARE(fixture.leftOvers(), QStringList());
}

void TestMainFormMaintenance::anOpenListShowsNoRowsUntilSearchedAgain()
{
    MainFormFixture fixture;
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    TMainForm &form = fixture.start();
    form.OpenPage(form.ClientPage);
    auto *page = qobject_cast<TListUserControl *>(form.Page(1));
    QVERIFY(page);
    QCOMPARE(page->ListGrid->model()->rowCount(), 1);

    // A backup empties an open list: no rows, Edit disabled, and a blank record count.
    form.BackupAction->trigger();
    QCOMPARE(page->ListGrid->model()->rowCount(), 0);
    QVERIFY(!page->EditAction->isEnabled());
    QCOMPARE(page->RecordCountLabel->text(), QString());

    // Clear runs the search again, which brings the row back and re-enables Edit.
    page->ClearAction->trigger();
    QCOMPARE(page->ListGrid->model()->rowCount(), 1);
    QVERIFY(page->EditAction->isEnabled());
    QCOMPARE(fixture.leftOvers(), QStringList());
}

void TestMainFormMaintenance::autoBackupOnExit()
{
    MainFormFixture fixture;
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    TMainForm &form = fixture.start();
    // Set after start, so only the close path picks it up.
    GlobalOptions->FAutoBackup = true;
    const QString backupFolder = GlobalOptions->FBackupLocation;

    QVERIFY(form.close());

    // close ran the backup into the backup folder, writing five tables.
    QCOMPARE(tableBytes(backupFolder).size(), 5);
    QCOMPARE(fixture.leftOvers(), QStringList());
}

void TestMainFormMaintenance::failedAutoBackupKeepsTheProgramOpenAndNamesTheWayOut()
{
    MainFormFixture fixture;
    TMainForm &form = fixture.start();
    GlobalOptions->FAutoBackup = true;
    // Backup Location in the ini names a file; the settings give it a trailing delimiter.
    const QString file = QDir(fixture.programFolder()).filePath(QStringLiteral("backup.zip"));
    writeBytes(file, "not a folder");
    // A trailing '/' after a path that is a file makes the backup fail.
    GlobalOptions->FBackupLocation = file + QLatin1Char('/');

    // The failed backup cancels the close, and the window stays shown with one message naming the
    // cause and the option that avoids it.
    QVERIFY(!form.close());

    QVERIFY(form.isVisible());
    QCOMPARE(fixture.prompter.texts().size(), 1);
    const QString shown = fixture.prompter.texts().first();
    QVERIFY2(shown.contains(QStringLiteral("is a file")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("turn off \"Backup data on program exit.\" in Tools > Options")), qPrintable(shown));
    QCOMPARE(fixture.leftOvers(), QStringList());
    // The way out works.
    GlobalOptions->FAutoBackup = false;
    QVERIFY(form.close());
}

QTEST_MAIN(TestMainFormMaintenance)
#include "tst_mainform_maintenance.moc"
