/*
 * Tests TGlobalOptions, which takes a program path and derives the ini file name and the program,
 * backup, data and reports folders from it. It reads [DATA] and [TIMER] settings over defaults,
 * saves them back, and keeps window placement in one section per form. Each test writes an ini
 * into a temporary program folder through ProgramFolder and then constructs the options, which
 * already reads the file. After that it compares fields, calls Load or Save again, or checks the
 * file bytes. init pins the default locale to en_AU, so dates in the ini are written and read day
 * first. Cut-off tests swap in a FakeClock through Clock::setCurrent.
 */
#include "core/error.h"
#include "filebytes.h"
#include "globaloptions.h"
#include "seams/clock.h"
#include "tempfolder.h"
#include "fakeclock.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>

using DateTimeValue::encodeDate;
using DateTimeValue::encodeTime;

namespace {

// A program folder (its name has a blank) with the program "quorvel" and its ini file.
class ProgramFolder {
public:
    // The folder's name has a blank so that paths with spaces are covered. Its path ends with '/',
    // as firstStart shows by expecting app + "reports/".
    ProgramFolder() : m_folder("Program Folder") {}
    QString path() const { return m_folder.path(); }
    // The program file is never created; only its path is passed to TGlobalOptions.
    QString program() const { return m_folder.file("quorvel"); }
    QString ini() const { return m_folder.file("quorvel.ini"); }
    void writeIni(const QByteArray &text) const { writeBytes(ini(), text); }

private:
    TempFolder m_folder;
};

}  // namespace

class TestGlobalOptions : public QObject {
    Q_OBJECT

private slots:
    void init();

    void firstStart();
    void iniFileNameFollowsTheProgram_data();
    void iniFileNameFollowsTheProgram();
    void readsTimerSettings_data();
    void readsTimerSettings();
    void loadAgainKeepsFieldsOfMissingKeys();
    void saveWritesAFreshFileInOrder();
    void saveRoundTrip_data();
    void saveRoundTrip();
    void garbageIniGivesDefaultsAndIsKept();
    void backupLocation_data();
    void backupLocation();
    void existingDataLocationIsUsed();
    void missingDataLocationFallsBackToTheDataFolder();
    void missingDataLocationIsReportedAndKept();
    void cutoffDateTime_data();
    void cutoffDateTime();
    void unwritableProgramFolder();
    void placementKeepsWhatTheIniLacks_data();
    void placementKeepsWhatTheIniLacks();
    void placementRoundTripDoesNotDrift();
};

// Qt Test calls init before every test function. This undoes the locale that saveRoundTrip sets
// for each of its rows and keeps the dd/mm/yyyy cut-off strings readable.
void TestGlobalOptions::init()
{
    QLocale::setDefault(QLocale("en_AU"));
}

// With no ini present, every field takes its default. The default cut-off 0.75 is a fraction of a
// day; cutoffDateTime shows it gives 18:00.
void TestGlobalOptions::firstStart()
{
    ProgramFolder folder;
    const TGlobalOptions options(folder.program());

    const QString app = folder.path();
    QCOMPARE(options.FIniFileName, folder.ini());
    QCOMPARE(options.FAppFolder, app);
    QCOMPARE(options.FReportsFolder, app + "reports/");
    QCOMPARE(options.FBackupLocation, app + "Backup/");
    QCOMPARE(options.FDataLocation, app + "Data/");
    QCOMPARE(options.GetDataFolder(), app + "Data/");
    QCOMPARE(options.FRefreshRate, 5);
    QCOMPARE(options.FConfirmExit, false);
    QCOMPARE(options.FRounding, 0);
    QCOMPARE(options.FCutoffTime, 0.75);
    QCOMPARE(options.FAutoStopOnExit, true);
    QCOMPARE(options.FAutoStop, true);
    QCOMPARE(options.FAutoBackup, false);
    QVERIFY(options.missingDataLocation().isEmpty());
    QVERIFY(options.missingDataLocationWarning().isEmpty());
    // The two default folders and nothing else: no ini file, no reports folder.
    QCOMPARE(entriesOf(app), QStringList({"Backup", "Data"}));
}

// The ini name is the program name with only its last extension replaced by ".ini", or with ".ini"
// added when there is none, so "time.tracker.bin" gives "time.tracker.ini".
void TestGlobalOptions::iniFileNameFollowsTheProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("ini");

    QTest::newRow("no extension") << "quorvel" << "quorvel.ini";
    QTest::newRow("extension replaced") << "quorvel.exe" << "quorvel.ini";
    QTest::newRow("last extension only") << "time.tracker.bin" << "time.tracker.ini";
}

void TestGlobalOptions::iniFileNameFollowsTheProgram()
{
    QFETCH(QString, program);
    QFETCH(QString, ini);
    TempFolder folder;

    QCOMPARE(TGlobalOptions(folder.file(program)).FIniFileName, folder.file(ini));
}

void TestGlobalOptions::readsTimerSettings_data()
{
    QTest::addColumn<QByteArray>("timer");
    QTest::addColumn<int>("refreshRate");
    QTest::addColumn<bool>("confirmExit");
    QTest::addColumn<int>("rounding");
    QTest::addColumn<double>("cutoffTime");
    QTest::addColumn<bool>("autoStopOnExit");
    QTest::addColumn<bool>("autoStop");
    QTest::addColumn<bool>("autoBackup");

    // 0.75 is the default cut-off of 6 PM, used in rows whose cut-off is missing or unreadable.
    const TDateTime six = 0.75;
    // Each row gives the [TIMER] lines and then the expected fields. "0x0A" is read as hexadecimal
    // 10. Letters and a value too large for the field give the default 5. 0 and -15 are kept, so
    // there is no range check. Any non-zero Confirm Exit counts as true. A time without a date is
    // accepted. A date with month 31 gives the default. Key names match in any case.
    QTest::newRow("every key") << QByteArray("Refresh Rate=10\nCutoff Time=30/12/1899 5:45:00 PM\nConfirm Exit=1\n"
                                             "Rounding=15\nAuto Stop On Exit=0\nAuto Stop=0\nAuto Backup=1")
                               << 10 << true << 15 << encodeTime(17, 45) << false << false << true;
    // Each key is read on its own, so turning off Auto Stop On Exit leaves Auto Stop at its
    // default.
    QTest::newRow("auto stop on exit off, auto stop missing")
        << QByteArray("Auto Stop On Exit=0") << 5 << false << 0 << six << false << true << false;
    QTest::newRow("hexadecimal rate") << QByteArray("Refresh Rate=0x0A") << 10 << false << 0 << six << true << true << false;
    QTest::newRow("rate of letters") << QByteArray("Refresh Rate=ten") << 5 << false << 0 << six << true << true << false;
    QTest::newRow("rate out of range") << QByteArray("Refresh Rate=99999999999") << 5 << false << 0 << six << true << true
                                       << false;
    QTest::newRow("no limits") << QByteArray("Refresh Rate=0\nRounding=-15") << 0 << false << -15 << six << true << true
                               << false;
    QTest::newRow("confirm exit 2") << QByteArray("Confirm Exit=2") << 5 << true << 0 << six << true << true << false;
    QTest::newRow("cut-off time alone") << QByteArray("Cutoff Time=17:30:00") << 5 << false << 0 << encodeTime(17, 30)
                                        << true << true << false;
    QTest::newRow("unreadable cut-off") << QByteArray("Cutoff Time=31/31/2026 5:30 PM") << 5 << false << 0 << six
                                        << true << true << false;
    QTest::newRow("names in other case") << QByteArray("rEFRESH rATE=7\nauto backup=1") << 7 << false << 0 << six
                                         << true << true << true;
}

void TestGlobalOptions::readsTimerSettings()
{
    QFETCH(QByteArray, timer);
    ProgramFolder folder;
    // The section is written as "[Timer]" here and as "[TIMER]" elsewhere, so section names match
    // without regard to case.
    folder.writeIni("[Timer]\n" + timer + "\n");

    const TGlobalOptions options(folder.program());
    QTEST(int(options.FRefreshRate), "refreshRate");
    QTEST(options.FConfirmExit, "confirmExit");
    QTEST(int(options.FRounding), "rounding");
    QTEST(options.FCutoffTime, "cutoffTime");
    QTEST(options.FAutoStopOnExit, "autoStopOnExit");
    QTEST(options.FAutoStop, "autoStop");
    QTEST(options.FAutoBackup, "autoBackup");
}

// Load on an existing object changes only the fields whose keys are in the file. The values set in
// code for Refresh Rate and Auto Backup outlive the reload.
void TestGlobalOptions::loadAgainKeepsFieldsOfMissingKeys()
{
    ProgramFolder folder;
    TGlobalOptions options(folder.program());
    options.FRefreshRate = 9;
    options.FAutoBackup = true;
    folder.writeIni("[TIMER]\nConfirm Exit=1\n");

    options.Load();

    QCOMPARE(options.FRefreshRate, 9);
    QCOMPARE(options.FAutoBackup, true);
    QCOMPARE(options.FConfirmExit, true);
}

// The ini is read, then deleted, and Save must write the whole file afresh. It writes [DATA]
// before [TIMER], keys in fixed order, booleans as 1 or 0, and the cut-off as an en_AU date and
// time on 30/12/1899. Confirm Exit=2 comes back as 1.
void TestGlobalOptions::saveWritesAFreshFileInOrder()
{
    ProgramFolder folder;
    folder.writeIni("[TIMER]\nConfirm Exit=2\n");
    TGlobalOptions options(folder.program());
    QFile::remove(folder.ini());

    options.Save();

    const QByteArray app = folder.path().toUtf8();
    QCOMPARE(readBytes(folder.ini()), "[DATA]\n"
                                      "Backup Location=" + app + "Backup/\n"
                                      "Data Location=" + app + "Data/\n"
                                      "\n"
                                      "[TIMER]\n"
                                      "Refresh Rate=5\n"
                                      "Cutoff Time=30/12/1899 6:00:00 PM\n"
                                      "Confirm Exit=1\n"
                                      "Rounding=0\n"
                                      "Auto Stop On Exit=1\n"
                                      "Auto Stop=1\n"
                                      "Auto Backup=0\n");
}

// Each locale formats dates and times differently. The saved cut-off must read back exactly in
// every one of them.
void TestGlobalOptions::saveRoundTrip_data()
{
    QTest::addColumn<QString>("locale");

    QTest::newRow("en_AU") << "en_AU";
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_DE") << "de_DE";
    // A no-break space inside the afternoon marker ("p. m."), a comma before the time zone.
    QTest::newRow("es_US") << "es_US";
    QTest::newRow("sq_AL") << "sq_AL";
    QTest::newRow("C") << "C";
}

// Every field is changed from its default and saved, and then a second TGlobalOptions reads the
// file. The data location is a real folder because a missing one would fall back to Data/. The
// cut-off has seconds, so a format that drops them would fail.
void TestGlobalOptions::saveRoundTrip()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    ProgramFolder folder;
    TempFolder data;
    TGlobalOptions options(folder.program());
    options.FBackupLocation = folder.path() + "Elsewhere/";
    options.FDataLocation = data.path();
    options.FRefreshRate = 12;
    options.FConfirmExit = true;
    options.FRounding = 30;
    options.FCutoffTime = encodeTime(17, 45, 30);
    options.FAutoStopOnExit = false;
    options.FAutoStop = false;
    options.FAutoBackup = true;

    options.Save();
    const TGlobalOptions reread(folder.program());

    QCOMPARE(reread.FBackupLocation, options.FBackupLocation);
    QCOMPARE(reread.FDataLocation, data.path());
    QCOMPARE(reread.FRefreshRate, 12);
    QCOMPARE(reread.FConfirmExit, true);
    QCOMPARE(reread.FRounding, 30);
    QCOMPARE(reread.FCutoffTime, encodeTime(17, 45, 30));
    QCOMPARE(reread.FAutoStopOnExit, false);
    QCOMPARE(reread.FAutoStop, false);
    QCOMPARE(reread.FAutoBackup, true);
}

void TestGlobalOptions::garbageIniGivesDefaultsAndIsKept()
{
    ProgramFolder folder;
    // The kept tail holds a second [TIMER] section, a NUL byte, invalid UTF-8 and an unknown
    // [MainForm] section. QByteArrayLiteral keeps the embedded NUL.
    const QByteArray kept = QByteArrayLiteral("[TIMER]\nRefresh Rate=1\n\0\xff\xfe binary\n[MainForm]\nTop=10\n");
    // Before the tail come a line outside any section, a header without its ']', an unreadable
    // rate, "maybe" as a boolean and a NUL as the cut-off. All of these give defaults, and Refresh
    // Rate=1 in the later [TIMER] block is not used either.
    folder.writeIni(QByteArrayLiteral("outside any section\n[DATA\n[TIMER]\nRefresh Rate=\xff\nAuto Stop=maybe\n"
                                      "Cutoff Time=\0\n")
                    + kept);

    TGlobalOptions options(folder.program());
    QCOMPARE(options.FRefreshRate, 5);
    QCOMPARE(options.FAutoStop, true);
    QCOMPARE(options.FCutoffTime, 0.75);
    QCOMPARE(options.FDataLocation, folder.path() + "Data/");

    options.Save();
    // Save rewrites its own keys but leaves the kept tail in the file byte for byte.
    QVERIFY(readBytes(folder.ini()).contains(kept));
}

void TestGlobalOptions::backupLocation_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("used");

    // The rows give the configured name under the program folder and the folder used. A missing
    // trailing '/' is added, an existing one is kept, and an empty value means the default Backup/
    // folder.
    QTest::newRow("trailing delimiter added") << "Elsewhere" << "Elsewhere/";
    QTest::newRow("trailing delimiter kept") << "Elsewhere/" << "Elsewhere/";
    QTest::newRow("empty means not set") << "" << "Backup/";
}

void TestGlobalOptions::backupLocation()
{
    QFETCH(QString, configured);
    QFETCH(QString, used);
    ProgramFolder folder;
    const QString app = folder.path();
    folder.writeIni("[DATA]\nBackup Location=" + (configured.isEmpty() ? "" : app + configured).toUtf8() + "\n");

    QCOMPARE(TGlobalOptions(folder.program()).FBackupLocation, app + used);
}

void TestGlobalOptions::existingDataLocationIsUsed()
{
    ProgramFolder folder;
    // The data folder's name has a blank. The ini gives it without the trailing '/', and the
    // options report it with one.
    TempFolder data("My Data");
    const QString configured = data.path().chopped(1);  // without its trailing delimiter
    folder.writeIni("[DATA]\nData Location=" + configured.toUtf8() + "\n");

    TGlobalOptions options(folder.program());
    QCOMPARE(options.FDataLocation, data.path());
    QCOMPARE(options.GetDataFolder(), data.path());
    QVERIFY(options.missingDataLocation().isEmpty());

    options.Save();
    // Save writes back the '/'-ended form, not the text that was read.
    QVERIFY(readBytes(folder.ini()).contains("Data Location=" + data.path().toUtf8() + "\n"));
}

// The fallback is the "Data" folder that Load makes: on a file system that tells case apart,
// "data" would be a second, empty folder.
void TestGlobalOptions::missingDataLocationFallsBackToTheDataFolder()
{
    // The configured folder does not exist, so both GetDataFolder and FDataLocation fall back to
    // Data/.
    ProgramFolder folder;
    const QByteArray ini = "[DATA]\nData Location=" + folder.path().toUtf8() + "Moved Away\n";
    folder.writeIni(ini);

    const TGlobalOptions options(folder.program());

    QCOMPARE(options.GetDataFolder(), folder.path() + "Data/");
    QCOMPARE(options.FDataLocation, folder.path() + "Data/");
    // No "Moved Away" folder is made, and the ini keeps its exact bytes, because construction does
    // not rewrite it.
    QCOMPARE(entriesOf(folder.path()), QStringList({"Backup", "Data", "quorvel.ini"}));
    QCOMPARE(readBytes(folder.ini()), ini);
}

// Starting silently on the empty default tables would let the next backup overwrite good
// copies, so the missing folder is told and, while it is missing, stays in the ini file.
void TestGlobalOptions::missingDataLocationIsReportedAndKept()
{
    // The warning quotes both the configured path and the fallback Data/ path. Save keeps the
    // configured location while it is missing.
    ProgramFolder folder;
    const QString configured = folder.path() + "Moved Away";
    folder.writeIni("[DATA]\nData Location=" + configured.toUtf8() + "\n");

    TGlobalOptions options(folder.program());
    QCOMPARE(options.missingDataLocation(), configured);
    const QString warning = options.missingDataLocationWarning();
    QVERIFY2(warning.contains('"' + configured + '"'), qPrintable(warning));
    QVERIFY2(warning.contains('"' + folder.path() + "Data/\""), qPrintable(warning));

    options.Save();
    QVERIFY(readBytes(folder.ini()).contains("Data Location=" + configured.toUtf8() + "\n"));

    // Once the folder exists, Load switches to it with '/' appended and clears both the missing
    // location and its warning.
    QVERIFY(QDir().mkpath(configured));
    options.Load();
    QCOMPARE(options.GetDataFolder(), configured + '/');
    QVERIFY(options.missingDataLocation().isEmpty());
    QVERIFY(options.missingDataLocationWarning().isEmpty());
}

void TestGlobalOptions::cutoffDateTime_data()
{
    QTest::addColumn<QByteArray>("cutoff");
    QTest::addColumn<double>("expected");

    // The fixed clock reads 2 March 2026 at 9:15:42. Only its date is used, and the cut-off
    // supplies the time. For example, "2/3/2020 6:15:00 PM" gives 2 March 2026 at 18:15, and
    // "30/12/1899" gives that day at midnight.
    const TDateTime today = encodeDate(2026, 3, 2);
    QTest::newRow("default") << QByteArray() << today + encodeTime(18, 0);
    QTest::newRow("time alone") << QByteArray("17:30:00") << today + encodeTime(17, 30);
    QTest::newRow("only its time counts") << QByteArray("2/3/2020 6:15:00 PM") << today + encodeTime(18, 15);
    QTest::newRow("midnight") << QByteArray("30/12/1899") << today;
}

void TestGlobalOptions::cutoffDateTime()
{
    QFETCH(QByteArray, cutoff);
    ProgramFolder folder;
    // The default row writes no ini at all, so the 18:00 default is used.
    if (!cutoff.isEmpty())
        folder.writeIni("[TIMER]\nCutoff Time=" + cutoff + "\n");
    FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 15, 42)));
    Clock::setCurrent(&clock);

    QTEST(TGlobalOptions(folder.program()).GetCutoffDateTime(), "expected");
}

// A program folder where nothing can be made: as a file stands in the way, even for root.
void TestGlobalOptions::unwritableProgramFolder()
{
    // A file called "blocker" stands where the program folder should be, so no folder and no ini
    // can be made under it. Construction must still succeed with defaults and leave the file as it
    // is.
    TempFolder folder;
    writeBytes(folder.file("blocker"), "not a folder");
    const QString program = folder.file("blocker") + "/quorvel";

    TGlobalOptions options(program);
    QCOMPARE(options.FAppFolder, folder.file("blocker/"));
    QCOMPARE(options.FRefreshRate, 5);
    QVERIFY(QFileInfo(folder.file("blocker")).isFile());

    const QString message = "Unable to write to " + folder.file("blocker/quorvel.ini");
    QWidget window;
    window.setObjectName("MainForm");
    // LoadFormPlacement runs outside any try block, so reading placement with no ini file present
    // must not throw.
    options.LoadFormPlacement(&window);
    try {
        // Save and SaveFormPlacement must each throw a FileError that names the ini file. Silently
        // doing nothing fails the test.
        options.Save();
        QFAIL("Save wrote nothing and raised no error");
    } catch (const FileError &error) {
        QCOMPARE(error.message(), message);
    }
    try {
        options.SaveFormPlacement(&window);
        QFAIL("SaveFormPlacement wrote nothing and raised no error");
    } catch (const FileError &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestGlobalOptions::placementKeepsWhatTheIniLacks_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QRect>("placement");

    // Each row gives the ini text and the expected placement, starting from 310,147 at 660x567. A
    // section for another form changes nothing. "[editproject]" matches "EditProject" and sets
    // only the width. "abc", an empty value and a too-large width are ignored, while "0x20" gives
    // Left 32.
    QTest::newRow("no section") << QByteArray("[EditClient]\nWidth=500\n") << QRect(310, 147, 660, 567);
    QTest::newRow("width alone") << QByteArray("[editproject]\nWidth=500\n") << QRect(310, 147, 500, 567);
    QTest::newRow("unreadable values") << QByteArray("[EditProject]\nTop=abc\nLeft=0x20\nHeight=\nWidth=99999999999\n")
                                       << QRect(32, 147, 660, 567);
}

void TestGlobalOptions::placementKeepsWhatTheIniLacks()
{
    QFETCH(QByteArray, ini);
    ProgramFolder folder;
    folder.writeIni(ini);
    QWidget window;
    window.setObjectName("EditProject");
    // This geometry is what each key the ini lacks must leave in place.
    window.setGeometry(310, 147, 660, 567);

    TGlobalOptions(folder.program()).LoadFormPlacement(&window);

    QTEST(QRect(window.pos(), window.size()), "placement");
}

// The window is shown so the window system applies its placement before it is saved.
void TestGlobalOptions::placementRoundTripDoesNotDrift()
{
    ProgramFolder folder;
    const TGlobalOptions options(folder.program());
    QWidget window;
    window.setObjectName("MainForm");
    window.move(120, 80);
    window.resize(700, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    options.SaveFormPlacement(&window);
    const QByteArray saved = readBytes(folder.ini());
    // The ini did not exist before, so the file holds only the form section, with keys in the
    // order Top, Left, Height, Width.
    QCOMPARE(saved, QByteArray("[MainForm]\nTop=80\nLeft=120\nHeight=500\nWidth=700\n"));

    // Each round loads into a new window, shows it and saves again. Position, size and file bytes
    // must all stay equal, so any offset between what is read and what is written would grow by
    // one step each round.
    for (int round = 0; round < 3; ++round) {
        QWidget reopened;
        reopened.setObjectName("MainForm");
        options.LoadFormPlacement(&reopened);
        reopened.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reopened));
        QCOMPARE(reopened.pos(), window.pos());
        QCOMPARE(reopened.size(), window.size());
        options.SaveFormPlacement(&reopened);
        QCOMPARE(readBytes(folder.ini()), saved);
    }
}

// QTEST_MAIN builds the application object that the QWidget tests need and then runs every private
// slot.
QTEST_MAIN(TestGlobalOptions)
#include "tst_globaloptions.moc"
