#include "DataModule.h"
#include "filebytes.h"
#include "globaloptions.h"
#include "mainformfixture.h"
#include "timer/timerusercontrol.h"
#include "scriptedprompter.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QTest>

namespace {

enum class Refused { BackupFolderIsAFile, IncompleteRestoreSet, ListFileIsAFolder, StopNotWritten };

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString backupLocationAdvice()
{
    return QStringLiteral("Name a folder for the backups as \"Backup Location\" in section [DATA] of %1.")
        .arg(native(GlobalOptions->FIniFileName));
}

}  // namespace

Q_DECLARE_METATYPE(Refused)

// What the program turns down by a check of its own is said in a plain error box with the
// way on, never in the crash reporter.
class TestRefusals : public QObject {
    Q_OBJECT

private slots:
    void refusalIsAPlainErrorBox_data();
    void refusalIsAPlainErrorBox();
};

void TestRefusals::refusalIsAPlainErrorBox_data()
{
    QTest::addColumn<Refused>("refused");
    QTest::newRow("backup folder is a file") << Refused::BackupFolderIsAFile;
    QTest::newRow("restore set with a table missing") << Refused::IncompleteRestoreSet;
    QTest::newRow("list file with a folder in its place") << Refused::ListFileIsAFolder;
    QTest::newRow("stop whose row cannot be written") << Refused::StopNotWritten;
}

void TestRefusals::refusalIsAPlainErrorBox()
{
    QFETCH(Refused, refused);
    MainFormFixture fixture;
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "{P1}"}, {"PR_Name", "Site"}, {"PR_CL", "{C1}"},
                                               {"PR_PR", "{P1}"}, {"PR_LevelNo", 1}});
    TMainForm &form = fixture.start();
    QString expected;
    switch (refused) {
    case Refused::BackupFolderIsAFile: {
        const QString file = fixture.programFolder() + QStringLiteral("backup.zip");
        writeBytes(file, "not a folder");
        GlobalOptions->FBackupLocation = file + QLatin1Char('/');
        form.BackupAction->trigger();
        expected = QStringLiteral("The backup folder %1 is a file, not a folder.\n").arg(native(file)) + backupLocationAdvice();
        break;
    }
    case Refused::IncompleteRestoreSet:
        form.BackupAction->trigger();
        QVERIFY(QFile::remove(GlobalOptions->FBackupLocation + QStringLiteral("vehicle.dat")));
        fixture.prompter.queue(Prompter::Answer::Yes);  // to the question whether to restore
        form.RestoreAction->trigger();
        expected = QStringLiteral("The backup in %1 cannot be restored:\nvehicle.dat is missing\nThe data has not "
                                  "changed.\nRestore from a complete backup. ")
                       .arg(native(GlobalOptions->FBackupLocation))
                   + backupLocationAdvice();
        break;
    case Refused::ListFileIsAFolder: {
        const QString list = GlobalOptions->FAppFolder + QStringLiteral("paymenttype.txt");
        QVERIFY(QDir().mkpath(list));
        fixture.dialogs.queue(QStringLiteral("MaintainListForm"), [](QDialog &dialog) {
            dialog.reject();
            return int(QDialog::Rejected);
        });
        form.PaymentTypeAction->trigger();
        expected = QStringLiteral("Cannot open file %1: a folder of that name is in its place. Move or rename that "
                                  "folder.")
                       .arg(native(list));
        break;
    }
    case Refused::StopNotWritten:
        fixture.selectNode(QStringLiteral("Site"));
        form.FTimerControl->StartAction->trigger();
        fixture.clock.advance(25 * 60000);
        dmData->MainDB.detachTable(QStringLiteral("timesheet"));
        form.FTimerControl->StopAction->trigger();
        QVERIFY(form.FTimerControl->HasUnsavedPeriod());
        expected = QStringLiteral("The period could not be saved: Table 'Timesheet' does not exist in %1\nThe period "
                                  "is kept: choose Stop to save it again, or Reset to discard it.")
                       .arg(native(dmData->MainDB.directory()));
        break;
    }
    const QList<ScriptedPrompter::Shown> shown = fixture.prompter.shown();
    QCOMPARE(fixture.prompter.texts().mid(refused == Refused::IncompleteRestoreSet ? 1 : 0), QStringList{expected});
    QCOMPARE(shown.last().kind, Prompter::Kind::Error);
    QVERIFY(!fixture.dialogs.names().contains(QStringLiteral("CrashDialog")));
    QCOMPARE(fixture.leftOvers(), QStringList());
}

QTEST_MAIN(TestRefusals)
#include "tst_refusals.moc"
