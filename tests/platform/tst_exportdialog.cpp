/*
 * Tests the export flow that DataSetExport::execute drives: each test queues a scripted handler
 * for the modal ExportDialog, sometimes a path for the file chooser, then exports sample rows and
 * checks the opened URL, written bytes, prompter texts and leftover files. initTestCase runs once:
 * it points TMPDIR at a private folder and installs a fixed clock, so temporary and viewed files
 * land where tempFiles looks. init installs fresh scripted prompter, modal runner, file chooser
 * and opener before each test. cleanup then fails the test if a dialog appeared without a queued
 * handler or a handler went unused, and deletes every leftover file.
 */
#include "core/error.h"
#include "export/datasetexport.h"
#include "export/exportdialog.h"
#include "export/viewedexports.h"
#include "exportsample.h"
#include "filebytes.h"
#include "seams/clock.h"
#include "seams/filechooser.h"
#include "seams/modalrunner.h"
#include "seams/opener.h"
#include "seams/prompter.h"
#include "tempfolder.h"
#include "fakeclock.h"
#include "recordingopener.h"
#include "scriptedchoosers.h"
#include "scriptedmodalrunner.h"
#include "scriptedprompter.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <unistd.h>

// Lets ExportFormat be a QTest data column read back with QFETCH.
Q_DECLARE_METATYPE(ExportFormat)

namespace {

// Picks format and the target in the export dialog, then clicks Export.
ScriptedModalRunner::Handler choose(ExportFormat format, bool toFile)
{
    // Stands in for the dialog's modal loop. A dialog of another type is left untouched and
    // reported as Rejected.
    return [format, toFile](QDialog &shown) {
        auto *dialog = qobject_cast<ExportDialog *>(&shown);
        if (!dialog)
            return int(QDialog::Rejected);
        // The format is set before the target is clicked because some formats change which target
        // buttons are enabled; for Clipboard both are disabled.
        dialog->setFormat(format);
        (toFile ? dialog->fileButton : dialog->viewButton)->click();
        dialog->exportButton->click();
        // The returned code is Rejected even after Export is clicked, yet the tests that use this
        // handler expect execute to succeed, so the outcome comes from the clicks.
        return int(QDialog::Rejected);
    };
}

// Clicks Cancel in the export's progress window.
void cancelProgress()
{
    // The progress window is found by its object name among the top-level widgets, and its first
    // QPushButton child is clicked as Cancel. When no progress window is open, nothing happens.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *progress = qobject_cast<QProgressDialog *>(widget);
            progress && progress->objectName() == u"ExportProgress")
            progress->findChild<QPushButton *>()->click();
}

// Row i holds "Client i" and i/1440 days, which is i minutes. For example, row 1 is written as
// 0:01 in the CSV that savesToTheChosenFile expects.
SampleRows manyRows(qint64 count)
{
    return SampleRows({{QStringLiteral("Name"), ExportKind::Text}, {QStringLiteral("Hours"), ExportKind::Duration}},
                      count, [](qint64 i) {
                          return QList<Variant>{QStringLiteral("Client %1").arg(i), Variant::dateTime(i / 1440.0)};
                      });
}

}  // namespace

class TestExportDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogOffersEveryFormat();
    void viewOpensATemporaryFile_data();
    void viewOpensATemporaryFile();
    void savesToTheChosenFile();
    void cancelledDialogsExportNothing();
    void unwritableFolderIsReported_data();
    void unwritableFolderIsReported();
    void stoppedExportLeavesNoFile_data();
    void stoppedExportLeavesNoFile();
    void copiesToTheClipboard();
    void viewedFilesGoWhenTheirProgramEnds();

private:
    // The files left in the temporary folder and in the folder of viewed exports, but for
    // the lock files there.
    QStringList tempFiles() const
    {
        QStringList files;
        // Folder and name are joined without a separator, so both folders are taken to end with a
        // slash. Hidden files are listed too, so dot-named partial files would be counted as
        // leftovers.
        for (const QString &folder : {m_temp, ViewedExports::folder()})
            for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                if (!name.endsWith(QLatin1String(".lock")))
                    files << folder + name;
        return files;
    }

    // Owns the directory every test file lives in. It is created once in initTestCase and lives as
    // long as the test object.
    std::unique_ptr<TempFolder> m_folder;
    QString m_temp;  // where temporary files go while the tests run
    // Installed as the current clock, so any time an export reads is fixed from run to run.
    FakeClock m_clock{QDateTime(QDate(2026, 3, 2), QTime(9, 30))};
    // These four fakes are recreated by init for every test, so scripts queued in one test never
    // reach the next.
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<ScriptedModalRunner> m_dialogs;
    std::unique_ptr<ScriptedFileChooser> m_chooser;
    std::unique_ptr<RecordingOpener> m_opener;
};

void TestExportDialog::initTestCase()
{
    m_folder = std::make_unique<TempFolder>();
    m_temp = m_folder->folder(QStringLiteral("temp"));
    // Per the check in viewOpensATemporaryFile, the viewed-exports folder then also lies under
    // m_temp.
    qputenv("TMPDIR", QFile::encodeName(m_temp));
    // The seam keeps a pointer to a member, which stays valid for the whole run because the test
    // object outlives every test.
    Clock::setCurrent(&m_clock);
}

void TestExportDialog::init()
{
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_dialogs = std::make_unique<ScriptedModalRunner>();
    m_chooser = std::make_unique<ScriptedFileChooser>();
    m_opener = std::make_unique<RecordingOpener>();
    // The seams get raw pointers while the unique_ptrs keep ownership. cleanup resets them only
    // after the checks have read their records.
    Prompter::setCurrent(m_prompter.get());
    ModalRunner::setCurrent(m_dialogs.get());
    FileChooser::setCurrent(m_chooser.get());
    Opener::setCurrent(m_opener.get());
}

void TestExportDialog::cleanup()
{
    QCOMPARE(m_dialogs->unexpected(), QStringList());
    QCOMPARE(m_dialogs->pendingHandlers(), 0);
    m_prompter.reset();
    m_dialogs.reset();
    m_chooser.reset();
    m_opener.reset();
    // Files are removed even when the test failed, so leftovers do not spoil the tempFiles
    // comparisons of later tests.
    for (const QString &path : tempFiles())
        QFile::remove(path);
}

void TestExportDialog::dialogOffersEveryFormat()
{
    ExportDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Exporting Data..."));
    QStringList names;
    for (int row = 0; row < dialog.formatList->count(); ++row)
        names.append(dialog.formatList->item(row)->text());
    // The order is checked as well as the names.
    QCOMPARE(names, (QStringList{"HTML", "Excel", "Word", "Text", "CSV", "Tab-delimited text", "RTF", "DIF", "SYLK",
                                 "Clipboard"}));
    // By default Excel is selected and the target is View only.
    QCOMPARE(dialog.format(), ExportFormat::Excel);
    QVERIFY(dialog.viewButton->isChecked());
    QCOMPARE(dialog.fileButton->text(), QStringLiteral("Export to File"));
    QCOMPARE(dialog.viewButton->text(), QStringLiteral("&View only"));
    QCOMPARE(dialog.exportButton->text(), QStringLiteral("&Export"));
    QCOMPARE(dialog.cancelButton->text(), QStringLiteral("&Cancel"));
    QVERIFY(dialog.exportButton->isDefault());
    const QLabel *label = dialog.findChild<QLabel *>();
    QCOMPARE(label->text(), QStringLiteral("E&xport Formats:"));
    QCOMPARE(label->buddy(), dialog.formatList);

    // Every control the keyboard reaches has a name for screen readers.
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        // Only widgets that accept Tab focus are checked; labels and other unfocusable widgets are
        // skipped.
        if (!(widget->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        // The failure message carries the class name of the widget that lacks an accessible name.
        QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(), widget->metaObject()->className());
    }

    // The clipboard is neither viewed nor saved.
    dialog.setFormat(ExportFormat::Clipboard);
    // Clipboard disables both targets; switching to SYLK must enable the file target again.
    QVERIFY(!dialog.fileButton->isEnabled());
    QVERIFY(!dialog.viewButton->isEnabled());
    dialog.setFormat(ExportFormat::Sylk);
    QVERIFY(dialog.fileButton->isEnabled());
}

void TestExportDialog::viewOpensATemporaryFile_data()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("start");

    // start is the prefix the viewed file must begin with, and suffix is its extension.
    QTest::newRow("HTML") << ExportFormat::Html << "html" << QByteArray("<!DOCTYPE html>");
    QTest::newRow("Excel") << ExportFormat::Excel << "xlsx" << QByteArray("PK\x03\x04");
    QTest::newRow("Word") << ExportFormat::Word << "doc" << QByteArray("{\\rtf1");
    QTest::newRow("text") << ExportFormat::Text << "txt" << QByteArray("\xEF\xBB\xBFName");
    QTest::newRow("CSV") << ExportFormat::Csv << "csv" << QByteArray("\xEF\xBB\xBFName,Hours\r\nClient 0,0:00");
    QTest::newRow("tab-delimited") << ExportFormat::Tab << "txt" << QByteArray("\xEF\xBB\xBFName\tHours\r\n");
    QTest::newRow("RTF") << ExportFormat::Rtf << "rtf" << QByteArray("{\\rtf1");
    QTest::newRow("DIF") << ExportFormat::Dif << "dif" << QByteArray("TABLE\r\n");
    QTest::newRow("SYLK") << ExportFormat::Sylk << "slk" << QByteArray("ID;");
}

void TestExportDialog::viewOpensATemporaryFile()
{
    QFETCH(ExportFormat, format);
    QFETCH(QString, suffix);
    QFETCH(QByteArray, start);

    // View only is chosen, so no path is queued for the file chooser.
    m_dialogs->queue(QStringLiteral("ExportDialog"), choose(format, false));
    SampleRows rows = manyRows(3);
    QVERIFY(DataSetExport().execute(rows));

    QCOMPARE(m_opener->opened().size(), 1);
    const QString path = m_opener->opened().first().toLocalFile();
    // In the program's own folder, where it is found again to be removed.
    QCOMPARE(QFileInfo(path).absolutePath() + u'/', ViewedExports::folder());
    QVERIFY(ViewedExports::folder().startsWith(m_temp));
    QVERIFY(QFileInfo(path).fileName().startsWith(QLatin1String("view-")));
    QCOMPARE(QFileInfo(path).suffix(), suffix);
    QVERIFY(readBytes(path).startsWith(start));
    // The viewed file must be the only file in either folder.
    QCOMPARE(tempFiles(), QStringList{path});  // nothing else left behind
    QCOMPARE(m_prompter->texts(), QStringList());
}

void TestExportDialog::savesToTheChosenFile()
{
    // The chosen name has no extension: the export must add ".csv" and must write nothing under
    // the bare name.
    const QString chosen = m_folder->file(QStringLiteral("clients"));
    m_dialogs->queue(QStringLiteral("ExportDialog"), choose(ExportFormat::Csv, true));
    m_chooser->queue(chosen);
    SampleRows rows = manyRows(2);
    DataSetExport exporter;
    exporter.setDateFormat(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(exporter.execute(rows));

    QCOMPARE(m_chooser->captions(), QStringList{QStringLiteral("Save Data to File")});
    // Row 0 holds 0 minutes and row 1 holds one minute, written as 0:00 and 0:01, each row ending
    // in CRLF.
    QCOMPARE(readBytes(chosen + QStringLiteral(".csv")), QByteArray("\xEF\xBB\xBFName,Hours\r\nClient 0,0:00\r\nClient 1,0:01\r\n"));
    QVERIFY(!QFile::exists(chosen));
    QVERIFY(m_opener->opened().isEmpty());
    QCOMPARE(tempFiles(), QStringList());
}

void TestExportDialog::cancelledDialogsExportNothing()
{
    // A snapshot taken before two cancelled exports, compared at the end.
    const QStringList filesBefore = QDir(m_folder->path()).entryList(QDir::Files);
    SampleRows rows = manyRows(2);
    // Cancel in the export dialog means the file chooser is never asked.
    m_dialogs->queue(QStringLiteral("ExportDialog"), [](QDialog &dialog) {
        static_cast<ExportDialog &>(dialog).cancelButton->click();
        return 0;
    });
    QVERIFY(!DataSetExport().execute(rows));
    QCOMPARE(m_chooser->captions(), QStringList());

    m_dialogs->queue(QStringLiteral("ExportDialog"), choose(ExportFormat::Html, true));
    QVERIFY(!DataSetExport().execute(rows));  // the file dialog cancelled: no path queued
    // The chooser was asked once, by the second export only.
    QCOMPARE(m_chooser->captions().size(), 1);
    QVERIFY(m_opener->opened().isEmpty());
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), filesBefore);
    QCOMPARE(tempFiles(), QStringList());
}

void TestExportDialog::unwritableFolderIsReported_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("needsPermissions");

    // A plain file is used as the folder, so creating a file inside it must fail.
    const QString notAFolder = m_folder->file(QStringLiteral("plain file"));
    writeBytes(notAFolder, "x");
    QTest::newRow("missing folder") << m_folder->path() + QStringLiteral("missing") << false;
    QTest::newRow("a file, not a folder") << notAFolder << false;
    QTest::newRow("read-only folder") << m_folder->folder(QStringLiteral("read-only")) << true;
}

void TestExportDialog::unwritableFolderIsReported()
{
    QFETCH(QString, folder);
    QFETCH(bool, needsPermissions);
    // root ignores permission bits, so the read-only case is skipped for root. Otherwise the owner
    // keeps read and execute rights but loses write.
    if (needsPermissions) {
        if (geteuid() == 0)
            QSKIP("permissions do not hold for root");
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    const QString path = QDir(folder).filePath(QStringLiteral("list.xlsx"));
    m_dialogs->queue(QStringLiteral("ExportDialog"), choose(ExportFormat::Excel, true));
    m_chooser->queue(path);
    SampleRows rows = manyRows(2);
    try {
        // The export must throw FileError; returning normally fails the test.
        DataSetExport().execute(rows);
        QFAIL("the export was made");
    } catch (const FileError &error) {
        // Only the start of the message, which holds the path in native separators, is compared;
        // the system's reason that follows may vary.
        QVERIFY2(error.message().startsWith(QStringLiteral("Cannot create file %1: ").arg(QDir::toNativeSeparators(path))),
                 qPrintable(error.message()));
    }
    QVERIFY(!QFile::exists(path));
    QCOMPARE(tempFiles(), QStringList());
}

void TestExportDialog::stoppedExportLeavesNoFile_data()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<bool>("toFile");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("error");

    // %1 is filled with the display name of the format.
    const QString noViewer =
        QStringLiteral("No program could be started to show the exported %1 file. Save it with \"Export to File\" instead.");
    // For CSV and Excel there are five rows each: cancelled and bad value for both targets, plus a
    // missing viewer for view only. One more row covers Excel with too many rows, giving eleven in
    // all.
    for (ExportFormat format : {ExportFormat::Csv, ExportFormat::Excel}) {
        const QString name = ExportFormats::info(format).name;
        for (bool toFile : {true, false}) {
            const char *target = toFile ? "file" : "view";
            // An empty error means the export must return false without throwing.
            QTest::addRow("%s %s cancelled", qPrintable(name), target) << format << toFile << "cancel" << QString();
            QTest::addRow("%s %s with a value that fails", qPrintable(name), target)
                << format << toFile << "bad value"
                << "Could not convert variant of type (String) into type (Date)";
        }
        QTest::addRow("%s viewer missing", qPrintable(name)) << format << false << "no viewer" << noViewer.arg(name);
    }
    QTest::newRow("Excel too many rows") << ExportFormat::Excel << true << "too many rows"
                                         << "The list has more rows than one Excel sheet holds: at most 1,048,575 "
                                            "rows below the column headers. Narrow the search, or export in "
                                            "another format.";
}

void TestExportDialog::stoppedExportLeavesNoFile()
{
    QFETCH(ExportFormat, format);
    QFETCH(bool, toFile);
    QFETCH(QString, stop);
    QFETCH(QString, error);

    // The chooser returns this same path, and it already holds an earlier file that must survive
    // every kind of stop.
    const QString path = m_folder->file(QStringLiteral("list.") + ExportFormats::info(format).suffix());
    // A file saved earlier under the chosen name stays as it was.
    const QByteArray earlier = "an earlier export";
    writeBytes(path, earlier);
    m_dialogs->queue(QStringLiteral("ExportDialog"), choose(format, toFile));
    if (toFile)
        m_chooser->queue(path);
    // 2000 rows, so a cancel at row 700 leaves rows unread.
    SampleRows rows = manyRows(2000);
    qint64 rowsRead = 0;
    // Counts each row read. In the cancel case, it clicks Cancel in the progress window just
    // before row 700.
    rows.beforeRow = [&](qint64 index) {
        ++rowsRead;
        if (index == 700 && stop == u"cancel")
            cancelProgress();
    };
    // The first 900 rows hold dates and later rows hold the text "soon", so the Date conversion
    // fails partway through, after output has begun.
    SampleRows badRows({{QStringLiteral("Date"), ExportKind::Date}}, 1000, [](qint64 index) {
        return QList<Variant>{index < 900 ? Variant::dateTime(45000 + index) : Variant(QStringLiteral("soon"))};
    });
    if (stop == u"too many rows")
        rows.setReportedCount(2'000'000);
    // The opener fails only in the viewer-missing case, which must raise the noViewer message.
    m_opener->succeeds = stop != u"no viewer";

    try {
        // If nothing is thrown, the case must expect no error, the export must return false, and
        // it must have stopped before reading all rows.
        const bool exported = DataSetExport().execute(stop == u"bad value" ? badRows : rows);
        QVERIFY(error.isEmpty());
        QVERIFY(!exported);
        QVERIFY2(rowsRead < 2000, "the export stopped when cancelled");
    } catch (const Error &thrown) {
        // A thrown message must match exactly; for the cancel cases the expected text is empty, so
        // any thrown error fails them.
        QCOMPARE(thrown.message(), error);
    }
    QCOMPARE(readBytes(path), earlier);
    // No sibling whose name starts with the file's name, hidden ones included, may remain next to
    // it.
    QCOMPARE(QDir(m_folder->path()).entryList({QFileInfo(path).fileName() + u'*'}, QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(path).fileName()});
    QCOMPARE(tempFiles(), QStringList());
    QCOMPARE(m_prompter->texts(), QStringList());
}

void TestExportDialog::copiesToTheClipboard()
{
    // Cleared so the text read afterwards can only come from this export.
    QGuiApplication::clipboard()->clear();
    m_dialogs->queue(QStringLiteral("ExportDialog"), choose(ExportFormat::Clipboard, false));
    SampleRows rows = awkwardRows();
    QVERIFY(DataSetExport().execute(rows));

    const QString text = QGuiApplication::clipboard()->text();
    // The first header holds a comma and quotes, so it is quoted with its inner quotes doubled;
    // columns are separated by tabs.
    QVERIFY(text.startsWith(QStringLiteral("\"Client, \"\"Name\"\"\"\tNotes\tHours\t")));
    QVERIFY(text.contains(QStringLiteral("\t25:00\t")));
    // A clipboard export shows exactly one prompt, unlike the file and view targets.
    QCOMPARE(m_prompter->texts(), QStringList{QStringLiteral("Data successfully copied to the clipboard.")});
    QCOMPARE(m_chooser->captions(), QStringList());
    QCOMPARE(tempFiles(), QStringList());
}

namespace {

// Runs viewchild, which views an export and then ends (or dies); the path of its file.
QString viewInAnotherProgram(const QString &end)
{
    QProcess child;
    // viewchild is run from the test binary's folder; the argument tells it how to end, and it
    // prints the path of its file.
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/viewchild"), {end});
    // Waits up to 60 seconds; a hang stops the whole run through qFatal.
    if (!child.waitForFinished(60000))
        qFatal("viewchild did not end");
    return QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
}

}  // namespace

// A viewer may read its file long after the export: the file stays while its program runs,
// goes when the program ends, and at the next start when the program did not end normally.
// Files of a program that still runs, and files of any other name, stay.
void TestExportDialog::viewedFilesGoWhenTheirProgramEnds()
{
    // A child that ends normally has already removed its file when it returns.
    const QString ended = viewInAnotherProgram(QStringLiteral("end"));
    QVERIFY(ended.startsWith(ViewedExports::folder()));
    QVERIFY(!QFile::exists(ended));

    // A child that dies leaves its file behind until someone calls removeStale.
    const QString died = viewInAnotherProgram(QStringLiteral("die"));
    QVERIFY(died.startsWith(ViewedExports::folder()));
    QVERIFY(QFile::exists(died));
    // This process views a file of its own, so removeStale has a running program's file that it
    // must keep.
    m_dialogs->queue(QStringLiteral("ExportDialog"), choose(ExportFormat::Html, false));
    SampleRows rows = manyRows(3);
    QVERIFY(DataSetExport().execute(rows));
    const QString own = m_opener->opened().first().toLocalFile();
    // Decoys that must survive: a name outside the view pattern, a view-like name in the folder,
    // and the dead child's file name copied into the plain temporary folder.
    const QStringList others{ViewedExports::folder() + QStringLiteral("notes.html"),
                             ViewedExports::folder() + QStringLiteral("view-1-0123456789abcdef-kept.html"),
                             m_temp + QFileInfo(died).fileName()};
    for (const QString &other : others)
        writeBytes(other, "not made by a view");

    // Only the dead child's file may go here.
    ViewedExports::removeStale();
    QVERIFY(!QFile::exists(died));
    QVERIFY(QFile::exists(own));
    for (const QString &other : others)
        QVERIFY2(QFile::exists(other), qPrintable(other));

    // Removes this process's viewed file; afterwards no lock file may remain in the folder.
    ViewedExports::removeOwn();
    QVERIFY(!QFile::exists(own));
    QCOMPARE(QDir(ViewedExports::folder()).entryList({QStringLiteral("*.lock")}, QDir::Files), QStringList());
}

QTEST_MAIN(TestExportDialog)
#include "tst_exportdialog.moc"
