/*
 * Prints each list page and both reports to PDF through the preview dialog, then checks the PDF's
 * text with the pdftotext tool. Rows inserts two rows of store data per printout and records every
 * value it creates as text formatted the way the report prints it. These values go into the Sample
 * that the checks walk. The data rows cross seven printouts with one ordinary-data locale and
 * three long-data locales. Long data fills text fields to their size and uses extreme amounts,
 * durations and odometre readings. Dialogs are answered by scripts queued on the ListPageFixture
 * before the action that opens them.
 */
#include "core/currency.h"
#include "core/datetime.h"
#include "dialogs/customtimesheet.h"
#include "dialogs/viewnotes.h"
#include "listpagefixture.h"
#include "pages/listclientsusercontrol.h"
#include "pages/listglusercontrol.h"
#include "pages/listprojectsusercontrol.h"
#include "pages/listtimesheetsusercontrol.h"
#include "pages/listvehiclesusercontrol.h"
#include "picking.h"
#include "reports/printtext.h"
#include "text/datetimetext.h"
#include "text/durationtext.h"
#include "typing.h"
#include "widgets/datetimeboxes.h"
#include "widgets/editbutton.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

// Every list page and both reports printed to PDF from ordinary and from long data, in
// four locales (the C locale spells its months: "28 May 2025"): the PDF's text holds every value of every row whole, short forms (dates,
// times, amounts, phone and reference numbers) each on one line, nothing cut with "…",
// and the totals the rows add up to.
namespace {

// The order must match the templates list in everyValuePrintsWhole, which is indexed by
// int(printout).
enum class Printout { Clients, Projects, Timesheets, Ledger, Vehicles, CustomReport, Notes };

// A value as the PDF must show it; a short form must stand on one line.
struct Printed {
    QString text;
    // When set, the value is also checked against the layout text, not only the raw text.
    bool oneLine = false;
};

// The rows of a printout and what it must show.
struct Sample {
    QList<Printed> values;
    QStringList totals;  // one line each
};

// The text of a PDF file; ligatures ("ﬃ") as their letters.
QString pdfText(const QString &path, const QString &mode)
{
    QProcess process;
    // Given - as its output file, pdftotext writes to standard output; mode is -raw for drawing
    // order or -layout for the page's layout.
    process.start(QStringLiteral("pdftotext"), {mode, path, QStringLiteral("-")});
    // waitForFinished gives up after its default 30 seconds; a failure or a nonzero exit ends the
    // whole test run through qFatal.
    if (!process.waitForFinished() || process.exitCode() != 0)
        qFatal("pdftotext could not read %s (scripts/setup installs it)", qPrintable(path));
    // NFKC normalisation turns compatibility characters into plain letters, so the recorded values
    // can be found as they were created.
    return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

QString withoutBlanks(QString text)
{
    // With Unicode properties, \s also matches Unicode spaces such as the no-break space; the
    // expression is built once and reused.
    static const QRegularExpression blanks(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption);
    return text.remove(blanks);
}

// pattern repeated to exactly size characters.
QString sized(const QString &pattern, int size)
{
    // Enough whole copies are joined and then cut: pattern ab with size 5 gives 5/2+1 = 3 copies,
    // ababab, cut to ababa. The pattern must not be empty.
    return pattern.repeated(size / pattern.size() + 1).left(size);
}

class Rows {
public:
    // Holds a reference to the fixture, which must outlive the Rows.
    Rows(ListPageFixture &fixture, bool longData) : m_fixture(fixture), m_long(longData) {}

    // Every helper below appends to it as a side effect; the checks read it after printing.
    Sample sample;
    // The custom report picks its client by this name.
    QString clientName;  // of the last client inserted

    // A text of the row, the long form filling its field's size.
    QString text(const QString &ordinary, const QString &longPattern, int size, int row, bool oneLine = false)
    {
        // The long form is the pattern sized one short of the field, then the row number, so a
        // one-digit row fills the field exactly: pattern 0, size 10, row 1 gives 0000000001.
        QString value = m_long ? sized(longPattern, size - 1) + QString::number(row) : ordinary + QString::number(row);
        sample.values.append({value, oneLine});
        return value;
    }
    Variant value(const Variant &value, FieldType type)
    {
        // Recorded as PrintText formats it for the type under the current locale, and always as a
        // one-line value.
        sample.values.append({PrintText::ofValue(value, type), true});
        return value;
    }
    Variant money(qint64 cents, int row)
    {
        const qint64 largest = std::numeric_limits<qint64>::max();
        // Ordinary rows scale cents by 100, so 12050 becomes 1205000. Long rows put the largest
        // qint64 in row 1 and -100 in row 2, so the two still sum without overflowing.
        return value(Currency::fromScaled(m_long ? (row == 1 ? largest : -100) : cents * 100), FieldType::Currency);
    }
    // Each row's day falls ten days after the previous row's. Row 1's time is 23:59:59 and every
    // other row's is 09:59:59.
    Variant date(int row) { return value(Variant::dateTime(day(row)), FieldType::Date); }
    Variant time(int row) { return value(Variant::dateTime(day(row) + clock(row)), FieldType::Time); }
    Variant duration(int minutes)
    {
        // A duration is a fraction of a day: 90 minutes is 90/1440 = 0.0625, recorded as
        // DurationText prints it.
        const Variant length = Variant::dateTime(minutes / 1440.0);
        sample.values.append({DurationText::ofValue(length), true});
        return length;
    }
    void total(const QString &line) { sample.totals.append(line); }
    bool isLong() const { return m_long; }

    void client(const QString &key, int row)
    {
        // The sizes passed to text are the lengths the long data fills; the code, phone and mobile
        // must print on one line.
        m_fixture.insert(QStringLiteral("client"),
                         {{"CL_PK", key},
                          {"CL_Name", text("Acme Widgets Pty Ltd ", "Wilhelmina Wombat Widgets & Woodworks ", 50, row)},
                          {"CL_Code", text("ACME0", "0", 10, row, true)},
                          {"CL_Contact", text("Ann-Marie Smith ", "Maximilian Wolfgang ", 30, row)},
                          {"CL_Email", text("ann.marie@acme-widgets.exampl", "mmmmmw.wwwwmm@", 30, row)},
                          {"CL_Phone", text("+44 20 7946 095", "+44 20 7946 0958 ", 20, row, true)},
                          {"CL_Mobile", text("+44 7700 90012", "+61 412 345 678 ", 20, row, true)},
                          {"CL_DefaultRate", money(12050, row)}});
    }
    void project(const QString &key, const QString &client, int row)
    {
        // PR_PR is set to the project's own key and PR_LevelNo to 1. The code, both dates and both
        // amounts are recorded as one-line values.
        m_fixture.insert(QStringLiteral("project"),
                         {{"PR_PK", key},
                          {"PR_CL", client},
                          {"PR_PR", key},
                          {"PR_LevelNo", 1},
                          {"PR_Name", text("Website Redesign ", "Warehouse Management Workflow ", 50, row)},
                          {"PR_Code", text("WEB-2025-0", "PRJ-00000000000000000000", 20, row, true)},
                          {"PR_StartDate", date(row)},
                          {"PR_EndDate", date(row + 2)},
                          {"PR_Status", text("Active ", "Waiting on Approval ", 20, row)},
                          {"PR_Rate", money(9500, row)},
                          {"PR_TotalCost", money(420000, row)}});
    }

private:
    // In May: the widest month name of the forms that spell it.
    static TDateTime day(int row) { return DateTimeValue::encodeDate(2025, 5, 8) + row * 10; }
    static TDateTime clock(int row) { return DateTimeValue::encodeTime(row == 1 ? 23 : 9, 59, 59, 0); }

    ListPageFixture &m_fixture;
    bool m_long;
};

// Two rows of the printout's table (with their clients and projects) in the store.
void insertRows(Printout printout, ListPageFixture &fixture, Rows &rows)
{
    // The notes report takes its values from printNotes and needs no store rows.
    if (printout == Printout::Notes)
        return;
    for (int row = 1; row <= 2; ++row) {
        // The custom report covers one client: both its rows are that client's.
        const bool oneClient = printout == Printout::CustomReport;
        const QString client = QStringLiteral("C%1").arg(oneClient ? 1 : row);
        const QString project = QStringLiteral("P%1").arg(row);
        // A client printout needs only the full client rows.
        if (printout == Printout::Clients) {
            rows.client(client, row);
            continue;
        }
        // Other printouts insert a client with its name only, once for the custom report, so that
        // name is recorded once; clientName keeps the last name inserted.
        if (row == 1 || !oneClient) {
            rows.clientName = rows.text("Acme Widgets ", "Wilhelmina Wombat Widgets & Woodworks ", 50, row);
            fixture.insert(QStringLiteral("client"), {{"CL_PK", client}, {"CL_Name", rows.clientName}});
        }
        if (printout == Printout::Projects) {
            rows.project(project, client, row);
            continue;
        }
        // A project with only its keys, its level and its name.
        fixture.insert(QStringLiteral("project"), {{"PR_PK", project}, {"PR_CL", client}, {"PR_PR", project}, {"PR_LevelNo", 1},
                                                    {"PR_Name", rows.text("Website ", "Warehouse Management Workflow ", 50, row)}});
        const QString key = QStringLiteral("K%1").arg(row);
        switch (printout) {
        case Printout::Timesheets:
        case Printout::CustomReport:
            fixture.insert(QStringLiteral("timesheet"),
                           {{"TS_PK", key}, {"TS_CL", client}, {"TS_PR", project}, {"TS_Billable", true},
                            {"TS_StartDate", rows.date(row)}, {"TS_StartTime", rows.time(row)},
                            {"TS_EndDate", rows.date(row + 1)}, {"TS_EndTime", rows.time(row + 1)},
                            {"TS_TotalDuration", rows.duration(rows.isLong() ? 9999 * 60 : 90)},
                            {"TS_TotalPause", rows.duration(15)}, {"TS_TotalInterrupt", rows.duration(30)},
                            {"TS_Rate", rows.money(12000, row)}, {"TS_TotalAmount", rows.money(18000, row)}});
            break;
        case Printout::Ledger:
            fixture.insert(QStringLiteral("account"),
                           {{"GL_PK", key}, {"GL_CL", client}, {"GL_PR", project}, {"GL_Date", rows.date(row)},
                            {"GL_Type", rows.text("DEBIT", "CREDIT ", 10, row)},
                            {"GL_CreditAmount", rows.money(0, row)}, {"GL_DebitAmount", rows.money(123450, row)},
                            {"GL_Category", rows.text("Office Supplies ", "Workplace Wellbeing Allowance ", 50, row)},
                            {"GL_PaymentType", rows.text("Cheque ", "Money Order Mw ", 20, row)},
                            {"GL_ReferenceNo", rows.text("CHQ-00012345", "CHQ-00000000000000000000", 20, row, true)}});
            break;
        // Only Vehicles reaches here, since Clients and Projects continued earlier and Notes
        // returned.
        default:
            fixture.insert(QStringLiteral("vehicle"),
                           {{"VE_PK", key}, {"VE_CL", client}, {"VE_PR", project},
                            {"VE_PlateNumber", rows.text("ABC-12", "WMW-MWM-WMW-MWM-", 20, row)},
                            {"VE_TripType", rows.text("Business ", "Workshop Maintenance ", 20, row)},
                            {"VE_StartDate", rows.date(row)}, {"VE_EndDate", rows.date(row + 1)},
                            {"VE_OdometreStart", rows.value(rows.isLong() ? 2147483600 : 12345, FieldType::Integer)},
                            {"VE_OdometreEnd", rows.value(rows.isLong() ? 2147483647 : 12420, FieldType::Integer)}});
        }
    }
}

// The totals the two timesheets add up to.
void expectTotals(Printout printout, Rows &rows)
{
    const auto money = [](qint64 scaled) { return PrintText::ofValue(Currency::fromScaled(scaled), FieldType::Currency); };
    const auto hours = [](int minutes) { return DurationText::ofValue(Variant::dateTime(minutes / 1440.0)); };
    // Sums of the two rows: long data gives 2 × 9999 hours and an amount of max plus -100;
    // ordinary data gives 2 × 90 minutes and 2 × 1800000 scaled. Pauses of 2 × 15 and interrupts
    // of 2 × 30 apply in both.
    const int worked = rows.isLong() ? 2 * 9999 * 60 : 180;
    const qint64 amount = rows.isLong() ? std::numeric_limits<qint64>::max() - 100 : 2 * 18000 * 100;
    // A total line is the four figures in report order, separated by single spaces, and it must
    // stand whole on one line.
    const QString figures = QStringList{hours(worked), hours(30), hours(60), money(amount)}.join(QLatin1Char(' '));
    // Only the two timesheet printouts carry totals; the others leave the list empty.
    if (printout == Printout::Timesheets)
        rows.total(QStringLiteral("Total ") + figures);
    if (printout == Printout::CustomReport)
        rows.total(QStringLiteral("Report Total ") + figures);
}

// Runs the report's preview and writes what it shows as a PDF file.
void queuePdf(ListPageFixture &fixture, Report &report, const QString &path)
{
    // report is captured by reference, so it must still exist when the preview runs; returning
    // Rejected closes the preview after the export.
    fixture.dialogs.queue(QStringLiteral("ReportPreview"), [&report, path](QDialog &) {
        report.exportPdf(path);
        return int(QDialog::Rejected);
    });
}

template <class Page>
void printList(ListPageFixture &fixture, const QString &table, const QString &path)
{
    Page &page = fixture.open<Page>(table);
    // Queued before PrintAction fires, so the script is waiting when the preview opens.
    queuePdf(fixture, page.Reporter, path);
    page.PrintAction->trigger();
}

void printCustomReport(ListPageFixture &fixture, const QString &clientName, const QString &path)
{
    fixture.dialogs.queue(QStringLiteral("CustomTimesheetForm"), [&fixture, clientName, path](QDialog &dialog) {
        auto &form = static_cast<TCustomTimesheetForm &>(dialog);
        // Queued before the button is clicked, so the picker that the CL_Name button opens selects
        // clientName.
        queuePick(fixture.dialogs, clientName);
        form.CL_Name->button()->click();
        // The range is typed in the current locale's date format, so it parses under each test
        // locale, and it spans both timesheets.
        typeInto(form.TS_StartDate->lineEdit(), DateTimeText::formatDate(DateTimeValue::encodeDate(2025, 5, 1)));
        typeInto(form.TS_EndDate->lineEdit(), DateTimeText::formatDate(DateTimeValue::encodeDate(2026, 3, 1)));
        // The nested preview is queued inside the form's script, ahead of the Print click that
        // opens it.
        queuePdf(fixture, form.Reporter, path);
        form.PrintButton->click();
        return int(QDialog::Rejected);
    });
    TCustomTimesheetForm form;
    ModalRunner::exec(form);
}

void printNotes(ListPageFixture &fixture, Rows &rows, const QString &path)
{
    // Client, project and lines are recorded as row 1 values. Long data writes 150 lines, each
    // about 120 characters; ordinary data writes three.
    const QString client = rows.text("Acme Widgets ", "Wilhelmina Wombat Widgets & Woodworks ", 50, 1);
    const QString project = rows.text("Website ", "Warehouse Management Workflow ", 50, 1);
    QStringList lines;
    for (int line = 1; line <= (rows.isLong() ? 150 : 3); ++line)
        lines << rows.text("Called about the invoice ", "Wrote the weekly warehouse workflow review ", 120, line);
    fixture.dialogs.queue(QStringLiteral("ViewNotesForm"), [&fixture, path](QDialog &dialog) {
        auto &viewer = static_cast<TViewNotesForm &>(dialog);
        queuePdf(fixture, viewer.Reporter, path);
        viewer.PrintButton->click();
        return int(QDialog::Accepted);
    });
    // Opens the notes viewer, whose queued script prints it.
    ShowNotes(client, project, lines.join(QLatin1Char('\n')));
}

}  // namespace

Q_DECLARE_METATYPE(Printout)

class PrintedListsTest : public QObject {
    Q_OBJECT
private slots:
    // Each data row sets its own default locale, and cleanup puts en_US back for the next one.
    void cleanup() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void everyValuePrintsWhole_data();
    void everyValuePrintsWhole();
};

void PrintedListsTest::everyValuePrintsWhole_data()
{
    QTest::addColumn<Printout>("printout");
    QTest::addColumn<bool>("longData");
    QTest::addColumn<QString>("locale");
    const QList<QPair<const char *, Printout>> printouts{
        {"Clients", Printout::Clients},       {"Projects", Printout::Projects},
        {"Timesheets", Printout::Timesheets}, {"Credits/Debits", Printout::Ledger},
        {"Vehicles", Printout::Vehicles},     {"custom timesheet report", Printout::CustomReport},
        {"notes report", Printout::Notes}};
    // Each printout gets four data rows: ordinary data in en_US, and long data in de_DE, es_US and
    // C.
    for (const auto &[name, printout] : printouts) {
        QTest::addRow("%s, ordinary data, en_US", name) << printout << false << "en_US";
        QTest::addRow("%s, long data, de_DE", name) << printout << true << "de_DE";
        QTest::addRow("%s, long data, es_US", name) << printout << true << "es_US";
        QTest::addRow("%s, long data, C", name) << printout << true << "C";
    }
}

void PrintedListsTest::everyValuePrintsWhole()
{
    QFETCH(Printout, printout);
    QFETCH(bool, longData);
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    ListPageFixture fixture;
    static const QStringList templates{"listclientsreportform.frf", "listprojectsreportform.frf",
                                       "listtimesheetsreportform.frf", "listglreportform.frf",
                                       "listvehiclesreportform.frf", "customlisttimesheetsreportform.frf",
                                       "notesreportform.frf"};
    fixture.installTemplate(templates.at(int(printout)));
    Rows rows(fixture, longData);
    insertRows(printout, fixture, rows);
    // Totals come from the same Rows, computed before printing.
    expectTotals(printout, rows);

    const QString path = QDir(fixture.programFolder()).filePath(QStringLiteral("printed.pdf"));
    switch (printout) {
    case Printout::Clients: printList<TListClients>(fixture, "Client", path); break;
    case Printout::Projects: printList<TListProjects>(fixture, "Project", path); break;
    case Printout::Timesheets: printList<TListTimesheets>(fixture, "Timesheet", path); break;
    case Printout::Ledger: printList<TListGeneralLedger>(fixture, "Account", path); break;
    case Printout::Vehicles: printList<TListVehicles>(fixture, "Vehicle", path); break;
    case Printout::CustomReport: printCustomReport(fixture, rows.clientName, path); break;
    case Printout::Notes: printNotes(fixture, rows, path); break;
    }
    // Every queued dialog script must have been used.
    QCOMPARE(fixture.leftOvers(), QStringList());

    // In the order the page draws them a cell's lines follow each other; laid out as on
    // paper, a line of the page holds a one-line value whole.
    const QString drawn = pdfText(path, QStringLiteral("-raw"));
    const QStringList laidOut = pdfText(path, QStringLiteral("-layout")).split(QLatin1Char('\n'));
    // Both sides are simplified, since layout mode pads columns with runs of spaces.
    const auto onOneLine = [&laidOut](const QString &text) {
        return std::any_of(laidOut.cbegin(), laidOut.cend(),
                           [&text](const QString &line) { return line.simplified().contains(text.simplified()); });
    };
    // No ellipsis may appear anywhere, since a value cut short would end in one.
    QVERIFY2(!drawn.contains(QChar(0x2026)), qPrintable(drawn));
    for (const Printed &value : std::as_const(rows.sample.values)) {
        // Whitespace is removed from both sides, so a value wrapped across lines of its cell still
        // matches in drawing order.
        QVERIFY2(withoutBlanks(drawn).contains(withoutBlanks(value.text)), qPrintable(value.text));
        // Values flagged oneLine must also appear whole within a single laid-out line.
        QVERIFY2(!value.oneLine || onOneLine(value.text), qPrintable(value.text));
    }
    for (const QString &total : std::as_const(rows.sample.totals))
        QVERIFY2(onOneLine(total), qPrintable(total));
}

QTEST_MAIN(PrintedListsTest)
#include "tst_printedlists.moc"
