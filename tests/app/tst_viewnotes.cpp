/*
 * Tests the read-only notes viewer that ShowNotes opens. A queued handler records what the dialog
 * shows, then clicks Print twice, each click met by its own queued preview handler. It keeps the
 * report's record count and page texts, then closes the viewer. A second test prints with no
 * report template installed and expects a Refusal that names the template file.
 */
#include "appfixture.h"
#include "controls/MRXLabel.h"
#include "core/error.h"
#include "dialogs/viewnotes.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Collects the texts of every prepared page of the viewer's report, page by page.
QStringList reportTexts(const TViewNotesForm &viewer)
{
    QStringList texts;
    for (const PreparedPage &page : viewer.Reporter.preparedReport().pages)
        texts << page.texts();
    return texts;
}
}  // namespace

class ViewNotesTest : public QObject {
    Q_OBJECT
private slots:
    void showsAndPrintsTheNotes_data();
    void showsAndPrintsTheNotes();
    void missingTemplateKeepsTheViewerOpen();
};

void ViewNotesTest::showsAndPrintsTheNotes_data()
{
    QTest::addColumn<QString>("notes");
    QTest::newRow("several lines") << QStringLiteral("First line\nSecond line\n\nFourth line");
    QTest::newRow("empty") << QString();
}

void ViewNotesTest::showsAndPrintsTheNotes()
{
    QFETCH(QString, notes);
    AppFixture fixture;
    fixture.installTemplate(QStringLiteral("notesreportform.frf"));
    int previews = 0;
    QStringList shown, printed;
    int records = 0;
    // The handler runs while ShowNotes has the dialog open, so all reads of the viewer happen
    // inside it.
    fixture.dialogs.queue(QStringLiteral("ViewNotesForm"), [&](QDialog &dialog) {
        auto &viewer = static_cast<TViewNotesForm &>(dialog);
        shown = {viewer.windowTitle(), viewer.CL_Name->text(), viewer.PR_Name->text(), viewer.NotesView->toPlainText(),
                 viewer.NotesView->isReadOnly() ? "read-only" : "editable",
                 QString::number(viewer.minimumWidth()) + "x" + QString::number(viewer.minimumHeight())};
        const auto preview = [&](QDialog &) {
            ++previews;
            return 0;
        };
        // One preview handler for each of the two clicks; previews then counts that both ran.
        fixture.dialogs.queue(QStringLiteral("ReportPreview"), preview);
        fixture.dialogs.queue(QStringLiteral("ReportPreview"), preview);
        viewer.PrintButton->click();
        viewer.PrintButton->click();
        // One record holds the notes, both for several lines and for empty notes.
        records = viewer.NotesData.recordCount();
        printed = reportTexts(viewer);
        viewer.OKButton->click();
        return int(QDialog::Rejected);
    });
    ShowNotes(QStringLiteral("Acme"), QStringLiteral("Site"), notes);
    QCOMPARE(shown, (QStringList{"View Notes", "Acme", "Site", notes, "read-only", "480x420"}));
    QCOMPARE(previews, 2);
    QCOMPARE(records, 1);
    QVERIFY(printed.contains(QStringLiteral("Acme")));
    QVERIFY(printed.contains(QStringLiteral("Site")));
    // Empty lines are skipped, so only lines with text must appear among the printed texts.
    for (const QString &line : notes.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QVERIFY2(printed.contains(line), qPrintable(line));
    // No dialog may have opened without a queued handler.
    QVERIFY(fixture.dialogs.unexpected().isEmpty());
}

void ViewNotesTest::missingTemplateKeepsTheViewerOpen()
{
    AppFixture fixture;
    TViewNotesForm viewer;
    try {
        // No template is installed in this fixture, so printing must throw instead of showing a
        // preview.
        viewer.PrintButtonClick();
        QFAIL("printing without a template succeeded");
    } catch (const Refusal &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Cannot open file ")), qPrintable(e.message()));
        QVERIFY(e.message().contains(QStringLiteral("notesreportform.frf")));
    }
    // A result of 0 shows the viewer was not closed by the failed print.
    QCOMPARE(viewer.result(), 0);
}

QTEST_MAIN(ViewNotesTest)
#include "tst_viewnotes.moc"
