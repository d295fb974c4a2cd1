/*
 * Runs the same cases on two list pages, the credit and debit ledger and the vehicle trips. They
 * differ only in table, column prefix, report and help context. insertEntries gives both tables
 * five entries whose clients and projects exist, are missing or are gone, and openPage opens the
 * page matching the table. The cases check the first SELECT and the listed rows, the editor, notes
 * and report for chosen rows, and the WHERE clause built from client and project picks. They also
 * check the prompt shown for an empty search, accessible names and tab order, and that every
 * control uses the page's help context.
 */
#include "core/datetime.h"
#include "gui/help.h"
#include "listpagefixture.h"
#include "pages/listglusercontrol.h"
#include "pages/listvehiclesusercontrol.h"
#include "picking.h"
#include "tabchain.h"
#include "widgets/editbutton.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// The credit and debit page and the vehicle trip page differ only in their table, columns
// and report: each case runs on both.
namespace {

const QString Ledger = QStringLiteral("Account");
const QString Trips = QStringLiteral("Vehicle");

QString prefixOf(const QString &table)
{
    // Any table other than the ledger's gets the vehicle prefix.
    return table == Ledger ? QStringLiteral("GL_") : QStringLiteral("VE_");
}

// Both pages are returned as their common pick-list base class, so the checks below use only
// members they share.
TPickListUserControl &openPage(ListPageFixture &fixture, const QString &table)
{
    if (table == Ledger)
        return fixture.open<TListGeneralLedger>(table);
    return fixture.open<TListVehicles>(table);
}

// Acme's entries on Build, without a project and on a project that is gone; Bolt's on
// Bolts; and one whose client and project are both gone.
void insertEntries(ListPageFixture &fixture, const QString &table)
{
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "A"}, {"CL_Name", "Acme"}});
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "B"}, {"CL_Name", "Bolt"}});
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "P1"}, {"PR_Name", "Build"}, {"PR_CL", "A"}, {"PR_PR", "P1"},
                                               {"PR_LevelNo", 1}});
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "P2"}, {"PR_Name", "Bolts"}, {"PR_CL", "B"}, {"PR_PR", "P2"},
                                               {"PR_LevelNo", 1}});
    const Variant day = Variant::dateTime(DateTimeValue::encodeDate(2026, 3, 2));
    const StoreFixture::Row details =
        table == Ledger ? StoreFixture::Row{{"GL_Date", day}, {"GL_Type", "CREDIT"},
                                            {"GL_CreditAmount", Currency::fromScaled(125000)},
                                            {"GL_DebitAmount", Currency::fromScaled(0)}, {"GL_Category", "Sales"},
                                            {"GL_PaymentType", "Cash"}, {"GL_ReferenceNo", "R-1"}}
                        : StoreFixture::Row{{"VE_PlateNumber", "ABC123"}, {"VE_TripType", "Business"},
                                            {"VE_StartDate", day}, {"VE_EndDate", day},
                                            {"VE_OdometreStart", 12000}, {"VE_OdometreEnd", 12150}};
    const QString prefix = prefixOf(table);
    const QList<QStringList> entries{{"E1", "A", "P1"}, {"E2", "A", ""}, {"E3", "B", "P2"},
                                     {"E4", "GONE", "GONE"}, {"E5", "A", "GONE"}};
    for (const QStringList &entry : entries) {
        StoreFixture::Row row{{prefix + "PK", entry[0]}, {prefix + "CL", entry[1]},
                              {prefix + "Notes", QStringLiteral("Notes of %1").arg(entry[0])}};
        // E2 has no project column at all, rather than an empty key.
        if (!entry[2].isEmpty())
            row.append({prefix + "PR", entry[2]});
        // The shared details come after the key, client, notes and project columns, so every entry
        // of a table carries the same amounts or odometre values.
        fixture.insert(table, row + details);
    }
}

}  // namespace

class ListGlAndVehiclesTest : public QObject {
    Q_OBJECT

private slots:
    // The locale is fixed so amounts show with a dollar sign and dates month first, as the
    // expected rows are written.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void firstListShowsEveryEntry_data();
    void firstListShowsEveryEntry();
    void pickBuildsItsCondition_data();
    void pickBuildsItsCondition();
    void everyControlHasANameAndTheHelpIsThePages_data();
    void everyControlHasANameAndTheHelpIsThePages();
};

void ListGlAndVehiclesTest::firstListShowsEveryEntry_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("firstAcmeRow");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("editor");

    QTest::newRow("ledger") << Ledger
                            << "SELECT * FROM Account LEFT JOIN PROJECT ON PR_PK = GL_PR\r\n"
                               "LEFT JOIN CLIENT ON CL_PK = GL_CL ORDER BY CL_Name ASC "
                            << "Acme|Build|3/2/2026|CREDIT|$12.50|$0.00|Sales|Cash|R-1"
                            << "listglreportform.frf" << "List Debit/Credit Report" << "EditGenLedger";
    QTest::newRow("trips") << Trips
                           << "SELECT * FROM Vehicle LEFT JOIN PROJECT ON PR_PK = VE_PR\r\n"
                              "LEFT JOIN CLIENT ON CL_PK = VE_CL ORDER BY CL_Name ASC "
                           << "Acme|Build|ABC123|Business|3/2/2026|3/2/2026|12000|12150"
                           << "listvehiclesreportform.frf" << "List Vehicles Report" << "EditVehicle";
}

void ListGlAndVehiclesTest::firstListShowsEveryEntry()
{
    QFETCH(QString, table);
    QFETCH(QString, report);
    ListPageFixture fixture;
    insertEntries(fixture, table);
    // The page lists every entry as soon as it opens, before Find is clicked.
    TPickListUserControl &page = openPage(fixture, table);
    const QString prefix = prefixOf(table);

    QTEST(page.qBrowse.sql(), "sql");
    // An entry without a project, or whose client or project is gone, is listed with empty names.
    QCOMPARE(fixture.listed(prefix + "PK"), QStringList({"E4", "E1", "E2", "E5", "E3"}));
    QCOMPARE(fixture.listed(QStringLiteral("CL_Name")), QStringList({"", "Acme", "Acme", "Acme", "Bolt"}));
    QCOMPARE(fixture.listed(QStringLiteral("PR_Name")), QStringList({"", "Build", "", "", "Bolts"}));
    // Row 1 is the first Acme entry, E1, the only Acme entry with both names present.
    QTEST(fixture.shownRow(1), "firstAcmeRow");
    QCOMPARE(page.GetSelectedKey(0), QStringLiteral("E4"));

    // The entry whose client and project are gone opens in its editor, with empty names.
    QFETCH(QString, editor);
    // Row 0 is E4, whose client and project are both gone.
    fixture.selectRow(0);
    QCOMPARE(fixture.openInEditor(editor, {prefix + "PK", "CL_Name", "PR_Name"}), QStringList({"E4", "", ""}));

    // Row 2 is E2, which has a client but no project, so the notes viewer shows an empty project
    // name.
    fixture.selectRow(2);
    QCOMPARE(fixture.viewNotes(), QStringList({"Acme", "", "Notes of E2"}));

    // The report prints every row under the page's title.
    fixture.installTemplate(report);
    const QStringList printed = fixture.print();
    QTEST(page.Reporter.title(), "title");
    QVERIFY(printed.contains(page.Reporter.title()));
    // Acme is printed exactly three times, once for each of E1, E2 and E5.
    QCOMPARE(printed.count(QStringLiteral("Acme")), 3);
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void ListGlAndVehiclesTest::pickBuildsItsCondition_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("found");

    for (const QString &table : {Ledger, Trips}) {
        const QString prefix = prefixOf(table);
        const QString byClient = QStringLiteral("(%1CL = :ClientKey)\r\n").arg(prefix);
        // The project condition always follows the client condition, joined by " AND " on a new
        // line.
        const QString byProject = byClient + QStringLiteral(" AND (%1PR = :ProjectKey)\r\n").arg(prefix);
        const QByteArray name = table.toLatin1();
        QTest::newRow(name + ": a client, with a project or without")
            << table << QStringList{"Acme"} << QStringList{"Acme", ""} << byClient << QStringList{"E1", "E2", "E5"};
        QTest::newRow(name + ": a project") << table << QStringList{"Build"} << QStringList{"Acme", "Build"}
                                            << byProject << QStringList{"E1"};
        // Picking a client after a project empties the project box, so the condition narrows only
        // by client again.
        QTest::newRow(name + ": a project, then its client")
            << table << QStringList{"Build", "Acme"} << QStringList{"Acme", ""} << byClient
            << QStringList{"E1", "E2", "E5"};
    }
}

void ListGlAndVehiclesTest::pickBuildsItsCondition()
{
    QFETCH(QString, table);
    QFETCH(QStringList, picks);
    ListPageFixture fixture;
    insertEntries(fixture, table);
    TPickListUserControl &page = openPage(fixture, table);

    // Each pick is queued before the chooser button is clicked, because the click opens the
    // chooser that consumes it.
    for (const QString &node : picks) {
        queuePick(fixture.dialogs, node);
        page.CL_Name->button()->click();
    }
    page.ButtonFind->click();

    // Picking a project also fills in its client.
    QTEST(QStringList({page.CL_Name->text(), page.PR_Name->text()}), "boxes");
    QTEST(page.FWhereClause, "where");
    QTEST(fixture.listed(prefixOf(table) + "PK"), "found");

    // Clear empties the conditions and relists all five entries.
    page.ClearAction->trigger();
    QCOMPARE(fixture.listed(prefixOf(table) + "PK").size(), 5);
    page.ButtonFind->click();
    // Find with both boxes empty lists nothing new and shows this message instead.
    QCOMPARE(fixture.prompter.texts(), QStringList{"At least one search criterion must be specified."});
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void ListGlAndVehiclesTest::everyControlHasANameAndTheHelpIsThePages_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("help");
    QTest::newRow("ledger") << Ledger << 19;
    QTest::newRow("trips") << Trips << 20;
}

void ListGlAndVehiclesTest::everyControlHasANameAndTheHelpIsThePages()
{
    QFETCH(QString, table);
    QFETCH(int, help);
    ListPageFixture fixture;
    TPickListUserControl &page = openPage(fixture, table);
    // The chain starts at the New action's toolbar button, so it is walked from the page's first
    // control.
    QWidget *first = page.ToolBar1->widgetForAction(page.NewAction);
    first->setFocus();
    const QList<QWidget *> chain = tabChain(&page);
    const QStringList names = spokenNames(chain);
    // Only the names from "Client:" onward are compared, since the toolbar part comes before it.
    QCOMPARE(names.mid(names.indexOf(QStringLiteral("Client:"))),
             QStringList({"Client:", "Choose client or project", "Project:", "Find", "Clear", "List"}));
    QVERIFY2(!names.contains(QString()), qPrintable(names.join(QLatin1Char('|'))));
    // Every control in the chain must report the page's help context, 19 for the ledger and 20 for
    // trips.
    for (QWidget *control : chain)
        QCOMPARE(helpContextOf(control), help);
}

QTEST_MAIN(ListGlAndVehiclesTest)
#include "tst_listglandvehicles.moc"
