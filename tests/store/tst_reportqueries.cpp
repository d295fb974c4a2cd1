/*
 * Checks dmData->OpenReportData, which opens ProjectData as master rows, one per project of a
 * client, and TimesheetData as the detail rows of the current project. The selection is filtered
 * by an optional project, a date range and a billable flag. Rows come from ReportRows::insert, and
 * reportRows() walks every master row with its detail rows into a sorted list of strings for
 * comparison. The cases cover filtering by client and project, keys that contain quotes or look
 * like SQL, times of day at both ends of the range, an open end and a reversed range.
 */
#include "DataModule.h"
#include "reportrows.h"
#include "storefixture.h"

#include <QTest>

namespace {

// Passed as the ending date, 0 means no upper limit, as the "no ending date" case expects.
const TDateTime NoEnd = 0;

// Each master row as "client/project:" and the keys of its detail rows in their order,
// sorted by project, since the master rows come in no set order.
QStringList reportRows()
{
    QStringList rows;
    Query &master = dmData->ProjectData;
    for (master.first(); !master.eof(); master.next()) {
        QString row = master.fieldValue(QStringLiteral("CL_Name")).toText() + QLatin1Char('/')
                      + master.fieldValue(QStringLiteral("PR_Name")).toText() + QLatin1Char(':');
        SplitDetail &detail = dmData->TimesheetData;
        // Detail is rewound for each master row and yields only that row's timesheets; the test
        // relies on the detail following the master's position.
        for (detail.first(); !detail.eof(); detail.next())
            row += QLatin1Char(' ') + detail.fieldValue(QStringLiteral("TS_PK")).toText();
        rows << row;
    }
    rows.sort();
    return rows;
}

TDateTime day(int month, int dayOfMonth, int hour = 0)
{
    // For example, day(3, 2, 15) is 2 March 2026 at 15:00; the hour defaults to midnight.
    return DateTimeValue::encodeDate(2026, month, dayOfMonth) + DateTimeValue::encodeTime(hour, 0);
}

}  // namespace

class ReportQueriesTest : public QObject {
    Q_OBJECT
private slots:
    void selectsTheClientsTimesheetsByProject_data();
    void selectsTheClientsTimesheetsByProject();
    void bothQueriesOpenOnTheFirstProject();
};

void ReportQueriesTest::selectsTheClientsTimesheetsByProject_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("project");
    QTest::addColumn<TDateTime>("start");
    QTest::addColumn<TDateTime>("end");
    QTest::addColumn<bool>("billable");
    QTest::addColumn<QStringList>("rows");

    const TDateTime first = ReportRows::FirstDay;
    const TDateTime last = ReportRows::LastDay;
    // Acme's key, like its project's key {P'1}, holds a single quote, so keys have to reach the
    // query intact.
    const QString acme = QStringLiteral("{C'1}");
    QTest::newRow("billable, both ends of the range included")
        << acme << QString() << first << last << true
        << QStringList{"Acme/Paint:", "Acme/Roof: T7", "Acme/Site: T2 T1 T3"};
    QTest::newRow("not billable") << acme << QString() << first << last << false
                                  << QStringList{"Acme/Paint:", "Acme/Roof: T8", "Acme/Site: T6"};
    // Picking a project keeps out its sub-project Roof's timesheets.
    QTest::newRow("a project, without its sub-project's rows")
        << acme << QStringLiteral("{P'1}") << first << last << true << QStringList{"Acme/Site: T2 T1 T3"};
    QTest::newRow("a sub-project") << acme << QStringLiteral("{P2}") << first << last << false
                                   << QStringList{"Acme/Roof: T8"};
    // A project of another client gives no rows, so the client filter also holds when a project is
    // given.
    QTest::newRow("another client's project") << acme << QStringLiteral("{P4}") << first << last << true
                                              << QStringList();
    QTest::newRow("another client") << QStringLiteral("{C2}") << QString() << first << last << true
                                    << QStringList{"Bravo/Shed: T10"};
    QTest::newRow("a client without projects") << QStringLiteral("{C3}") << QString() << first << last << true
                                               << QStringList();
    QTest::newRow("no client picked") << QString() << QString() << first << last << true << QStringList();
    // A key that looks like SQL matches nothing and selects no rows.
    QTest::newRow("a key made to look like SQL") << QStringLiteral("x' OR '1'='1") << QString() << first << last
                                                 << true << QStringList();
    QTest::newRow("a beginning date with a time of day keeps that day")
        << acme << QString() << day(3, 2, 15) << last << true
        << QStringList{"Acme/Paint:", "Acme/Roof: T7", "Acme/Site: T2 T1 T3"};
    QTest::newRow("an ending date with a time of day keeps that day")
        << acme << QString() << day(3, 6) << day(3, 6, 8) << true
        << QStringList{"Acme/Paint:", "Acme/Roof:", "Acme/Site: T3"};
    // With no end, T5, which lies after LastDay, is added.
    QTest::newRow("no ending date: no upper limit")
        << acme << QString() << first << NoEnd << true
        << QStringList{"Acme/Paint:", "Acme/Roof: T7", "Acme/Site: T2 T1 T3 T5"};
    QTest::newRow("one day") << acme << QString() << day(3, 3) << day(3, 3) << true
                             << QStringList{"Acme/Paint:", "Acme/Roof: T7", "Acme/Site:"};
    // A reversed range keeps the master rows but gives every project an empty detail.
    QTest::newRow("beginning after the ending") << acme << QString() << last << first << true
                                                << QStringList{"Acme/Paint:", "Acme/Roof:", "Acme/Site:"};
}

void ReportQueriesTest::selectsTheClientsTimesheetsByProject()
{
    QFETCH(QString, client);
    QFETCH(QString, project);
    QFETCH(TDateTime, start);
    QFETCH(TDateTime, end);
    QFETCH(bool, billable);
    QFETCH(QStringList, rows);
    StoreFixture fixture;
    ReportRows::insert(fixture);
    // A selection before leaves nothing behind.
    dmData->OpenReportData(QStringLiteral("{C2}"), QStringLiteral("{P4}"), 0, NoEnd, false);
    dmData->OpenReportData(client, project, start, end, billable);
    QCOMPARE(reportRows(), rows);
    // The ten timesheet rows are still there, so opening the report does not change the table.
    QCOMPARE(fixture.count("timesheet"), 10);
}

void ReportQueriesTest::bothQueriesOpenOnTheFirstProject()
{
    StoreFixture fixture;
    ReportRows::insert(fixture);
    dmData->OpenReportData(QStringLiteral("{C'1}"), QString(), ReportRows::FirstDay, ReportRows::LastDay, true);
    QVERIFY(dmData->ProjectData.isOpen() && dmData->TimesheetData.isOpen());
    // Master opens at record 0, and the detail already shows that project's timesheets.
    QCOMPARE(dmData->ProjectData.recNo(), 0);
    QVERIFY(!dmData->TimesheetData.eof());
    QCOMPARE(dmData->TimesheetData.fieldValue(QStringLiteral("TS_PR")),
             dmData->ProjectData.fieldValue(QStringLiteral("PR_PK")));
}

QTEST_MAIN(ReportQueriesTest)
#include "tst_reportqueries.moc"
