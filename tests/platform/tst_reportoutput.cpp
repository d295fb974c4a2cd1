#include "core/error.h"
#include "engine/memorydata.h"
#include "filebytes.h"
#include "reports/report.h"
#include "reports/reportdesigner.h"
#include "scriptedseams.h"
#include "tempfolder.h"
#include "scriptedmodalrunner.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

namespace {

const char *const NotesTemplate = R"(title "Notes"
band MasterData NotesDataset 10
  text 0 0 60 6 "[NotesDataset.CL_Name]"
  memo 0 6 170 5 "[NotesDataset.Notes]"
band PageFooter 8
  text 0 2 170 5 "Page [Page] of [Pages]" right
)";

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

    TempFolder folder{QStringLiteral("reports 'out'")};
    MemoryData notes;
    QString templatePath;
    Report report;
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
    QStringList lines;
    for (int i = 0; i < 120; ++i)
        lines << QStringLiteral("line %1").arg(i);
    f.notes.edit();
    f.notes.setValue(QStringLiteral("Notes"), lines.join(QLatin1Char('\n')));
    f.notes.post();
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
    QCOMPARE(pdf.count("/Type /Page\n"), pages);
}

void ReportOutputTest::pdfThatCannotBeWrittenIsAFileError()
{
    Fixture f;
    const QString path = f.folder.file(QStringLiteral("no such folder/notes.pdf"));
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
    f.notes.edit();
    f.notes.setValue(QStringLiteral("CL_Name"), QStringLiteral("Changed"));
    f.notes.post();
    QString title;
    int previewPages = 0;
    f.runner.queue(QStringLiteral("ReportPreview"), [&](QDialog &dialog) {
        [&] { QVERIFY(qobject_cast<QPrintPreviewDialog *>(&dialog)); }();
        title = dialog.windowTitle();
        previewPages = dialog.findChild<QPrintPreviewWidget *>()->pageCount();
        return int(QDialog::Rejected);
    });
    f.report.showPreview();

    QCOMPARE(f.runner.names(), QStringList{"ReportPreview"});
    QVERIFY(f.runner.unexpected().isEmpty());
    QCOMPARE(title, QStringLiteral("View Notes Report"));
    QCOMPARE(previewPages, 1);
    QCOMPARE(f.report.preparedReport().pages.first().texts().first(), QStringLiteral("Changed"));
}

void ReportOutputTest::designerSavesTheEditedTemplate()
{
    Fixture f;
    const QByteArray edited = QByteArray(NotesTemplate).replace("title \"Notes\"", "title \"Edited Notes\"");
    f.runner.queue(QStringLiteral("ReportDesigner"), [&edited](QDialog &dialog) {
        QPlainTextEdit *editor = dialog.findChild<QPlainTextEdit *>();
        [&] { QCOMPARE(editor->toPlainText().toUtf8(), QByteArray(NotesTemplate)); }();
        editor->setPlainText(QString::fromUtf8(edited));
        button(dialog, QStringLiteral("&Save"))->click();
        return int(QDialog::Rejected);
    });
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
        visibleAfterSave = dialog.isVisible();
        button(dialog, QStringLiteral("&Cancel"))->click();
        return int(QDialog::Accepted);
    });
    QVERIFY(!designReport(f.report));
    QVERIFY(visibleAfterSave);
    QCOMPARE(f.prompter.texts(),
             QStringList{QStringLiteral("Error in report template %1, line 2: unknown band kind 'Middle'")
                             .arg(QDir::toNativeSeparators(f.templatePath))});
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
        button(dialog, QStringLiteral("&Preview"))->click();
        button(dialog, QStringLiteral("&Cancel"))->click();
        return int(QDialog::Rejected);
    });
    f.runner.queue(QStringLiteral("ReportPreview"), [&previewTitle](QDialog &dialog) {
        previewTitle = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    QVERIFY(!designReport(f.report));
    QCOMPARE(f.runner.names(), (QStringList{"ReportPreview", "ReportDesigner"}));
    QCOMPARE(previewTitle, QStringLiteral("Trial"));
    QCOMPARE(readBytes(f.templatePath), QByteArray(NotesTemplate));
    QCOMPARE(f.report.title(), QStringLiteral("Notes"));
}

QTEST_MAIN(ReportOutputTest)
#include "tst_reportoutput.moc"
