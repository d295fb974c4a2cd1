/*
 * Tests the custom timesheet report dialog, TCustomTimesheetForm: how it opens, how its client
 * pick and date checks behave, the totals it previews and prints, and how the main window opens
 * it. init gives each test an en_AU locale, a fresh AppFixture and the rows that ReportRows
 * inserts. run() queues a script for the dialog's window and runs the form modally. choose() fills
 * the form, and preview() queues a handler for the report preview, presses Print and returns the
 * report it prepared. totalsOf() and pdfText() turn a preview or a saved PDF into text the tests
 * can compare.
 */
#include "DataModule.h"
#include "appfixture.h"
#include "controls/projecttreeview.h"
#include "dialogs/customtimesheet.h"
#include "dialogs/projecttreeform.h"
#include "globaloptions.h"
#include "gui/help.h"
#include "mainformfixture.h"
#include "reportrows.h"
#include "reports/reportpreview.h"
#include "seams/filechooser.h"
#include "picking.h"
#include "typing.h"
#include "widgets/datetimeboxes.h"
#include "widgets/editbutton.h"
#include "scriptedchoosers.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

// The messages the checks can put beside the client and beginning date boxes, compared exactly as
// written.
const QString ClientRequired = QStringLiteral("Client Name must be specified.");
const QString StartRequired = QStringLiteral("Beginning Start Date must be specified.");
const QString StartInFuture = QStringLiteral("Beginning Start Date cannot be in the future.");
const QString StartAfterEnd = QStringLiteral("Beginning Start Date cannot be later than the Ending Start Date.");

// Tests that expect a report install this template; the missing-template test leaves it out, so
// opening it fails.
const QString TemplateFile = QStringLiteral("customlisttimesheetsreportform.frf");

// The totals of a prepared report, one line each: "Total for <project>" or "Report Total",
// then the totals of duration, pause, interruption and amount.
QStringList totalsOf(const PreparedReport &report)
{
    // Every page's texts go into one list in page order, and each total label is then taken
    // together with the four texts after it.
    QStringList texts;
    for (const PreparedPage &page : report.pages)
        texts << page.texts();
    QStringList totals;
    // Stopping at i + 4 keeps each five-text slice whole: "Total for Site", "5:00", "0:15", "0:00"
    // and "300.00" join into "Total for Site 5:00 0:15 0:00 300.00". A label among the last four
    // texts is not taken.
    for (qsizetype i = 0; i + 4 < texts.size(); ++i)
        if (texts[i].startsWith(QLatin1String("Total for ")) || texts[i] == QLatin1String("Report Total"))
            totals << texts.mid(i, 5).join(QLatin1Char(' '));
    return totals;
}

// The text of a PDF file, its columns kept apart by blanks.
QString pdfText(const QString &path)
{
    QProcess process;
    // -layout keeps columns on their lines, and "-" sends the text to standard output, which is
    // read back below.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A tool that cannot start, runs past the default wait of waitForFinished or exits non-zero
    // ends the whole run through qFatal, not just this test.
    if (!process.waitForFinished() || process.exitCode() != 0)
        qFatal("pdftotext could not read %s (scripts/setup installs it)", qPrintable(path));
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class CustomTimesheetTest : public QObject {
    Q_OBJECT

private slots:
    // The help key is installed once on the application, before any dialog opens, so that F1 in
    // the main-window test reaches the help.
    void initTestCase() { installHelpKey(*qobject_cast<QApplication *>(QCoreApplication::instance())); }
    void init();
    void cleanup();

    void opensReadyForAClientAndARange();
    void pickSequence_data();
    void pickSequence();
    void checksInTheirOrder_data();
    void checksInTheirOrder();
    void previewTotalsFollowTheChoices_data();
    void previewTotalsFollowTheChoices();
    void printedPdfHoldsTheTotals();
    void missingTemplateIsReportedAndTheDialogStaysOpen();
    void mainWindowOpensItFromTheReportsMenu();

private:
    // Runs the dialog with script inside it.
    void run(const std::function<void(TCustomTimesheetForm &)> &inside);
    // Picks node, types the range and sets the billable box.
    void choose(TCustomTimesheetForm &f, const QString &node, const QString &start, const QString &end, bool billable);
    // Presses Print and expects the preview; returns the pages it showed.
    PreparedReport preview(TCustomTimesheetForm &f, const std::function<void(ReportPreviewDialog &)> &inside = {});

    std::unique_ptr<AppFixture> fixture;
};

void CustomTimesheetTest::init()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_AU")));
    fixture = std::make_unique<AppFixture>();
    ReportRows::insert(*fixture);
}

void CustomTimesheetTest::cleanup()
{
    // Leftovers are read before the reset and compared after it, so the fixture is freed even when
    // the comparison fails. The fixture can be null here because the main-window test resets it.
    const QStringList leftOvers = fixture ? fixture->leftOvers() : QStringList();
    fixture.reset();
    QCOMPARE(leftOvers, QStringList());
}

void CustomTimesheetTest::run(const std::function<void(TCustomTimesheetForm &)> &inside)
{
    fixture->dialogs.queue(QStringLiteral("CustomTimesheetForm"), [inside](QDialog &dialog) {
        inside(static_cast<TCustomTimesheetForm &>(dialog));
        return int(QDialog::Rejected);
    });
    TCustomTimesheetForm form;
    // The form exists only for this call, so every check on it has to be made inside the script.
    ModalRunner::exec(form);
}

void CustomTimesheetTest::choose(TCustomTimesheetForm &f, const QString &node, const QString &start,
                                 const QString &end, bool billable)
{
    // An empty node skips the pick and leaves the client box empty, as the "nothing chosen" row
    // needs.
    if (!node.isEmpty()) {
        // The answer is queued before the click that opens the pick dialog it answers.
        queuePick(fixture->dialogs, node);
        f.CL_Name->button()->click();
    }
    typeInto(f.TS_StartDate->lineEdit(), start);
    typeInto(f.TS_EndDate->lineEdit(), end);
    f.TS_Billable->setChecked(billable);
}

PreparedReport CustomTimesheetTest::preview(TCustomTimesheetForm &f,
                                            const std::function<void(ReportPreviewDialog &)> &inside)
{
    // Capturing inside by reference works because the handler runs during the Print click below.
    fixture->dialogs.queue(QStringLiteral("ReportPreview"), [&](QDialog &dialog) {
        if (inside)
            inside(static_cast<ReportPreviewDialog &>(dialog));
        return int(QDialog::Rejected);
    });
    f.PrintButton->click();
    // When Print prepared nothing, an empty report comes back, so totalsOf gives an empty list.
    return f.Reporter.isPrepared() ? f.Reporter.preparedReport() : PreparedReport();
}

void CustomTimesheetTest::opensReadyForAClientAndARange()
{
    run([](TCustomTimesheetForm &f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Custom Timesheet Report"));
        QCOMPARE(helpContextOf(f.TS_Billable), 21);
        // The dialog has no close button and a fixed size, since its minimum equals its maximum.
        QVERIFY(!f.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QCOMPARE(f.CL_Name->text(), QString());
        QVERIFY(f.CL_Name->lineEdit()->isReadOnly());  // a name is only ever picked
        QCOMPARE(f.PR_Name->text(), QString());
        QCOMPARE(f.TS_StartDate->text(), QString());
        // With the en_AU locale the day comes first, so this is 2 March 2026.
        QCOMPARE(f.TS_EndDate->text(), QStringLiteral("2/3/2026"));  // the fixture's clock
        QVERIFY(f.TS_Billable->isChecked());
        QVERIFY(f.PrintButton->isDefault());
        // Everything the keyboard reaches tells a screen reader what it is.
        for (QWidget *control : f.findChildren<QWidget *>())
            if (control->focusPolicy() & Qt::TabFocus && control->isVisibleTo(&f))
                QVERIFY2(!control->accessibleName().isEmpty() || !control->property("text").toString().isEmpty(),
                         control->metaObject()->className());
        f.CancelButton->click();
        QVERIFY(!f.isVisible());
    });
    // Only the dialog itself opened; no pick tree or preview appeared.
    QCOMPARE(fixture->dialogs.names(), QStringList{"CustomTimesheetForm"});
}

void CustomTimesheetTest::pickSequence_data()
{
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("clientBox");
    QTest::addColumn<QString>("projectLabel");
    // The picks are queued in order and each is answered by one click of the client button. A
    // project pick fills in its client as well, a later client pick clears the project, and a
    // cancelled pick keeps what the earlier Shed pick set.
    QTest::newRow("a client") << QStringList{"Acme"} << "{C'1}" << "" << "Acme" << "";
    QTest::newRow("a sub-project gives its client") << QStringList{"Roof"} << "{C'1}" << "{P2}" << "Acme" << "Roof";
    QTest::newRow("a project, then a client") << QStringList{"Roof", "Bravo"} << "{C2}" << "" << "Bravo" << "";
    QTest::newRow("a cancelled pick changes nothing") << QStringList{"Shed", CancelPick} << "{C2}" << "{P4}"
                                                      << "Bravo" << "Shed";
}

void CustomTimesheetTest::pickSequence()
{
    QFETCH(QStringList, picks);
    for (const QString &node : picks)
        queuePick(fixture->dialogs, node);
    run([&](TCustomTimesheetForm &f) {
        for (qsizetype i = 0; i < picks.size(); ++i)
            f.CL_Name->button()->click();
        QTEST(f.FClientKey, "client");
        QTEST(f.FProjectKey, "project");
        QTEST(f.CL_Name->text(), "clientBox");
        QTEST(f.PR_Name->text(), "projectLabel");
    });
}

void CustomTimesheetTest::checksInTheirOrder_data()
{
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QTime>("now");
    // The clock is set to 2 March 2026, so "3/3/2026" is tomorrow. A future beginning is reported
    // instead of a later-than-end one. Day 31 of February and month 13 both give the not-a-date
    // message. Midnight and 23:59 both pass, so the beginning is compared by date, not time. A
    // missing ending date is accepted.
    QTest::addColumn<QStringList>("marks");  // client, beginning date, ending date

    const QTime nine(9, 0);
    QTest::newRow("nothing chosen") << "" << "" << "" << nine << QStringList{ClientRequired, StartRequired, ""};
    QTest::newRow("tomorrow") << "Acme" << "3/3/2026" << "" << nine << QStringList{"", StartInFuture, ""};
    QTest::newRow("tomorrow and later than the end") << "Acme" << "3/3/2026" << "1/3/2026" << nine
                                                     << QStringList{"", StartInFuture, ""};
    QTest::newRow("later than the end") << "Acme" << "2/3/2026" << "1/3/2026" << nine
                                        << QStringList{"", StartAfterEnd, ""};
    QTest::newRow("unreadable beginning") << "Acme" << "31/02/2026" << "" << nine
                                          << QStringList{"", "\"31/02/2026\" is not a date such as 31/12/2026.", ""};
    QTest::newRow("unreadable ending") << "Acme" << "1/3/2026" << "1/13/2026" << nine
                                       << QStringList{"", "", "\"1/13/2026\" is not a date such as 31/12/2026."};
    QTest::newRow("today, at midnight") << "Acme" << "2/3/2026" << "2/3/2026" << QTime(0, 0)
                                        << QStringList{"", "", ""};
    QTest::newRow("today, a minute before midnight") << "Acme" << "2/3/2026" << "2/3/2026" << QTime(23, 59)
                                                     << QStringList{"", "", ""};
    QTest::newRow("no ending date") << "Roof" << "1/1/2020" << "" << nine << QStringList{"", "", ""};
}

void CustomTimesheetTest::checksInTheirOrder()
{
    QFETCH(QString, pick);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QTime, now);
    QFETCH(QStringList, marks);
    // The time of day changes with the row so that both ends of today are tried.
    fixture->clock.set(QDateTime(QDate(2026, 3, 2), now));
    fixture->installTemplate(TemplateFile);
    // A row is valid when all three boxes are expected to stay unmarked.
    const bool valid = marks.join(QString()).isEmpty();
    run([&](TCustomTimesheetForm &f) {
        choose(f, pick, start, end, true);
        // Emitting these runs the same handling as leaving each box, before Print is pressed.
        emit f.TS_StartDate->lineEdit()->editingFinished();  // the user leaves the boxes
        emit f.TS_EndDate->lineEdit()->editingFinished();
        if (valid)
            preview(f);
        else
            f.PrintButton->click();
        QCOMPARE(f.JvErrorIndicator1.errorOf(f.CL_Name), marks.at(0));
        QCOMPARE(f.JvErrorIndicator1.errorOf(f.TS_StartDate), marks.at(1));
        QCOMPARE(f.JvErrorIndicator1.errorOf(f.TS_EndDate), marks.at(2));
        // ProjectData opens only when the report query ran.
        QCOMPARE(dmData->ProjectData.isOpen(), valid);  // a failed check runs no query
        QVERIFY(f.isVisible());
    });
    // The preview dialog appears in the fixture's record only for valid rows.
    QCOMPARE(fixture->dialogs.names().contains(QStringLiteral("ReportPreview")), valid);
}

void CustomTimesheetTest::previewTotalsFollowTheChoices_data()
{
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("billable");
    QTest::addColumn<QStringList>("totals");

    // The beginning date is always 2/3/2026 and the clock reads 20/3/2026. Site's 5:00 plus Roof's
    // 26:00 gives 31:00, and 300.00 plus 1,560.00 gives 1,860.00.
    QTest::newRow("a client, billable") << "Acme" << "6/3/2026" << true
                                        << QStringList{"Total for Site 5:00 0:15 0:00 300.00",
                                                       "Total for Roof 26:00 0:00 0:30 1,560.00",
                                                       "Report Total 31:00 0:15 0:30 1,860.00"};
    // Unchecking billable selects other rows rather than adding to them: Site falls from 5:00 to
    // 2:00, and every amount is 0.00.
    QTest::newRow("not billable") << "Acme" << "6/3/2026" << false
                                  << QStringList{"Total for Site 2:00 0:00 0:00 0.00",
                                                 "Total for Roof 0:45 0:00 0:00 0.00",
                                                 "Report Total 2:45 0:00 0:00 0.00"};
    QTest::newRow("a sub-project") << "Roof" << "6/3/2026" << true
                                   << QStringList{"Total for Roof 26:00 0:00 0:30 1,560.00",
                                                  "Report Total 26:00 0:00 0:30 1,560.00"};
    // Without an ending date Site gains an hour, giving 6:00 and 360.00 at the same 60.00 an hour
    // that turns 5:00 into 300.00.
    QTest::newRow("no ending date") << "Site" << "" << true
                                    << QStringList{"Total for Site 6:00 0:15 0:00 360.00",
                                                   "Report Total 6:00 0:15 0:00 360.00"};
    // A client with no timesheets still gets a Report Total line, with every total zero.
    QTest::newRow("a client without timesheets") << "Charlie" << "6/3/2026" << true
                                                 << QStringList{"Report Total 0:00 0:00 0:00 0.00"};
}

void CustomTimesheetTest::previewTotalsFollowTheChoices()
{
    QFETCH(QString, pick);
    QFETCH(QString, end);
    QFETCH(bool, billable);
    QFETCH(QStringList, totals);
    fixture->clock.set(QDateTime(QDate(2026, 3, 20), QTime(9, 0)));
    fixture->installTemplate(TemplateFile);
    run([&](TCustomTimesheetForm &f) {
        choose(f, pick, QStringLiteral("2/3/2026"), end, billable);
        QCOMPARE(totalsOf(preview(f)), totals);
        // Previewing leaves the dialog open.
        QVERIFY(f.isVisible());
    });
}

void CustomTimesheetTest::printedPdfHoldsTheTotals()
{
    fixture->clock.set(QDateTime(QDate(2026, 3, 20), QTime(9, 0)));
    fixture->installTemplate(TemplateFile);
    // The file name holds a space and quotes, so the save and the later pdftotext call must both
    // cope with such a path.
    const QString path = QDir(fixture->programFolder()).filePath(QStringLiteral("timesheets 'report'.pdf"));
    ScriptedFileChooser chooser;
    FileChooser::setCurrent(&chooser);
    // The guard clears the chooser even when a check below returns early, so later tests are not
    // left with a scripted chooser.
    const auto restore = qScopeGuard([] { FileChooser::setCurrent(nullptr); });
    // The queued path answers the file chooser opened by the preview's save button.
    chooser.queue(path);
    run([&](TCustomTimesheetForm &f) {
        choose(f, QStringLiteral("Acme"), QStringLiteral("2/3/2026"), QStringLiteral("6/3/2026"), true);
        preview(f, [](ReportPreviewDialog &dialog) { dialog.saveButton->click(); });
    });
    const QStringList lines = pdfText(path).split(QLatin1Char('\n'));
    // Returns the first line that starts with the given text, with runs of spaces folded into one,
    // or an empty string when no line does.
    const auto line = [&lines](const QString &start) {
        for (const QString &text : lines)
            if (text.trimmed().startsWith(start))
                return text.simplified();
        return QString();
    };
    QCOMPARE(line(QStringLiteral("Custom Timesheet Report")), QStringLiteral("Custom Timesheet Report"));
    QCOMPARE(line(QStringLiteral("Beginning Start Date")),
             QStringLiteral("Beginning Start Date: 2/3/2026 Ending Start Date: 6/3/2026"));
    // A detail row holds start, end, duration, pause, interruption, rate and amount. 26:00 at
    // 60.00 gives 1,560.00, and 26:00 is the 26:30 between start and end less the 0:30
    // interruption.
    QCOMPARE(line(QStringLiteral("3/3/2026")), QStringLiteral("3/3/2026 8:00:00 AM 4/3/2026 10:30:00 AM 26:00 0:00 0:30 "
                                                              "60.00 1,560.00"));
    QCOMPARE(line(QStringLiteral("Total for Site")), QStringLiteral("Total for Site 5:00 0:15 0:00 300.00"));
    QCOMPARE(line(QStringLiteral("Total for Roof")), QStringLiteral("Total for Roof 26:00 0:00 0:30 1,560.00"));
    QCOMPARE(line(QStringLiteral("Report Total")), QStringLiteral("Report Total 31:00 0:15 0:30 1,860.00"));
}

void CustomTimesheetTest::missingTemplateIsReportedAndTheDialogStaysOpen()
{
    run([this](TCustomTimesheetForm &f) {
        // A missing ending date passes the checks, so Print goes on to look for the template that
        // was never installed.
        choose(f, QStringLiteral("Acme"), QStringLiteral("1/3/2026"), QString(), true);
        f.PrintButton->click();
        QVERIFY(f.isVisible());
    });
    // Both the template path and the cleaned reports folder are shown with native separators, so
    // the expected text matches on any platform.
    QCOMPARE(fixture->prompter.texts(),
             QStringList{QStringLiteral("Cannot open file %1: its folder %2 does not exist.")
                             .arg(QDir::toNativeSeparators(GlobalOptions->FReportsFolder + TemplateFile),
                                  QDir::toNativeSeparators(QDir::cleanPath(GlobalOptions->FReportsFolder)))});
}

void CustomTimesheetTest::mainWindowOpensItFromTheReportsMenu()
{
    // cleanup then finds a null fixture and compares an empty list.
    fixture.reset();  // the main window brings a program folder of its own
    MainFormFixture main;
    TMainForm &form = main.start();
    QVERIFY(form.TimesheetRptAction->isEnabled());
    QPoint offCentre;
    QPoint frame;
    QStringList calendarTitles;
    // The values are copied into locals so that they can be checked after the window has closed.
    main.dialogs.queue(QStringLiteral("CustomTimesheetForm"), [&](QDialog &dialog) {
        auto &f = static_cast<TCustomTimesheetForm &>(dialog);
        // Measured on the window within its frame, so the frame's edge is the margin.
        offCentre = f.geometry().center() - f.screen()->availableGeometry().center();
        frame = f.geometry().topLeft() - f.frameGeometry().topLeft();
        calendarTitles = QStringList{f.TS_StartDate->calendarTitle(), f.TS_EndDate->calendarTitle()};
        // F1 in the start date's box should open topic 21, the same help context the billable box
        // reports.
        QTest::keyClick(f.TS_StartDate->lineEdit(), Qt::Key_F1);
        f.CancelButton->click();
        return int(QDialog::Rejected);
    });
    // Triggering the menu action opens the dialog, and the queued handler closes it again.
    form.TimesheetRptAction->trigger();
    QCOMPARE(main.dialogs.names(), QStringList{"CustomTimesheetForm"});
    // In the middle of the screen, not of the main window.
    QVERIFY2(qAbs(offCentre.x()) <= frame.x() && qAbs(offCentre.y()) <= frame.y(), qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    QCOMPARE(calendarTitles, QStringList({"Select Timesheet Start Date", "Select Timesheet End Date"}));
    // F1 opens the report's own topic, which the build puts beside the program.
    QCOMPARE(main.help.pages(), QStringList{helpTopicPage(21)});
    // Besides being asked for, the topic's page must exist in the help folder beside the program.
    QVERIFY(QFile::exists(qEnvironmentVariable("QUORVEL_PROGRAM_DIR") + QStringLiteral("/help/") + helpTopicPage(21)));
    // The main window's own fixture is checked here because cleanup only looks at the fixture that
    // was reset.
    QCOMPARE(main.leftOvers(), QStringList());
}

QTEST_MAIN(CustomTimesheetTest)
#include "tst_customtimesheet.moc"
