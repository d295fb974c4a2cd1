/*
 * Tests the timesheet list page: how it first lists every period, how picks and dates build its
 * search condition, what Clear resets, how durations and money appear on screen, in the CSV export
 * and in the printed report, and how it is used from the keyboard. The fixture database holds six
 * periods around Christmas 2024, named by their keys; one of them points at a client and project
 * that do not exist. Dates are always chosen through the drop-down calendar, because the date
 * boxes ignore typed text. A date chosen in the calendar reaches the query as a bound date value,
 * and the shown text only follows the current default locale.
 */
#include "core/datetime.h"
#include "globaloptions.h"
#include "gui/help.h"
#include "listpagefixture.h"
#include "pages/listtimesheetsusercontrol.h"
#include "picking.h"
#include "tabchain.h"
#include "widgets/datetimeboxes.h"
#include "widgets/editbutton.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// The prompt that Find shows when no pick and no date has been given.
const QString NoCriterion = QStringLiteral("At least one search criterion must be specified.");

Variant day(int year, int month, int dayOfMonth)
{
    // Encodes the calendar date as a date-time Variant, the form in which the fixture stores date
    // columns.
    return Variant::dateTime(DateTimeValue::encodeDate(year, month, dayOfMonth));
}

Variant hours(int h, int m = 0)
{
    // A time of day or a length of time as a fraction of a day: for example hours(10, 45) is
    // 645/1440, about 0.448, and hours(25) is 1500/1440, above 1, which the page must still show
    // as 25:00.
    return Variant::dateTime((h * 60 + m) / 1440.0);
}

// Periods named by their keys, around Christmas 2024: Acme's on Build, Bolt's on Bolts, and
// one whose client and project rows are gone.
void insertPeriods(ListPageFixture &fixture)
{
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "A"}, {"CL_Name", "Acme"}});
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "B"}, {"CL_Name", "Bolt"}});
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "P1"}, {"PR_Name", "Build"}, {"PR_CL", "A"}, {"PR_PR", "P1"},
                                               {"PR_LevelNo", 1}});
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "P2"}, {"PR_Name", "Bolts"}, {"PR_CL", "B"}, {"PR_PR", "P2"},
                                               {"PR_LevelNo", 1}});
    const QList<std::tuple<const char *, const char *, const char *, Variant, Variant>> periods{
        {"Before", "A", "P1", day(2024, 12, 20), day(2024, 12, 20)},
        {"Crossing", "A", "P1", day(2024, 12, 24), day(2024, 12, 26)},
        {"Inside", "B", "P2", day(2024, 12, 25), day(2024, 12, 25)},
        {"Late", "A", "P1", day(2024, 12, 31), day(2025, 1, 1)},
        {"After", "B", "P2", day(2025, 1, 5), day(2025, 1, 5)},
        {"Orphan", "GONE", "GONE", day(2024, 12, 25), day(2024, 12, 25)}};
    // Each tuple becomes one timesheet row; its notes are "Notes of " followed by the key, so a
    // row can be recognised from its notes.
    for (const auto &[key, client, project, start, end] : periods)
        fixture.insert(QStringLiteral("timesheet"), {{"TS_PK", key}, {"TS_CL", client}, {"TS_PR", project},
                                                     {"TS_StartDate", start}, {"TS_EndDate", end},
                                                     {"TS_Notes", QStringLiteral("Notes of %1").arg(key)}});
}

// Chooses a date in the box's drop-down calendar, as the user does.
void pickDate(DateBox *box, const QDate &date)
{
    // Opening the drop-down first and then sending the calendar's clicked signal follows the same
    // path as a mouse click on a day.
    box->calendarButton()->click();
    // The signal is emitted directly rather than clicking a cell, so the test depends neither on
    // the calendar's layout nor on the month it shows.
    emit box->calendar()->clicked(date);
}

}  // namespace

class ListTimesheetsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, putting the locale back to US English,
    // because dateSearch changes the default locale and the expected texts elsewhere use US
    // formats.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void firstListShowsEveryPeriod();
    void dateSearch_data();
    void dateSearch();
    void clearForgetsThePickAndTheDates();
    void durationsShowAsHoursInTheGridExportAndReport();
    void keyboardReachesEverySearchBox();
};

void ListTimesheetsTest::firstListShowsEveryPeriod()
{
    ListPageFixture fixture;
    insertPeriods(fixture);
    TListTimesheets &page = fixture.open<TListTimesheets>(QStringLiteral("Timesheet"));

    // With no criterion the page selects its fixed list of fields from Timesheet with the project
    // and client joined on, and no WHERE part; the CRLF inside the FROM clause is part of the
    // expected text.
    QCOMPARE(page.qBrowse.sql(),
             QStringLiteral(
                 "SELECT PR_NAME, CL_NAME, TS_PK, TS_StartDate, TS_StartTime, TS_EndDate, TS_EndTime, "
                 "TS_TotalDuration, TS_TotalPause, TS_TotalInterrupt, TS_Rate, TS_Billable, TS_Notes, TS_CL, TS_PR, "
                 "TS_IN, PR_PK, PR_Code, PR_StartDate, PR_EndDate, PR_Rate, PR_TotalCost, PR_Status, PR_Category, "
                 "PR_LevelNo, PR_CL, PR_PR, PR_Notes, CL_PK, CL_Contact, CL_Email, CL_Phone, CL_Mobile, CL_Fax, "
                 "CL_DefaultRate, CL_Notes, CL_AddressLine1, CL_AddressLIne2, CL_Suburb, CL_PostCode, "
                 "CL_State, TS_TotalAmount "
                 "FROM Timesheet LEFT JOIN PROJECT ON PR_PK = TS_PR\r\nLEFT JOIN CLIENT ON CL_PK = TS_CL "
                 "ORDER BY CL_NAME ASC "));
    QCOMPARE(page.StatusBar1->currentMessage(), QStringLiteral("Sorted By Client"));
    // 42 is the number of fields listed in the query above; CL_Code is not among them.
    QCOMPARE(page.qBrowse.fieldCount(), 42);
    QVERIFY(!page.qBrowse.hasField(QStringLiteral("CL_Code")));
    // The period whose client and project are gone is listed, with empty names, first.
    QCOMPARE(fixture.listed(QStringLiteral("TS_PK")),
             QStringList({"Orphan", "Before", "Crossing", "Late", "Inside", "After"}));
    // An empty client name sorts ahead of Acme under ORDER BY CL_NAME ASC, which puts the orphan
    // period first.
    QCOMPARE(fixture.listed(QStringLiteral("CL_NAME")).mid(0, 2), QStringList({"", "Acme"}));
    QCOMPARE(fixture.listed(QStringLiteral("PR_NAME")).mid(0, 2), QStringList({"", "Build"}));

    fixture.selectRow(1);
    QCOMPARE(fixture.viewNotes(), QStringList({"Acme", "Build", "Notes of Before"}));
    // Although row 1 is selected, GetSelectedKey(0) returns the key of row 0.
    QCOMPARE(page.GetSelectedKey(0), QStringLiteral("Orphan"));

    // The period whose client and project are gone opens in its editor, with empty names.
    fixture.selectRow(0);
    // The editor is opened for the selected orphan row, and its key, client name and project name
    // fields are read back.
    QCOMPARE(fixture.openInEditor(QStringLiteral("EditTimesheet"), {"TS_PK", "CL_Name", "PR_Name"}),
             QStringList({"Orphan", "", ""}));
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void ListTimesheetsTest::dateSearch_data()
{
    // In each row, locale becomes the default before the page is opened, pick is a tree node or
    // empty, start and end are the dates chosen or invalid when not chosen, shownStart is the
    // expected start box text, where the expected condition and found the keys listed.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("shownStart");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("found");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDate christmas(2024, 12, 25);
    const QDate newYearsEve(2024, 12, 31);
    // Both date conditions end in CRLF and are joined with " AND ", the same way as the pick
    // conditions.
    const QString byStart = QStringLiteral("TS_STARTDATE >= :StartDate\r\n");
    const QString byEnd = QStringLiteral("TS_ENDDATE <= :EndDate\r\n");
    // From Christmas on, Late (Dec 31), Inside (Dec 25) and After (Jan 5) are listed, while
    // Crossing, which starts Dec 24, is not; the orphan starts on Dec 25, so it matches too.
    QTest::newRow("start only: periods that start on or after it")
        << english << "" << christmas << QDate() << "12/25/2024" << byStart
        << QStringList{"Orphan", "Late", "Inside", "After"};
    // Ending by Dec 31 takes in Before, Crossing and Inside, and leaves out Late, which ends on
    // Jan 1.
    QTest::newRow("end only: periods that end on or before it")
        << english << "" << QDate() << newYearsEve << "" << byEnd
        << QStringList{"Orphan", "Before", "Crossing", "Inside"};
    // Both bounds apply together, so only periods lying wholly between Dec 25 and Dec 31 remain.
    QTest::newRow("both: periods inside the range")
        << english << "" << christmas << newYearsEve << "12/25/2024" << byStart + " AND " + byEnd
        << QStringList{"Orphan", "Inside"};
    // Crossing runs from Dec 24 to Dec 26; its end falls inside the range but its start does not,
    // so the start condition leaves it out.
    QTest::newRow("a period crossing the start is not listed")
        << english << "" << christmas << QDate(2024, 12, 26) << "12/25/2024" << byStart + " AND " + byEnd
        << QStringList{"Orphan", "Inside"};
    // Jan 1 is shown as 1/1/2025, with no leading zeros, and the query simply matches no rows.
    QTest::newRow("start after end: nothing, and no error")
        << english << "" << QDate(2025, 1, 1) << christmas << "1/1/2025" << byStart + " AND " + byEnd
        << QStringList();
    // The pick conditions come first, then the date condition; the orphan is left out because its
    // client key matches no pick, which leaves Bolt's Inside and After.
    QTest::newRow("a picked project and a date")
        << english << "Bolts" << christmas << QDate() << "12/25/2024"
        << "(TS_CL = :ClientKey)\r\n AND (TS_PR = :ProjectKey)\r\n AND " + byStart << QStringList{"Inside", "After"};
    // The day before the month: read as text by the database, 25.12.2024 would be no date.
    QTest::newRow("German dates") << QLocale(QLocale::German, QLocale::Germany) << "" << christmas << newYearsEve
                                  << "25.12.2024" << byStart + " AND " + byEnd << QStringList{"Orphan", "Inside"};
    // In this locale the day also comes first, with slashes, and the bound parameter is the same
    // date value as in US English.
    QTest::newRow("US Spanish dates") << QLocale(QLocale::Spanish, QLocale::UnitedStates) << "" << christmas
                                      << QDate() << "25/12/2024" << byStart
                                      << QStringList{"Orphan", "Late", "Inside", "After"};
}

void ListTimesheetsTest::dateSearch()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, pick);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    // Set before the page is created, so that the date boxes format their text in this locale.
    QLocale::setDefault(locale);
    ListPageFixture fixture;
    insertPeriods(fixture);
    TListTimesheets &page = fixture.open<TListTimesheets>(QStringLiteral("Timesheet"));

    // An empty pick means no tree dialog is queued and the client box's button is never clicked.
    if (!pick.isEmpty()) {
        queuePick(fixture.dialogs, pick);
        page.CL_Name->button()->click();
    }
    if (start.isValid())
        pickDate(page.TS_StartDate, start);
    if (end.isValid())
        pickDate(page.TS_EndDate, end);
    page.ButtonFind->click();

    QTEST(page.TS_StartDate->text(), "shownStart");
    QTEST(page.FWhereClause, "where");
    // The dates reach the database as day numbers, never as text.
    const Params &params = page.qBrowse.query().params;
    // A date that was not chosen must leave its parameter as an empty Variant; otherwise it must
    // be the same date value that DateTimeValue::fromDate gives for the chosen day.
    QCOMPARE(params.value(QStringLiteral("StartDate")),
             start.isValid() ? Variant::dateTime(DateTimeValue::fromDate(start)) : Variant());
    QCOMPARE(params.value(QStringLiteral("EndDate")),
             end.isValid() ? Variant::dateTime(DateTimeValue::fromDate(end)) : Variant());
    QTEST(fixture.listed(QStringLiteral("TS_PK")), "found");
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void ListTimesheetsTest::clearForgetsThePickAndTheDates()
{
    ListPageFixture fixture;
    insertPeriods(fixture);
    TListTimesheets &page = fixture.open<TListTimesheets>(QStringLiteral("Timesheet"));
    // A date alone is a criterion.
    pickDate(page.TS_EndDate, QDate(2024, 12, 20));
    page.ButtonFind->click();
    // Only Before ends on or before Dec 20.
    QCOMPARE(fixture.listed(QStringLiteral("TS_PK")), QStringList{"Before"});

    // The Build pick and a start date are set after the earlier Find, so that Clear has to forget
    // a pick, both dates and a condition in use.
    queuePick(fixture.dialogs, QStringLiteral("Build"));
    page.CL_Name->button()->click();
    pickDate(page.TS_StartDate, QDate(2024, 12, 1));
    page.ButtonFind->click();
    page.ClearAction->trigger();

    // The boxes, the client and project keys, and the stored condition all go back to empty.
    QCOMPARE(QStringList({page.CL_Name->text(), page.PR_Name->text(), page.TS_StartDate->text(),
                          page.TS_EndDate->text(), page.FClientKey, page.FProjectKey, page.FWhereClause}),
             QStringList({"", "", "", "", "", "", ""}));
    // The date values are null as well as their texts being empty, so the next Find does not bind
    // an old date.
    QVERIFY(page.TS_StartDate->value().isNull() && page.TS_EndDate->value().isNull());
    // Clear runs the list again without a condition, bringing back all six periods.
    QCOMPARE(page.dsBrowse.rowCount(), 6);
    // The calendar opens on the current month again.
    page.TS_StartDate->calendarButton()->click();
    // After Clear the calendar selects this date rather than Dec 1, 2024, the start date picked
    // before Clear.
    QCOMPARE(page.TS_StartDate->calendar()->selectedDate(), QDate(2026, 3, 2));
    // Hides the calendar popup again so that it does not stay open for the Find that follows.
    page.TS_StartDate->calendar()->hide();

    // With everything cleared, Find shows the no-criterion prompt again.
    page.ButtonFind->click();
    QCOMPARE(fixture.prompter.texts(), QStringList{NoCriterion});
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void ListTimesheetsTest::durationsShowAsHoursInTheGridExportAndReport()
{
    ListPageFixture fixture;
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "A"}, {"CL_Name", "Acme"}});
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "P1"}, {"PR_Name", "Build"}, {"PR_CL", "A"}});
    // A day and an hour at work; the amount is the one stored, whatever the rate says.
    fixture.insert(QStringLiteral("timesheet"),
                   {{"TS_PK", "T1"}, {"TS_CL", "A"}, {"TS_PR", "P1"}, {"TS_StartDate", day(2026, 3, 1)},
                    {"TS_StartTime", hours(9)}, {"TS_EndDate", day(2026, 3, 2)}, {"TS_EndTime", hours(10, 45)},
                    {"TS_TotalDuration", hours(25)}, {"TS_TotalPause", hours(0, 15)},
                    {"TS_TotalInterrupt", hours(0, 30)}, {"TS_Rate", Currency::fromScaled(400000)},
                    {"TS_Billable", true}, {"TS_TotalAmount", Currency::fromScaled(12345600)}});
    // T2 has a duration but no times, pause, interrupt, rate or amount, so those cells must show
    // empty rather than 0:00 or $0.00.
    fixture.insert(QStringLiteral("timesheet"), {{"TS_PK", "T2"}, {"TS_CL", "A"}, {"TS_PR", "P1"},
                                                 {"TS_StartDate", day(2026, 3, 2)}, {"TS_TotalDuration", hours(1, 30)},
                                                 {"TS_Billable", false}});
    // T3 has only a start date; its duration cell is empty as well.
    fixture.insert(QStringLiteral("timesheet"), {{"TS_PK", "T3"}, {"TS_CL", "A"}, {"TS_PR", "P1"},
                                                 {"TS_StartDate", day(2026, 3, 3)}});
    // The page is opened only after the rows are inserted, so its first list contains all three.
    TListTimesheets &page = fixture.open<TListTimesheets>(QStringLiteral("Timesheet"));

    // Cells are joined with "|": the stored values hours(9) and hours(10, 45) appear as clock
    // times, hours(25) as 25:00 instead of wrapping past a day, and the scaled currency values
    // 400000 and 12345600 as $40.00 and $1,234.56.
    QCOMPARE(fixture.shownRow(0), QStringLiteral("Acme|Build|3/1/2026|9:00:00 AM|3/2/2026|10:45:00 AM|"
                                                 "25:00|0:15|0:30|$40.00|Yes|$1,234.56"));
    // A false Billable value shows as No, and the empty cells keep their places between the
    // separators.
    QCOMPARE(fixture.shownRow(1), QStringLiteral("Acme|Build|3/2/2026||||1:30||||No|"));
    QCOMPARE(fixture.shownRow(2), QStringLiteral("Acme|Build|3/3/2026||||||||No|"));
    // Column 6 is headed Duration.
    QCOMPARE(page.dsBrowse.headerData(6, Qt::Horizontal).toString(), QStringLiteral("Duration"));

    // The export writes the list's fields, durations as hours and minutes.
    const QString text = fixture.exportAsCsv();
    // The CSV header must contain these field names in this order.
    QVERIFY2(text.contains(QLatin1String("PR_Name,CL_Name,TS_PK,TS_StartDate,TS_StartTime,TS_EndDate,TS_EndTime,"
                                         "TS_TotalDuration,TS_TotalPause,TS_TotalInterrupt,TS_Rate")),
             qPrintable(text));
    // In the export, durations keep the hours:minutes form and money is written without its
    // currency sign.
    QVERIFY2(text.contains(QLatin1String(",25:00,0:15,0:30,40.00,")), qPrintable(text));
    QVERIFY(!text.contains(QLatin1String("CL_Code")));

    // So does the report, with the totals under the list.
    fixture.installTemplate(QStringLiteral("listtimesheetsreportform.frf"));
    // Printing uses the report template installed just above.
    const QStringList printed = fixture.print();
    // The report file is looked up in the reports folder set in the global options.
    QCOMPARE(page.FReportFile, GlobalOptions->FReportsFolder + QStringLiteral("listtimesheetsreportform.frf"));
    const QString report = printed.join(QLatin1Char('|'));
    QVERIFY2(report.contains(QLatin1String("List Timesheets Report|Client|")), qPrintable(report));
    // The report shows the same hour formats as the grid and drops the currency sign from the
    // money.
    QVERIFY2(report.contains(QLatin1String("|25:00|0:15|0:30|40.00|1,234.56|")), qPrintable(report));
    QVERIFY2(report.contains(QLatin1String("|1:30|")), qPrintable(report));
    // Totals: 25:00 plus 1:30 gives 26:30, the pause and interrupt come from T1 alone, and so does
    // the only stored amount.
    QVERIFY2(report.contains(QLatin1String("|Total|26:30|0:15|0:30|1,234.56|")), qPrintable(report));
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void ListTimesheetsTest::keyboardReachesEverySearchBox()
{
    ListPageFixture fixture;
    TListTimesheets &page = fixture.open<TListTimesheets>(QStringLiteral("Timesheet"));
    // The tab chain is collected from the tool bar's New button, which comes before the search
    // boxes.
    page.ToolBar1->widgetForAction(page.NewAction)->setFocus();
    const QList<QWidget *> chain = tabChain(&page);
    const QStringList names = spokenNames(chain);
    // Only the part of the chain from the client box on is compared, so controls before it on the
    // page do not affect the check.
    QCOMPARE(names.mid(names.indexOf(QStringLiteral("Client:"))),
             QStringList({"Client:", "Choose client or project", "Project:", "Start Date:", "End Date:", "Find",
                          "Clear", "List"}));
    // Every control in the chain, not only those compared above, must have a spoken name.
    QVERIFY2(!names.contains(QString()), qPrintable(names.join(QLatin1Char('|'))));
    // Each control in the chain must carry help context 18.
    for (QWidget *control : chain)
        QCOMPARE(helpContextOf(control), 18);

    // F4 in a date box drops its calendar down, Enter there takes the date, and Enter in
    // the box runs Find; typing changes nothing.
    QTest::keyClicks(page.TS_StartDate->lineEdit(), QStringLiteral("12/25/2024"));
    // Typing a full date into the start box leaves its text empty.
    QCOMPARE(page.TS_StartDate->text(), QString());
    // F4 pressed in the box's line edit opens the calendar.
    QTest::keyClick(page.TS_StartDate->lineEdit(), Qt::Key_F4);
    QCalendarWidget *calendar = page.TS_StartDate->calendar();
    QVERIFY(calendar->isVisible());
    QCOMPARE(calendar->accessibleName(), QStringLiteral("Select Start Date"));
    // The calendar's activated signal is what Enter in the calendar sends, and it takes the date
    // into the box.
    emit calendar->activated(QDate(2024, 12, 25));
    // Return in the box runs Find, and the date alone makes the start condition.
    QTest::keyClick(page.TS_StartDate->lineEdit(), Qt::Key_Return);
    QCOMPARE(page.FWhereClause, QStringLiteral("TS_STARTDATE >= :StartDate\r\n"));
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

QTEST_MAIN(ListTimesheetsTest)
#include "tst_listtimesheets.moc"
