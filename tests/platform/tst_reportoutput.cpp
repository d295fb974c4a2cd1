/*
 * Tests report output without a user: PDF export and printing, the preview dialog's save, print,
 * find, help and exit buttons, and the template designer. Each test builds a Fixture: one notes
 * record, a template file in a temporary folder, and a Report loaded over both. Handlers are
 * queued by dialog name on the scripted modal runner before the call that opens the dialogs. When
 * the report shows a dialog, its handler acts on it and returns its result. The runner then
 * reports which dialogs appeared and which had no handler.
 */
#include "core/error.h"
#include "engine/memorydata.h"
#include "filebytes.h"
#include "reports/report.h"
#include "gui/help.h"
#include "reports/reportdesigner.h"
#include "reports/reportpreview.h"
#include "scriptedseams.h"
#include "seams/filechooser.h"
#include "tempfolder.h"
#include "scriptedmodalrunner.h"
#include "scriptedchoosers.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

namespace {

// One master-data band over NotesDataset with the name and the memo, and a page footer with page
// numbers; the designer tests compare the template file against these exact bytes.
const char *const NotesTemplate = R"(title "Notes"
band MasterData NotesDataset 10
  text 0 0 60 6 "[NotesDataset.CL_Name]"
  memo 0 6 170 5 "[NotesDataset.Notes]"
band PageFooter 8
  text 0 2 170 5 "Page [Page] of [Pages]" right
)";

// The title a PDF file carries.
QString pdfTitle(const QString &path)
{
    // Runs pdfinfo and stops the whole run if it fails; the title is the text after the six
    // characters of "Title:", or empty when no such line is printed.
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    if (!process.waitForFinished() || process.exitCode() != 0)
        qFatal("pdfinfo could not read %s (scripts/setup installs it)", qPrintable(path));
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Title:")))
            return line.mid(6).trimmed();
    return QString();
}

// Matches the exact text, mnemonic ampersand included; with no match the run stops, so a renamed
// button fails loudly.
QPushButton *button(QDialog &dialog, const QString &text)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    qFatal("no button %s", qPrintable(text));
}

// A notes record, a template in a temporary folder, and a report over both; the test fails
// at its end when a dialog it did not expect was shown.
struct Fixture : ScriptedSeams {
    // Fields are added before the dataset opens; one record is appended and posted, the template
    // is written, and the dataset is registered under the name the template's band uses before the
    // template loads.
    Fixture()
    {
        notes.addField(QStringLiteral("CL_Name"), FieldType::String, 50);
        notes.addField(QStringLiteral("Notes"), FieldType::Memo);
        notes.open();
        notes.append();
        notes.setValue(QStringLiteral("CL_Name"), QStringLiteral("Acme"));
        notes.setValue(QStringLiteral("Notes"), QStringLiteral("one\ntwo"));
        notes.post();
        templatePath = folder.file(QStringLiteral("notes report.frf"));
        writeBytes(templatePath, NotesTemplate);
        report.registerDataSet(QStringLiteral("NotesDataset"), &notes);
        report.loadFromFile(templatePath);
    }

    // Notes of count lines, "line 0" to "line <count - 1>".
    void fillLines(int count)
    {
        QStringList lines;
        for (int i = 0; i < count; ++i)
            lines << QStringLiteral("line %1").arg(i);
        // Puts the one record back into editing; post commits it as after append. With 120 lines
        // the memo runs over more than one page.
        notes.edit();
        notes.setValue(QStringLiteral("Notes"), lines.join(QLatin1Char('\n')));
        notes.post();
    }

    // The folder and file names hold spaces and quotes, so every path the tests use carries them.
    TempFolder folder{QStringLiteral("reports 'out'")};
    MemoryData notes;
    QString templatePath;
    Report report;
    // Refers to the seams' scripted dialog runner, on which handlers answer the report's modal
    // dialogs by name.
    ScriptedModalRunner &runner = dialogs;
};

}  // namespace

class ReportOutputTest : public QObject {
    Q_OBJECT
private slots:
    void pdfHoldsEveryPage_data();
    void pdfHoldsEveryPage();
    void pdfThatCannotBeWrittenIsAFileError();
    void previewPreparesAgainAndRunsThroughTheModalRunner();
    void previewSavesAndPrintsWithTheReportsTitle_data();
    void previewSavesAndPrintsWithTheReportsTitle();
    void previewFindsTextAcrossThePages_data();
    void previewFindsTextAcrossThePages();
    void previewHelpAndExit();
    void designerSavesTheEditedTemplate();
    void designerKeepsAMalformedTemplateUnsaved();
    void designerPreviewsTheEditedTextWithoutSaving();
};

void ReportOutputTest::pdfHoldsEveryPage_data()
{
    QTest::addColumn<bool>("throughPrinter");
    QTest::newRow("exportPdf") << false;
    QTest::newRow("print to a PDF printer") << true;
}

void ReportOutputTest::pdfHoldsEveryPage()
{
    QFETCH(bool, throughPrinter);
    Fixture f;
    f.fillLines(120);
    // The page count is taken from a fresh preparation so the PDF can be checked against it; more
    // than one page proves the memo spans pages.
    const qsizetype pages = f.report.prepare().pages.size();
    QVERIFY(pages > 1);

    const QString path = f.folder.file(QStringLiteral("notes report.pdf"));
    if (throughPrinter) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        f.report.print(printer);
    } else {
        f.report.exportPdf(path);
    }
    const QByteArray pdf = readBytes(path);
    QVERIFY(pdf.startsWith("%PDF-"));
    // The trailing newline keeps "/Type /Pages" from matching, so only page objects are counted.
    QCOMPARE(pdf.count("/Type /Page\n"), pages);
}

void ReportOutputTest::pdfThatCannotBeWrittenIsAFileError()
{
    Fixture f;
    // The subfolder is never created, so the file cannot be made.
    const QString path = f.folder.file(QStringLiteral("no such folder/notes.pdf"));
    // Besides hiding this warning, ignoreMessage fails the test if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    try {
        f.report.exportPdf(path);
        QFAIL("no error");
    } catch (const FileError &error) {
        QCOMPARE(error.message(), QStringLiteral("Cannot create file ") + QDir::toNativeSeparators(path));
    }
}

void ReportOutputTest::previewPreparesAgainAndRunsThroughTheModalRunner()
{
    Fixture f;
    f.report.setTitle(QStringLiteral("View Notes Report"));
    f.report.prepare();
    // The name changes only after preparing; the last check sees "Changed", so showPreview must
    // have prepared the report again.
    f.notes.edit();
    f.notes.setValue(QStringLiteral("CL_Name"), QStringLiteral("Changed"));
    f.notes.post();
    QString title;
    int previewPages = 0;
    f.runner.queue(QStringLiteral("ReportPreview"), [&](QDialog &dialog) {
        // QVERIFY returns from the function it fails in, and the handler must return an int, so
        // the check sits in its own void lambda.
        [&] { QVERIFY(qobject_cast<ReportPreviewDialog *>(&dialog)); }();
        title = dialog.windowTitle();
        previewPages = dialog.findChild<QPrintPreviewWidget *>()->pageCount();
        return int(QDialog::Rejected);
    });
    f.report.showPreview();

    QCOMPARE(f.runner.names(), QStringList{"ReportPreview"});
    QVERIFY(f.runner.unexpected().isEmpty());
    QCOMPARE(title, QStringLiteral("View Notes Report"));
    // Two lines of notes fit on one page.
    QCOMPARE(previewPages, 1);
    QCOMPARE(f.report.preparedReport().pages.first().texts().first(), QStringLiteral("Changed"));
}

void ReportOutputTest::previewSavesAndPrintsWithTheReportsTitle_data()
{
    QTest::addColumn<bool>("print");
    QTest::newRow("Save") << false;
    QTest::newRow("Print to a PDF printer") << true;
}

void ReportOutputTest::previewSavesAndPrintsWithTheReportsTitle()
{
    QFETCH(bool, print);
    Fixture f;
    ScriptedFileChooser chooser;
    FileChooser::setCurrent(&chooser);
    // Clears the chooser even when a check fails part-way.
    const auto restore = qScopeGuard([] { FileChooser::setCurrent(nullptr); });
    // A slash in the title is no folder of the suggested file name.
    f.report.setTitle(QStringLiteral("List Debit/Credit Report"));
    const QString path = f.folder.file(QStringLiteral("saved 'notes'.pdf"));
    if (print) {
        // Queued before the preview because the print button opens this dialog from inside the
        // preview's handler; it points the printer at a PDF file.
        f.runner.queue(QStringLiteral("QPrintDialog"), [&path](QDialog &dialog) {
            QPrinter *printer = static_cast<QPrintDialog &>(dialog).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return int(QDialog::Accepted);
        });
    } else {
        // When saving, the chooser answers the save dialog with this path.
        chooser.queue(path);
    }
    f.runner.queue(QStringLiteral("ReportPreview"), [print](QDialog &dialog) {
        auto &preview = static_cast<ReportPreviewDialog &>(dialog);
        (print ? preview.printButton : preview.saveButton)->click();
        return int(QDialog::Rejected);
    });
    f.report.showPreview();

    // The chooser is consulted only when saving; the suggested name swaps the slash for a hyphen,
    // while the PDF title keeps it.
    QCOMPARE(chooser.captions(), print ? QStringList() : QStringList{"Save Report"});
    QCOMPARE(chooser.suggestions(), print ? QStringList() : QStringList{"List Debit-Credit Report.pdf"});
    QVERIFY(readBytes(path).startsWith("%PDF-"));
    QCOMPARE(pdfTitle(path), QStringLiteral("List Debit/Credit Report"));
    QVERIFY(f.runner.unexpected().isEmpty());
}

void ReportOutputTest::previewFindsTextAcrossThePages_data()
{
    QTest::addColumn<QStringList>("searches");
    QTest::addColumn<QList<int>>("pages");  // the page shown after each search; 0: not found

    // The notes' 120 lines fill two pages: "line 70" stands on the second.
    QTest::newRow("on a later page") << QStringList{"LINE 70"} << QList<int>{2};
    QTest::newRow("the next ones") << QStringList{"line 11", "line 11", "line 11"} << QList<int>{1, 2, 2};
    QTest::newRow("round again") << QStringList{"line 0", "line 0"} << QList<int>{1, 1};
    QTest::newRow("a new text starts afresh") << QStringList{"line 70", "Acme"} << QList<int>{2, 1};
    QTest::newRow("nowhere") << QStringList{"Zebra"} << QList<int>{0};
}

void ReportOutputTest::previewFindsTextAcrossThePages()
{
    QFETCH(QStringList, searches);
    QFETCH(QList<int>, pages);
    Fixture f;
    f.fillLines(120);
    for (const QString &text : std::as_const(searches)) {
        // One find-dialog handler per search, used in order by each click of the find button.
        f.runner.queue(QStringLiteral("ReportFind"), [text](QDialog &dialog) {
            static_cast<ReportFindDialog &>(dialog).textBox->setText(text);
            button(dialog, QStringLiteral("Find &Next"))->click();
            return int(QDialog::Rejected);
        });
    }
    QList<int> shown;
    QStringList found;
    f.runner.queue(QStringLiteral("ReportPreview"), [&](QDialog &dialog) {
        auto &preview = static_cast<ReportPreviewDialog &>(dialog);
        for (qsizetype i = 0; i < searches.size(); ++i) {
            preview.findButton->click();
            const ReportPainter::Mark mark = preview.found();
            // Pages shown count from 1; a negative mark page means nothing was found and is
            // recorded as 0.
            shown << (mark.page >= 0 ? preview.currentPage() : 0);
            if (mark.page >= 0)
                found << f.report.preparedReport().pages.at(mark.page).items.at(mark.item).text;
        }
        return int(QDialog::Rejected);
    });
    f.report.showPreview();

    QCOMPARE(shown, pages);
    for (qsizetype i = 0; i < found.size(); ++i)
        QVERIFY2(found.at(i).startsWith(searches.at(i), Qt::CaseInsensitive), qPrintable(found.at(i)));
    // Only a failed search prompts, with the text quoted.
    if (found.isEmpty())
        QCOMPARE(f.prompter.texts(), QStringList{"Cannot find \"Zebra\"."});
    else
        QVERIFY(f.prompter.shown().isEmpty());
    QVERIFY(f.runner.unexpected().isEmpty());
}

void ReportOutputTest::previewHelpAndExit()
{
    Fixture f;
    RecordingHelpViewer help;
    HelpViewer::setCurrent(&help);
    const auto restore = qScopeGuard([] { HelpViewer::setCurrent(nullptr); });
    QWidget page;
    // The parent widget carries help context 16, which Help in the first preview turns into page
    // "16.html".
    setHelpContext(&page, 16);
    QStringList keyReach;
    f.runner.queue(QStringLiteral("ReportPreview"), [&keyReach](QDialog &dialog) {
        auto &preview = static_cast<ReportPreviewDialog &>(dialog);
        // Collects the tool buttons reachable by Tab, checked against the expected captions after
        // both previews.
        for (QToolButton *button : dialog.findChildren<QToolButton *>())
            if (button->focusPolicy() & Qt::TabFocus)
                keyReach << button->text();
        preview.helpButton->click();
        // The check afterwards expects Rejected for this preview, so the result Exit closes it
        // with is recorded rather than the handler's Accepted.
        preview.exitButton->click();
        return int(QDialog::Accepted);
    });
    // Opened from a window without help of its own, Help shows the contents.
    f.runner.queue(QStringLiteral("ReportPreview"), [](QDialog &dialog) {
        static_cast<ReportPreviewDialog &>(dialog).helpButton->click();
        return int(QDialog::Rejected);
    });
    f.report.showPreview(&page);
    f.report.showPreview();

    QCOMPARE(f.runner.shown().first().result, int(QDialog::Rejected));
    QCOMPARE(help.pages(), (QStringList{"16.html", "contents.html"}));
    for (const char *text : {"&Zoom In", "&Next", "&Find...", "&Print...", "&Save...", "&Help", "E&xit"})
        QVERIFY2(keyReach.contains(QString::fromLatin1(text)), text);
}

void ReportOutputTest::designerSavesTheEditedTemplate()
{
    Fixture f;
    // The edited template differs from the original only in its title.
    const QByteArray edited = QByteArray(NotesTemplate).replace("title \"Notes\"", "title \"Edited Notes\"");
    f.runner.queue(QStringLiteral("ReportDesigner"), [&edited](QDialog &dialog) {
        QPlainTextEdit *editor = dialog.findChild<QPlainTextEdit *>();
        // Runs in a void lambda for the same reason as the preview check: QCOMPARE returns on
        // failure, but the handler returns an int.
        [&] { QCOMPARE(editor->toPlainText().toUtf8(), QByteArray(NotesTemplate)); }();
        editor->setPlainText(QString::fromUtf8(edited));
        button(dialog, QStringLiteral("&Save"))->click();
        return int(QDialog::Rejected);
    });
    // designReport returns true after a successful save, and the report takes the new title as
    // well as the file.
    QVERIFY(designReport(f.report));
    QCOMPARE(readBytes(f.templatePath), edited);
    QCOMPARE(f.report.title(), QStringLiteral("Edited Notes"));
    QVERIFY(f.prompter.shown().isEmpty());
}

void ReportOutputTest::designerKeepsAMalformedTemplateUnsaved()
{
    Fixture f;
    bool visibleAfterSave = false;
    f.runner.queue(QStringLiteral("ReportDesigner"), [&visibleAfterSave](QDialog &dialog) {
        dialog.findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("title \"Broken\"\nband Middle 5\n"));
        button(dialog, QStringLiteral("&Save"))->click();
        // A failed save leaves the designer open; only Cancel closes it.
        visibleAfterSave = dialog.isVisible();
        button(dialog, QStringLiteral("&Cancel"))->click();
        return int(QDialog::Accepted);
    });
    QVERIFY(!designReport(f.report));
    QVERIFY(visibleAfterSave);
    QCOMPARE(f.prompter.texts(),
             QStringList{QStringLiteral("Error in report template %1, line 2: unknown band kind 'Middle'")
                             .arg(QDir::toNativeSeparators(f.templatePath))});
    // File and title stay as loaded.
    QCOMPARE(readBytes(f.templatePath), QByteArray(NotesTemplate));
    QCOMPARE(f.report.title(), QStringLiteral("Notes"));
}

void ReportOutputTest::designerPreviewsTheEditedTextWithoutSaving()
{
    Fixture f;
    QString previewTitle;
    f.runner.queue(QStringLiteral("ReportDesigner"), [](QDialog &dialog) {
        dialog.findChild<QPlainTextEdit *>()->setPlainText(
            QString::fromUtf8(NotesTemplate).replace(QLatin1String("\"Notes\""), QLatin1String("\"Trial\"")));
        // Previews the edited text, titled "Trial", then cancels without saving.
        button(dialog, QStringLiteral("&Preview"))->click();
        button(dialog, QStringLiteral("&Cancel"))->click();
        return int(QDialog::Rejected);
    });
    f.runner.queue(QStringLiteral("ReportPreview"), [&previewTitle](QDialog &dialog) {
        previewTitle = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    QVERIFY(!designReport(f.report));
    // The preview opened inside the designer's handler finishes first and is listed before the
    // designer.
    QCOMPARE(f.runner.names(), (QStringList{"ReportPreview", "ReportDesigner"}));
    QCOMPARE(previewTitle, QStringLiteral("Trial"));
    QCOMPARE(readBytes(f.templatePath), QByteArray(NotesTemplate));
    QCOMPARE(f.report.title(), QStringLiteral("Notes"));
}

QTEST_MAIN(ReportOutputTest)
#include "tst_reportoutput.moc"
