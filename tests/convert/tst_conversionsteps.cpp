/*
 * Qt Test suite that fills the converter's source tables through a ConvertFixture, runs the
 * conversion and checks two things: the log lines it returns and the rows it writes to each
 * destination table. Each test gets a fresh fixture from init, with empty source and destination
 * tables, and cleanup drops it. A test first inserts source rows with sourceSql, then calls
 * convert, then checks that no prompt was raised and reads the rows back with destinationRows. The
 * helpers in the anonymous namespace build the expected log from the fixed step headers, write
 * dates as numbers the way the source rows hold them, and read named columns of a result row as
 * text.
 */
#include "convertfixture.h"

#include "core/datetime.h"
#include "engine/connection.h"
#include "engine/tablefiles.h"
#include "filebytes.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {
QString sqlNumber(double value)
{
    // Uses 17 significant digits so a double keeps its exact value both as an SQL literal and as
    // compared text. For example, 7.5 / 24 prints as "0.3125".
    return QString::number(value, 'g', 17);
}

QString day(int year, int month, int dayOfMonth, int hour = 0, int minute = 0)
{
    // Adds the date part to the time part, so day(2023, 3, 15, 9, 0) is the 15th at 09:00. With
    // hour and minute left at 0 it gives the date-only value that the expected date columns hold.
    return sqlNumber(DateTimeValue::encodeDate(year, month, dayOfMonth) + DateTimeValue::encodeTime(hour, minute));
}

// The named columns of one result row as text, "<null>" for a column without a value.
QStringList cells(const ResultSet &rows, int row, const QStringList &columns)
{
    QStringList texts;
    for (const QString &column : columns) {
        // Looks the column up by name on each row, so callers can list columns in any order or
        // list only some of them.
        const Variant &v = rows.rows.at(row).at(rows.indexOf(column));
        // Null is tested before toText so that a missing value stays apart from an empty text.
        texts << (v.isNull() ? QStringLiteral("<null>") : v.toText());
    }
    return texts;
}

// Indexes 0 to 2 of every expected log; a project's log line therefore lands at index 3, right
// after "Converting PROJECT...".
const QStringList Started = {QStringLiteral("Data conversion started..."), QStringLiteral("Converting CLIENT..."),
                             QStringLiteral("Converting PROJECT...")};

QStringList logOf(const QStringList &timesheet, const QStringList &expense = {}, const QStringList &vehicle = {})
{
    // Client and project steps get no lines here. Tests that expect project lines insert them at
    // index 3 themselves.
    return Started + QStringList{QStringLiteral("Converting TIMESHEET...")} + timesheet
        + QStringList{QStringLiteral("Converting EXPENSE...")} + expense + QStringList{QStringLiteral("Converting VEHICLE...")}
        + vehicle + QStringList{QStringLiteral("Data conversion finished...")};
}
}  // namespace

// Every slot describes, by its name, the converter behaviour whose log and destination rows it
// asserts.
class ConversionStepsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clientsKeepTheirIdsAsTextInNameOrder();
    void projectsGetTheirLevels();
    void projectsOfOtherTypesSayWhetherTheTreeShowsThem_data();
    void projectsOfOtherTypesSayWhetherTheTreeShowsThem();
    void emptyTextsConvertAsNoValue_data();
    void emptyTextsConvertAsNoValue();
    void timesheetsSplitDateAndTimeAndLookUpTheirClient();
    void expensesChooseTheirTypeAndLookUpTheirCodes();
    void tripsTakeTheirDateTwiceAndLookUpTheirType();
    void sourceFolderIsNeverWritten();

private:
    void addProjects();
    // An empty prompter means the conversion finished without asking the user anything.
    void checkNoMessage() { QCOMPARE(f->prompter.texts(), QStringList()); }
    // Owned per test and recreated by init, so no rows or files carry over from one test or data
    // row to the next.
    std::unique_ptr<ConvertFixture> f;
};

void ConversionStepsTest::init()
{
    f = std::make_unique<ConvertFixture>();
    // Source tables are created before destination tables. Later sourceSql calls insert into these
    // empty tables.
    f->createSourceTables();
    f->createDestinationTables();
}

void ConversionStepsTest::cleanup()
{
    f.reset();
}

void ConversionStepsTest::addProjects()
{
    // Sets up client 007, top-level project P1 (type P, linked to itself) and sub-project S1 under
    // P1. The lookup tests use P1 and S1 as known projects and ZZ as an unknown one.
    f->sourceSql(QStringLiteral("client.dat"), QStringLiteral("INSERT INTO CLIENT (CLIENTID, NAME) VALUES ('007', 'Acme')"));
    f->sourceSql(QStringLiteral("project.dat"),
                 QStringLiteral("INSERT INTO PROJECT (PROJECTID, NAME, TYPEID, CLIENTID, LINKPROJECTID) VALUES "
                                "('P1', 'Alpha', 'P', '007', 'P1'), ('S1', 'Beta', 'S', '007', 'P1')"));
}

void ConversionStepsTest::clientsKeepTheirIdsAsTextInNameOrder()
{
    // 60 characters, 10 more than the 50 that CL_Name keeps.
    const QString longName = QStringLiteral("A").repeated(60);
    f->sourceSql(QStringLiteral("client.dat"),
                 QStringLiteral("INSERT INTO CLIENT VALUES ('007', 'Zeta Traders', 'Ann Lee', '%1', '555 0100', "
                                "'Pays late', '1 High St', 'Richmond', '3121', 'VIC'), ('10', '%2', NULL, NULL, NULL, "
                                "NULL, NULL, NULL, NULL, NULL)")
                     .arg(QStringLiteral("e").repeated(40), longName));

    // Clients add no log lines of their own.
    QCOMPARE(f->convert(), logOf({}));
    checkNoMessage();
    // Read in rowid order, which is the order the rows were written. Client "10" comes first
    // because "AAA..." sorts before "Zeta Traders". Id "007" keeps its leading zeros, so ids are
    // carried as text.
    const ResultSet rows = f->destinationRows(QStringLiteral("client"), QStringLiteral("rowid"));
    const QStringList columns = {QStringLiteral("CL_PK"),          QStringLiteral("CL_Name"),    QStringLiteral("CL_Code"),
                                 QStringLiteral("CL_Contact"),     QStringLiteral("CL_Email"),   QStringLiteral("CL_Phone"),
                                 QStringLiteral("CL_Mobile"),      QStringLiteral("CL_Fax"),     QStringLiteral("CL_DefaultRate"),
                                 QStringLiteral("CL_Notes"),       QStringLiteral("CL_AddressLine1"),
                                 QStringLiteral("CL_AddressLIne2"), QStringLiteral("CL_Suburb"), QStringLiteral("CL_PostCode"),
                                 QStringLiteral("CL_State")};
    // The 40-character email is expected cut to 30. A client without a source rate still gets
    // CL_DefaultRate 0.0000.
    QCOMPARE(rows.rows.size(), 2);
    // In name order; over-long texts are cut to their columns.
    QCOMPARE(cells(rows, 0, columns),
             (QStringList{QStringLiteral("10"), longName.left(50), "<null>", "<null>", "<null>", "<null>", "<null>",
                          "<null>", "0.0000", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>"}));
    QCOMPARE(cells(rows, 1, columns),
             (QStringList{QStringLiteral("007"), "Zeta Traders", "<null>", "Ann Lee", QStringLiteral("e").repeated(30),
                          "555 0100", "<null>", "<null>", "0.0000", "Pays late", "1 High St", "<null>", "Richmond", "3121",
                          "VIC"}));
}

void ConversionStepsTest::projectsGetTheirLevels()
{
    f->sourceSql(QStringLiteral("client.dat"), QStringLiteral("INSERT INTO CLIENT (CLIENTID, NAME) VALUES ('007', 'Acme'), "
                                                              "('008', 'Beta')"));
    f->sourceSql(QStringLiteral("project.dat"),
                 QStringLiteral("INSERT INTO PROJECT VALUES "
                                "('P1', 'Alpha', 'Active', 'P', '007', 'P1', 'The first', %1, NULL, 12.3456), "
                                "('S1', 'Beta', 'Done', 'S', '007', 'P1', NULL, NULL, %2, 0.0001), "
                                "('X1', 'Delta', NULL, 'X', '007', 'S1', NULL, NULL, NULL, NULL), "
                                "('p2', 'Gamma', NULL, 'p', '008', 'p2', NULL, NULL, NULL, -7), "
                                "('Y1', 'Epsilon', NULL, NULL, '008', 'gone', NULL, NULL, NULL, NULL)")
                     .arg(day(2023, 1, 2), day(2023, 6, 30)));

    // The project lines come in name order (Delta, Epsilon, Gamma), not in insertion or id order.
    QStringList expectedLog = logOf({});
    expectedLog.insert(3, QStringLiteral("Project X1 has the type \"X\", neither P nor S: level 3 from its place in the hierarchy"));
    expectedLog.insert(4, QStringLiteral("Project Y1 has the type \"\", neither P nor S, and will not show in the project "
                                         "tree: its parent gone does not exist"));
    // Type "p" counts as neither P nor S, so the type match is case-sensitive. The project links
    // to itself and gets level 1.
    expectedLog.insert(5, QStringLiteral("Project p2 has the type \"p\", neither P nor S: level 1 from its place in the hierarchy"));
    QCOMPARE(f->convert(), expectedLog);
    checkNoMessage();

    const ResultSet rows = f->destinationRows(QStringLiteral("project"), QStringLiteral("rowid"));
    const QStringList columns = {QStringLiteral("PR_PK"),       QStringLiteral("PR_Code"),    QStringLiteral("PR_Name"),
                                 QStringLiteral("PR_StartDate"), QStringLiteral("PR_EndDate"), QStringLiteral("PR_Rate"),
                                 QStringLiteral("PR_TotalCost"), QStringLiteral("PR_Status"), QStringLiteral("PR_Category"),
                                 QStringLiteral("PR_LevelNo"),   QStringLiteral("PR_CL"),     QStringLiteral("PR_PR"),
                                 QStringLiteral("PR_Notes")};
    // Destination rows are also in name order, Alpha to Gamma. P is level 1, S is level 2, and X1
    // is level 3 because it sits under S1.
    QCOMPARE(rows.rows.size(), 5);
    // An empty date stays empty; rates keep their ten-thousandths.
    QCOMPARE(cells(rows, 0, columns),
             (QStringList{"P1", "P1", "Alpha", day(2023, 1, 2), "<null>", "12.3456", "0.0000", "Active", "<null>", "1",
                          "007", "P1", "The first"}));
    QCOMPARE(cells(rows, 1, columns),
             (QStringList{"S1", "S1", "Beta", "<null>", day(2023, 6, 30), "0.0001", "0.0000", "Done", "<null>", "2", "007",
                          "P1", "<null>"}));
    QCOMPARE(cells(rows, 2, {QStringLiteral("PR_PK"), QStringLiteral("PR_LevelNo"), QStringLiteral("PR_PR")}),
             (QStringList{"X1", "3", "S1"}));
    // Y1 is logged as hidden but is still written with level 1. Its missing rate becomes 0.0000.
    QCOMPARE(cells(rows, 3, {QStringLiteral("PR_PK"), QStringLiteral("PR_LevelNo"), QStringLiteral("PR_Rate")}),
             (QStringList{"Y1", "1", "0.0000"}));
    // A whole-number rate of -7 is still written with four decimals.
    QCOMPARE(cells(rows, 4, {QStringLiteral("PR_PK"), QStringLiteral("PR_LevelNo"), QStringLiteral("PR_Rate")}),
             (QStringList{"p2", "1", "-7.0000"}));
}

void ConversionStepsTest::projectsOfOtherTypesSayWhetherTheTreeShowsThem_data()
{
    // Every data row holds the VALUES list of an INSERT into these five columns.
    QTest::addColumn<QString>("projects");  // rows of PROJECTID, NAME, TYPEID, CLIENTID, LINKPROJECTID
    // Project X has name 'a', which sorts first, so its line is the first project line, at log
    // index 3.
    QTest::addColumn<QString>("line");      // the log line of project X, the first by name
    // Client 007 exists.
    const QString shown = QStringLiteral("Project X has the type \"X\", neither P nor S: level %1 from its place in the hierarchy");
    const QString hidden = QStringLiteral("Project X has the type \"X\", neither P nor S, and will not show in the project tree: ");
    // A self-link marks a top-level project: level 1.
    QTest::newRow("at the top") << "('X', 'a', 'X', '007', 'X')" << shown.arg(1);
    // The chain runs X under S, S under P, P under itself, so X gets level 3.
    QTest::newRow("under a sub-project") << "('X', 'a', 'X', '007', 'S'), ('S', 'b', 'S', '007', 'P'), "
                                            "('P', 'c', 'P', '007', 'P')"
                                         << shown.arg(3);
    QTest::newRow("parent missing") << "('X', 'a', 'X', '007', '999')" << hidden + "its parent 999 does not exist";
    // The reason names the project higher up whose parent is missing, not X itself.
    QTest::newRow("parent missing further up")
        << "('X', 'a', 'X', '007', 'P'), ('P', 'b', 'P', '007', '999')"
        << hidden + "the parent 999 of project P above it does not exist";
    QTest::newRow("no parent") << "('X', 'a', 'X', '007', NULL)" << hidden + "it names no parent";
    // X and Y point at each other, so walking up the parents never reaches a top-level project.
    QTest::newRow("loop") << "('X', 'a', 'X', '007', 'Y'), ('Y', 'b', 'Y', '007', 'X')"
                          << hidden + "its parents form a loop";
    QTest::newRow("client missing") << "('X', 'a', 'X', '999', 'X')" << hidden + "its client 999 does not exist";
    // Clients are checked up the chain too: X's own client exists, but P's does not.
    QTest::newRow("client missing further up")
        << "('X', 'a', 'X', '007', 'P'), ('P', 'b', 'P', '999', 'P')"
        << hidden + "the client 999 of project P above it does not exist";
    QTest::newRow("no client") << "('X', 'a', 'X', NULL, 'X')" << hidden + "it names no client";
}

void ConversionStepsTest::projectsOfOtherTypesSayWhetherTheTreeShowsThem()
{
    QFETCH(QString, projects);
    QFETCH(QString, line);
    // Only client 007 exists, which the client-missing rows rely on.
    f->sourceSql(QStringLiteral("client.dat"), QStringLiteral("INSERT INTO CLIENT (CLIENTID, NAME) VALUES ('007', 'Acme')"));
    f->sourceSql(QStringLiteral("project.dat"),
                 QStringLiteral("INSERT INTO PROJECT (PROJECTID, NAME, TYPEID, CLIENTID, LINKPROJECTID) VALUES ") + projects);

    const QStringList log = f->convert();
    checkNoMessage();
    // value(3) returns an empty string when the log is shorter than that, so a missing line fails
    // the compare instead of crashing.
    QCOMPARE(log.value(3), line);
}

void ConversionStepsTest::emptyTextsConvertAsNoValue_data()
{
    // A row of empty texts, as a spreadsheet import writes blank cells, and the same row
    // with nulls: both convert alike.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("emptyTexts");
    QTest::addColumn<QString>("nulls");
    QTest::newRow("project dates and rate")
        << "project.dat" << "project"
        << "('A', 'a', 'Active', 'P', '007', 'P1', '', '', '', '')"
        << "('B', 'a', 'Active', 'P', '007', 'P1', '', NULL, NULL, NULL)";
    // Every data row gives one row of empty texts and one row of nulls for the same source file.
    // The first column differs between them only to keep the keys apart.
    QTest::newRow("timesheet times")
        << "timesheet.dat" << "timesheet" << "(1, '', '', '', '', '', 'P1', 'P1')"
        << "(2, NULL, NULL, NULL, NULL, '', 'P1', 'P1')";
    QTest::newRow("expense amounts, codes and date")
        << "expense.dat" << "account" << "(1, '', '', '', '', '', '', '', 'P1', 'P1')"
        << "(2, NULL, NULL, NULL, NULL, NULL, '', '', 'P1', 'P1')";
    QTest::newRow("trip date, odometre and type")
        << "vehicle.dat" << "vehicle" << "(1, '', '', '', '', '', 'P1', 'P1')"
        << "(2, NULL, NULL, NULL, NULL, '', 'P1', 'P1')";
}

void ConversionStepsTest::emptyTextsConvertAsNoValue()
{
    QFETCH(QString, file);
    QFETCH(QString, destination);
    QFETCH(QString, emptyTexts);
    QFETCH(QString, nulls);
    // Rows other than projects look up projects and clients, so they need P1, S1 and client 007.
    if (file != QLatin1String("project.dat"))
        addProjects();
    // The table name is the file name before the dot, e.g. "timesheet.dat" gives table timesheet.
    f->sourceSql(file, QStringLiteral("INSERT INTO %1 VALUES %2, %3").arg(file.section(QLatin1Char('.'), 0, 0), emptyTexts, nulls));

    f->convert();
    checkNoMessage();
    const ResultSet rows = f->destinationRows(destination, QStringLiteral("rowid"));
    QStringList columns;
    // Key columns and PR_Code are left out because they carry the source ids, which differ between
    // the two rows. Every other column must match.
    for (const FieldDef &column : rows.columns)
        if (!column.name.endsWith(QLatin1String("_PK"), Qt::CaseInsensitive)
            && column.name.compare(QLatin1String("PR_Code"), Qt::CaseInsensitive) != 0)
            columns << column.name;
    QCOMPARE(rows.rows.size(), 2);
    QCOMPARE(cells(rows, 0, columns), cells(rows, 1, columns));
}

void ConversionStepsTest::timesheetsSplitDateAndTimeAndLookUpTheirClient()
{
    addProjects();
    f->sourceSql(QStringLiteral("timesheet.dat"),
                 QStringLiteral("INSERT INTO TIMESHEET VALUES "
                                "(1, %1, %2, %3, %4, 'Design', 'S1', 'S1'), "
                                "(2, %1, %2, NULL, NULL, 'Lost', 'ZZ', 'ZZ'), "
                                "(3, NULL, NULL, NULL, NULL, NULL, 'S1', 'P1')")
                     .arg(day(2023, 3, 15, 9, 0), day(2023, 3, 16, 17, 30), sqlNumber(7.5 / 24), sqlNumber(0.5 / 24)));

    // Each timesheet row logs one client lookup. It names the first of the two project columns:
    // row 3 holds 'S1', 'P1' and logs S1.
    QCOMPARE(f->convert(), logOf({QStringLiteral("Getting client code: S1"), QStringLiteral("Getting client code: ZZ"),
                                  QStringLiteral("Getting client code: S1")}));
    checkNoMessage();

    const ResultSet rows = f->destinationRows(QStringLiteral("timesheet"), QStringLiteral("rowid"));
    const QStringList columns = {QStringLiteral("TS_StartDate"),  QStringLiteral("TS_StartTime"),
                                 QStringLiteral("TS_EndDate"),    QStringLiteral("TS_EndTime"),
                                 QStringLiteral("TS_TotalDuration"), QStringLiteral("TS_TotalPause"),
                                 QStringLiteral("TS_TotalInterrupt"), QStringLiteral("TS_Rate"),
                                 QStringLiteral("TS_Billable"),   QStringLiteral("TS_TotalAmount"),
                                 QStringLiteral("TS_Notes"),      QStringLiteral("TS_CL"),
                                 QStringLiteral("TS_PR"),         QStringLiteral("TS_IN")};
    QCOMPARE(rows.rows.size(), 3);
    // The stored date-time is split in two: the start date loses its time, and the start time is
    // 0.375, which is 9 of 24 hours. Rate, billable and interrupt get the fixed values 0.0000,
    // True and 0.
    QCOMPARE(cells(rows, 0, columns),
             (QStringList{day(2023, 3, 15), sqlNumber(0.375), day(2023, 3, 16), sqlNumber(DateTimeValue::encodeTime(17, 30)),
                          sqlNumber(7.5 / 24), sqlNumber(0.5 / 24), "0", "0.0000", "True", "<null>", "Design", "007", "S1",
                          "<null>"}));
    // A duration given as null stays null, and unknown project ZZ yields the client text "<NO
    // CLIENT>".
    QCOMPARE(cells(rows, 1, {QStringLiteral("TS_TotalDuration"), QStringLiteral("TS_CL"), QStringLiteral("TS_PR")}),
             (QStringList{"<null>", "<NO CLIENT>", "ZZ"}));
    QCOMPARE(cells(rows, 2, {QStringLiteral("TS_StartDate"), QStringLiteral("TS_StartTime"), QStringLiteral("TS_CL")}),
             (QStringList{"<null>", "<null>", "007"}));

    // Keys are new GUIDs in braces with upper-case hex digits, not the source TIMESHEETID.
    const QRegularExpression guid(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    QSet<QString> keys;
    for (int row = 0; row < rows.rows.size(); ++row) {
        const QString key = cells(rows, row, {QStringLiteral("TS_PK")}).first();
        QVERIFY2(guid.match(key).hasMatch(), qPrintable(key));
        keys.insert(key);
    }
    // Three different keys in the set prove that no two rows share a key.
    QCOMPARE(keys.size(), 3);
}

void ConversionStepsTest::expensesChooseTheirTypeAndLookUpTheirCodes()
{
    addProjects();
    // Codes are looked up by their type name and number. The PAYTYPE text is 27 characters long,
    // to check that it is cut.
    f->sourceSql(QStringLiteral("code.dat"),
                 QStringLiteral("INSERT INTO CODE VALUES ('INCCAT', 1, 'Consulting'), ('EXPCAT', 1, 'Travel'), "
                                "('PAYTYPE', 2, 'Cash, cheque or money order')"));
    f->sourceSql(QStringLiteral("expense.dat"),
                 QStringLiteral("INSERT INTO EXPENSE VALUES "
                                "(1, -5, 0, 1, 2, %1, 'Refund', 'R-1', 'P1', 'P1'), "
                                "(2, 0, 12.5, 1, 9, NULL, NULL, NULL, 'S1', 'S1'), "
                                "(3, 0, 0, 4, 2, NULL, NULL, NULL, 'ZZ', 'ZZ'), "
                                "(4, 3, 4, 1, 2, NULL, NULL, NULL, 'P1', 'P1')")
                     .arg(day(2023, 2, 1)));

    // Each expense logs three lookups: a category, a payment type and a client. A credit other
    // than 0 picks INCCAT. A credit of 0 with a debit picks EXPCAT. Row 3 has both at 0, so it
    // logs an empty type name before its code 4.
    QCOMPARE(f->convert(),
             logOf({},
                   {"Getting code: INCCAT 1", "Getting code: PAYTYPE 2", "Getting client code: P1",
                    "Getting code: EXPCAT 1", "Getting code: PAYTYPE 9", "Getting client code: S1", "Getting code:  4",
                    "Getting code: PAYTYPE 2", "Getting client code: ZZ", "Getting code: INCCAT 1",
                    "Getting code: PAYTYPE 2", "Getting client code: P1"}));
    checkNoMessage();

    const ResultSet rows = f->destinationRows(QStringLiteral("account"), QStringLiteral("rowid"));
    const QStringList columns = {QStringLiteral("GL_Type"),         QStringLiteral("GL_Category"),
                                 QStringLiteral("GL_Date"),         QStringLiteral("GL_Description"),
                                 QStringLiteral("GL_CreditAmount"), QStringLiteral("GL_DebitAmount"),
                                 QStringLiteral("GL_PaymentType"),  QStringLiteral("GL_ReferenceNo"),
                                 QStringLiteral("GL_Notes"),        QStringLiteral("GL_CL"),
                                 QStringLiteral("GL_PR"),           QStringLiteral("GL_TS")};
    QCOMPARE(rows.rows.size(), 4);
    // Any credit other than 0 makes a credit entry; a payment type is cut to its column.
    QCOMPARE(cells(rows, 0, columns),
             (QStringList{"CREDIT", "Consulting", day(2023, 2, 1), "Refund", "-5.0000", "0.0000", "Cash, cheque or mone",
                          "R-1", "<null>", "007", "P1", "<null>"}));
    QCOMPARE(cells(rows, 1, columns),
             (QStringList{"DEBIT", "Travel", "<null>", "<null>", "0.0000", "12.5000", "NOT FOUND", "<null>", "<null>",
                          "007", "S1", "<null>"}));
    // With no credit the row is still typed DEBIT, but its empty-typed category lookup finds
    // nothing.
    QCOMPARE(cells(rows, 2, {QStringLiteral("GL_Type"), QStringLiteral("GL_Category"), QStringLiteral("GL_CL")}),
             (QStringList{"DEBIT", "NOT FOUND", "<NO CLIENT>"}));
    // Row 4 has both amounts. The nonzero credit makes it CREDIT, and both amounts are kept as
    // given.
    QCOMPARE(cells(rows, 3, {QStringLiteral("GL_Type"), QStringLiteral("GL_Category"), QStringLiteral("GL_CreditAmount"),
                             QStringLiteral("GL_DebitAmount")}),
             (QStringList{"CREDIT", "Consulting", "3.0000", "4.0000"}));
}

void ConversionStepsTest::tripsTakeTheirDateTwiceAndLookUpTheirType()
{
    addProjects();
    f->sourceSql(QStringLiteral("code.dat"), QStringLiteral("INSERT INTO CODE VALUES ('TRIPTYPE', 1, 'Business')"));
    // The trip date carries a time of 08:15. Row 1 names P1 in the first project column and S1 in
    // the second.
    f->sourceSql(QStringLiteral("vehicle.dat"),
                 QStringLiteral("INSERT INTO VEHICLE VALUES (1, %1, 1000, 1123, 1, 'Site visit', 'P1', 'S1'), "
                                "(2, NULL, NULL, NULL, 7, NULL, 'ZZ', NULL)")
                     .arg(day(2023, 4, 1, 8, 15)));

    // Every trip logs its TRIPTYPE lookup and a client lookup on the first project column, hence
    // P1, not S1.
    QCOMPARE(f->convert(), logOf({}, {},
                                 {"Getting code: TRIPTYPE 1", "Getting client code: P1", "Getting code: TRIPTYPE 7",
                                  "Getting client code: ZZ"}));
    checkNoMessage();

    const ResultSet rows = f->destinationRows(QStringLiteral("vehicle"), QStringLiteral("rowid"));
    const QStringList columns = {QStringLiteral("VE_PlateNumber"),   QStringLiteral("VE_StartDate"),
                                 QStringLiteral("VE_EndDate"),       QStringLiteral("VE_OdometreStart"),
                                 QStringLiteral("VE_OdometreEnd"),   QStringLiteral("VE_TripType"),
                                 QStringLiteral("VE_TripDescription"), QStringLiteral("VE_Notes"),
                                 QStringLiteral("VE_CL"),            QStringLiteral("VE_PR")};
    QCOMPARE(rows.rows.size(), 2);
    // The one source date fills both VE_StartDate and VE_EndDate, with its time dropped. VE_PR
    // comes from the second project column (S1).
    QCOMPARE(cells(rows, 0, columns), (QStringList{"<null>", day(2023, 4, 1), day(2023, 4, 1), "1000", "1123", "Business",
                                                   "Site visit", "<null>", "007", "S1"}));
    QCOMPARE(cells(rows, 1, columns),
             (QStringList{"<null>", "<null>", "<null>", "0", "0", "NOT FOUND", "<null>", "<null>", "<NO CLIENT>", "<null>"}));
}

void ConversionStepsTest::sourceFolderIsNeverWritten()
{
    // One table in write-ahead-log mode with rows only in its log, a journal-mode table
    // and files that are no tables of the converter's.
    addProjects();
    // Opens the source timesheet table read-write from outside the converter, to put it into the
    // state the test needs.
    Connection walTable(TableFiles::uriOf(QDir(f->source()).filePath(QStringLiteral("timesheet.dat")), QStringLiteral("rw")));
    walTable.run(QStringLiteral("PRAGMA journal_mode=WAL"));
    // With automatic checkpoints off, the inserted row stays only in the -wal file. The converter
    // must then read it from there.
    walTable.run(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    // walTable stays open until the test ends. In SQLite, closing the last connection normally
    // checkpoints and removes the -wal file, which would change the folder under test.
    walTable.run(QStringLiteral("INSERT INTO TIMESHEET (TIMESHEETID, PROJECTID) VALUES (1, 'S1')"));
    // Neither file is a table the converter reads. They check that stray files are left as they
    // are.
    writeBytes(QDir(f->source()).filePath(QStringLiteral("client.blb")), "old engine's own file");
    writeBytes(QDir(f->source()).filePath(QStringLiteral("notes.dat")), "not a table");
    // Fingerprints every file in the source folder before the conversion, to compare with the
    // folder afterwards.
    const QMap<QString, QString> before = folderDigest(f->source());
    QVERIFY(before.contains(QStringLiteral("timesheet.dat-wal")));

    QCOMPARE(f->convert(), logOf({QStringLiteral("Getting client code: S1")}));
    checkNoMessage();
    // The one row found in the destination shows that the rows held only in the -wal file were
    // read.
    QCOMPARE(f->destinationRows(QStringLiteral("timesheet")).rows.size(), 1);
    // An equal digest means the conversion created, changed and removed no file in the source
    // folder, including the -wal file.
    QCOMPARE(folderDigest(f->source()), before);
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ConversionStepsTest)
#include "tst_conversionsteps.moc"
