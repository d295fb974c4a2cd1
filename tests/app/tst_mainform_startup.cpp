/*
 * Starts the main window against a temporary program folder and checks what start-up creates and
 * reports and what closing writes. EmptyProgramFolder joins the ScriptedSeams prompter and dialog
 * queues with a TempFolder and gives the program path each window is built from; its destructor
 * deletes the data module the window leaves in dmData. placementInIni reads the MainForm section
 * of the ini file back. The tests cover a bare start, placement written on close and restored, a
 * missing data location, an unreadable table file and a program folder that cannot be written.
 */
#include "DataModule.h"
#include "globaloptions.h"
#include "ini/inifile.h"
#include "mainformfixture.h"
#include "scriptedseams.h"
#include "mainwindow/titledpanel.h"
#include "tempfolder.h"
#include "timer/timerusercontrol.h"

#include <QDir>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTest>
#include "controls/projecttreeview.h"
#include "filebytes.h"

namespace {

// A program folder holding nothing but the program, and the seams a window test needs.
// The data module the window makes belongs to the application; it goes with the folder.
struct EmptyProgramFolder : ScriptedSeams {
    // The data module outlives the window in the global dmData; deleting and nulling it here runs
    // before the folder member is destroyed.
    ~EmptyProgramFolder()
    {
        delete dmData;
        dmData = nullptr;
    }

    // The program path lies inside the folder, and the tests expect Data, Backup and the ini file
    // beside it.
    QString programPath() const { return folder.file(QStringLiteral("quorvel")); }
    QString iniFile() const { return folder.file(QStringLiteral("quorvel.ini")); }

    TempFolder folder{QStringLiteral("Program Files/Tallibar")};
};

// File names only, sorted by name, so comparisons don't depend on directory order; a folder that
// doesn't exist gives an empty list.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

struct Placement {
    int top, left, height, width;
};

// -1 is the default for each key, so a value that was never written can't pass as a real 0.
Placement placementInIni(const QString &iniFile)
{
    const IniFile ini(iniFile);
    const QString section = QStringLiteral("MainForm");
    return {ini.readInteger(section, QStringLiteral("Top"), -1), ini.readInteger(section, QStringLiteral("Left"), -1),
            ini.readInteger(section, QStringLiteral("Height"), -1), ini.readInteger(section, QStringLiteral("Width"), -1)};
}

}  // namespace

class TestMainFormStartup : public QObject {
    Q_OBJECT

private slots:
    void startsOnEmptyProgramFolder();
    void closingWritesPlacementIntoIni();
    void missingDataLocationIsWarnedAbout();
    void dataModuleErrorIsShownAndStartupGoesOn();
    void placementRestoredWithoutDrift();
    void programFolderThatCannotBeWrittenIsAClearError();
};

void TestMainFormStartup::startsOnEmptyProgramFolder()
{
    EmptyProgramFolder program;
    TMainForm form(program.programPath());

    // Start-up makes one .dat file per table in a Data folder beside the program, listed here in
    // name order.
    QCOMPARE(filesIn(program.folder.file(QStringLiteral("Data"))),
             QStringList({"account.dat", "client.dat", "project.dat", "timesheet.dat", "vehicle.dat"}));
    QVERIFY(QDir(program.folder.file(QStringLiteral("Backup"))).exists());
    QCOMPARE(form.windowTitle(), QStringLiteral("Tallibar 4.3"));
    QCOMPARE(form.minimumSize(), QSize(640, 480));
    // With no ini file the window takes its built-in default geometry and minimum size.
    QCOMPARE(form.geometry(), QRect(310, 147, 660, 567));
    QCOMPARE(helpContextOf(&form), 5);

    QCOMPARE(form.PageControl->count(), 1);
    QCOMPARE(form.PageControl->tabText(0), QStringLiteral("Timer"));
    QVERIFY(form.FTimerControl);
    QCOMPARE(form.Page(0), form.FTimerControl);
    QCOMPARE(form.FTimerControl->FTableName, QStringLiteral("Timesheet"));
    QCOMPARE(form.CaptionPanel->caption(), QStringLiteral("Timer"));
    QVERIFY(!form.CaptionPanel->isCloseButtonShown());
    QCOMPARE(form.ProjectTree->topLevelItemCount(), 0);

    QVERIFY(program.prompter.shown().isEmpty());
    QVERIFY(program.dialogs.shown().isEmpty());
    // Nothing is written into the program folder but the two folders until the window closes.
    QVERIFY(!QFile::exists(program.iniFile()));
}

void TestMainFormStartup::closingWritesPlacementIntoIni()
{
    EmptyProgramFolder program;
    {
        // Scoped so the window is destroyed before the ini file is read back.
        TMainForm form(program.programPath());
        form.show();
        form.move(120, 90);
        form.resize(700, 520);
        // close() returns true when the close is accepted; the placement is expected in the ini
        // file once the window is gone.
        QVERIFY(form.close());
    }
    const Placement placement = placementInIni(program.iniFile());
    QCOMPARE(placement.left, 120);
    QCOMPARE(placement.top, 90);
    QCOMPARE(placement.width, 700);
    QCOMPARE(placement.height, 520);
    // The global options object is expected to be gone with the window.
    QVERIFY(!GlobalOptions);
}

void TestMainFormStartup::missingDataLocationIsWarnedAbout()
{
    EmptyProgramFolder program;
    const QString missing = program.folder.file(QStringLiteral("Gone/Data"));
    // Data Location is set to a folder that doesn't exist before the window starts.
    IniFile(program.iniFile()).writeString(QStringLiteral("DATA"), QStringLiteral("Data Location"), missing);

    TMainForm form(program.programPath());

    QCOMPARE(program.prompter.shown().size(), 1);
    QCOMPARE(program.prompter.shown().first().kind, Prompter::Kind::Warning);
    // The warning must be GlobalOptions' own message and must name the missing folder with native
    // separators.
    QCOMPARE(program.prompter.texts().first(), GlobalOptions->missingDataLocationWarning());
    QVERIFY(program.prompter.texts().first().contains(QDir::toNativeSeparators(missing)));
    // The program works on the default data folder meanwhile.
    QCOMPARE(filesIn(program.folder.file(QStringLiteral("Data"))).size(), 5);
}

void TestMainFormStartup::dataModuleErrorIsShownAndStartupGoesOn()
{
    EmptyProgramFolder program;
    // A client.dat holding plain text sits where the client table file should be.
    QDir().mkpath(program.folder.file(QStringLiteral("Data")));
    QFile notATable(program.folder.file(QStringLiteral("Data/client.dat")));
    QVERIFY(notATable.open(QIODevice::WriteOnly));
    notATable.write("this is no table file");
    notATable.close();
    QStringList errors;
    // Two crashes are expected, and their messages are collected in errors.
    for (int i = 0; i < 2; ++i)
        program.expectCrash(errors);

    TMainForm form(program.programPath());

    // The data module's error, then the tree's, which finds no client table to read.
    QCOMPARE(program.dialogs.names(), QStringList({"CrashDialog", "CrashDialog"}));
    // The first message names the unreadable file.
    QVERIFY(errors.first().contains(QLatin1String("client.dat")));
    QCOMPARE(form.PageControl->count(), 1);
    QVERIFY(form.FTimerControl);
    // The other tables were made all the same, and the unreadable file was left alone.
    QCOMPARE(filesIn(program.folder.file(QStringLiteral("Data"))).size(), 5);
    QVERIFY(notATable.open(QIODevice::ReadOnly));
    QCOMPARE(notATable.readAll(), QByteArray("this is no table file"));
}

void TestMainFormStartup::placementRestoredWithoutDrift()
{
    MainFormFixture fixture;
    // Places the window, then closes and restarts it three times; any change between the saved and
    // restored values would show as drift across the runs.
    fixture.start().setGeometry(200, 100, 800, 600);
    const QRect placed = fixture.form().geometry();
    for (int run = 0; run < 3; ++run) {
        QVERIFY(fixture.form().close());
        fixture.start();
        QCOMPARE(fixture.form().geometry(), placed);
    }
    // A size below the minimum in the ini file gives way to the minimum.
    IniFile ini(GlobalOptions->FIniFileName);
    ini.writeInteger(QStringLiteral("MainForm"), QStringLiteral("Width"), 300);
    ini.writeInteger(QStringLiteral("MainForm"), QStringLiteral("Height"), 200);
    // Restarting reads the too-small 300 by 200, and the window must keep its 640 by 480 minimum.
    fixture.start();
    QCOMPARE(fixture.form().size(), QSize(640, 480));
}

void TestMainFormStartup::programFolderThatCannotBeWrittenIsAClearError()
{
    EmptyProgramFolder program;
    // A file where the program folder should be: nothing can be made or written in it.
    writeBytes(program.folder.file(QStringLiteral("blocker")), "a file, not a folder");
    const QString programPath = program.folder.file(QStringLiteral("blocker/quorvel"));
    QStringList errors;
    // Three crashes are queued; start-up is expected to report at least one, and closing exactly
    // one more.
    for (int i = 0; i < 3; ++i)
        program.expectCrash(errors);
    {
        TMainForm form(programPath);
        QVERIFY(!errors.isEmpty());
        QVERIFY2(errors.first().contains(QStringLiteral("blocker")), qPrintable(errors.first()));
        QVERIFY(form.FTimerControl);
        // The count at this point lets the test show that closing adds exactly one error.
        const qsizetype atStart = errors.size();
        QVERIFY(form.close());
        QCOMPARE(errors.size(), atStart + 1);
        QVERIFY2(errors.last().startsWith(QStringLiteral("Unable to write to ")), qPrintable(errors.last()));
    }
    // The blocker is still a plain file afterwards, so nothing replaced it with a folder.
    QCOMPARE(QFileInfo(program.folder.file(QStringLiteral("blocker"))).isFile(), true);
}

QTEST_MAIN(TestMainFormStartup)
#include "tst_mainform_startup.moc"
