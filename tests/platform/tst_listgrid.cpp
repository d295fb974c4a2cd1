/*
 * Checks ListGridModel, which shows a ListData's rows as cells, and DataGrid, the view over that
 * model. GridBench wires a store, a list, the model and the grid together; the tests then change
 * the query, reopen, close, break the table under the list, click headers and select cells, and
 * check what the model and the view report. The default locale is set to US English first, because
 * the text of money cells depends on it.
 */
#include "DataModule.h"
#include "core/error.h"
#include "storefixture.h"
#include "widgets/datagrid.h"
#include "widgets/listgridmodel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

namespace {

// Rates rise by 12.50 per client: 125000 scaled is 12.5000, so client 1 shows $12.50 and client 2
// shows $25.00.
void insertClients(StoreFixture &fixture, int count)
{
    for (int i = 0; i < count; ++i)
        fixture.insert(QStringLiteral("client"), {{"CL_PK", QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'))},
                                                  {"CL_Name", QStringLiteral("Client %1").arg(i, 4, 10, QLatin1Char('0'))},
                                                  {"CL_DefaultRate", Currency::fromScaled(125000 * i)}});
}

// Rows are always ordered by name; an empty where keeps every client.
ListQuery clientList(const QString &where = QString())
{
    ListQuery query;
    query.table = QStringLiteral("Client");
    query.where = where;
    query.orderBy = QStringLiteral("CL_Name ASC");
    return query;
}

// A grid over the client list with a name and a rate column.
struct GridBench {
    // Columns are set before the query and the reopen, and the grid gets the model only after it
    // has been filled.
    explicit GridBench(int clients)
    {
        insertClients(fixture, clients);
        model.setColumns({{QStringLiteral("Name"), QStringLiteral("CL_Name")},
                          {QStringLiteral("Rate"), QStringLiteral("CL_DefaultRate"), Qt::AlignRight}});
        model.setQuery(clientList());
        model.reopen();
        grid.setModel(&model);
        grid.resize(400, 300);
    }
    QString cell(int row, int column) { return model.index(row, column).data().toString(); }

    // Members are built in declaration order, so the fixture's store exists before data asks for
    // the main database's name, and data exists before model is built from it; they are destroyed
    // in the reverse order.
    StoreFixture fixture;
    ListData data{dmData->MainDB.name()};
    ListGridModel model{data};
    DataGrid grid;
};

}  // namespace

class ListGridTest : public QObject {
    Q_OBJECT

private slots:
    // Money cells show a dollar sign and US separators only under this default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void modelStaysConsistentThroughEveryChange();
    void cellsShowTheirValues();
    void failedReadIsReportedOnce();
    void headerClickMovesTheSortMark();
    void copiesTheHighlightedCellsAndResetsWidths();
};

void ListGridTest::modelStaysConsistentThroughEveryChange()
{
    // PageSize + 20 rows, so the model spans more than one page.
    GridBench bench(ListData::PageSize + 20);
    // The tester checks the model's signals and answers after every change below, and reports any
    // breach as a QtTest failure.
    QAbstractItemModelTester tester(&bench.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(bench.model.rowCount(), ListData::PageSize + 20);
    QCOMPARE(bench.model.columnCount(), 2);

    // Setting a new query leaves the model empty until reopen reads it.
    bench.model.setQuery(clientList(QStringLiteral("CL_Name > 'Client 0100'")));
    QCOMPARE(bench.model.rowCount(), 0);
    bench.model.reopen();
    // 19 rows, Client 0101 to Client 0119, holds only while PageSize + 20 comes to 120.
    QCOMPARE(bench.model.rowCount(), 19);
    QVERIFY(bench.model.refreshRow(3));
    bench.model.close();
    QCOMPARE(bench.model.rowCount(), 0);

    bench.model.setQuery(clientList(QStringLiteral("NoSuchColumn = 1")));
    // A bad condition makes reopen throw, and afterwards the list is closed and the model has no
    // rows.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, bench.model.reopen());
    QVERIFY(!bench.data.isOpen());
    QCOMPARE(bench.model.rowCount(), 0);
}

void ListGridTest::cellsShowTheirValues()
{
    GridBench bench(3);
    QCOMPARE(bench.cell(1, 0), QStringLiteral("Client 0001"));
    // Client 1's rate, 125000 scaled, shows as $12.50 under US English.
    QCOMPARE(bench.cell(1, 1), QStringLiteral("$12.50"));
    // The column's right alignment comes back with vertical centring added.
    QCOMPARE(bench.model.index(1, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(bench.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Rate"));

    // A column may show its values its own way; a field the list lacks shows nothing.
    bench.model.setColumns({{QStringLiteral("Name"), QStringLiteral("CL_Name"), Qt::AlignLeft,
                             [](const Variant &value) { return value.toText().toUpper(); }},
                            {QStringLiteral("None"), QStringLiteral("NoSuchField")}});
    // The formatter receives the field's value, and its result is shown unchanged.
    QCOMPARE(bench.cell(2, 0), QStringLiteral("CLIENT 0002"));
    QCOMPARE(bench.cell(2, 1), QString());

    // Under German forms, -12345678 scaled is -1234.5678, which rounds to two places, takes a
    // comma for the decimals and a point for thousands, and puts the euro sign after a
    // non-breaking space.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(ListGridModel::displayText(Variant(Currency::fromScaled(-12345678)), FieldType::Currency),
             QStringLiteral("-1.234,57\u00a0€"));
    // A null shows as empty text, not as zero.
    QCOMPARE(ListGridModel::displayText(Variant::null(), FieldType::Currency), QString());
    // The default locale is set back for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void ListGridTest::failedReadIsReportedOnce()
{
    GridBench bench(ListData::PageSize + 20);
    // Counts every readFailed signal together with its message.
    QSignalSpy failures(&bench.model, &ListGridModel::readFailed);
    QCOMPARE(bench.cell(0, 0), QStringLiteral("Client 0000"));
    // The client table is taken away from under the open list.
    dmData->MainDB.detachTable(QStringLiteral("client"));
    // The page read before is kept; the next cannot be read.
    QCOMPARE(bench.cell(1, 0), QStringLiteral("Client 0001"));
    // Row PageSize is the first row of the second page, which was never read, so its cell shows
    // empty.
    QCOMPARE(bench.cell(ListData::PageSize, 0), QString());
    QCOMPARE(bench.cell(ListData::PageSize + 1, 0), QString());
    // Two cells have failed, but no signal has come yet: the failure is reported later, from the
    // event loop.
    QCOMPARE(failures.count(), 0);
    // QTRY_COMPARE runs the event loop until the single report arrives.
    QTRY_COMPARE(failures.count(), 1);
    QVERIFY(failures.first().first().toString().startsWith(QLatin1String("no such table: Client")));
    // A further round of events brings no second report for the second failed cell.
    QCoreApplication::processEvents();
    QCOMPARE(failures.count(), 1);
}

void ListGridTest::headerClickMovesTheSortMark()
{
    GridBench bench(2);
    // The grid is shown so that the mouse click lands on real header sections.
    bench.grid.show();
    QSignalSpy clicks(&bench.grid, &DataGrid::headerClicked);
    // -1 means no sort mark until a header is clicked.
    QCOMPARE(bench.grid.sortColumn(), -1);
    // Clicks 5 pixels inside a section's left edge, halfway down the header, and returns the sort
    // mark the grid shows afterwards.
    const auto click = [&](int column) {
        QHeaderView *header = bench.grid.horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        return QPair<int, Qt::SortOrder>(bench.grid.sortColumn(), bench.grid.sortOrder());
    };
    QCOMPARE(click(0), qMakePair(0, Qt::AscendingOrder));
    // A second click on the same column reverses the order; a click on another column starts it
    // ascending.
    QCOMPARE(click(0), qMakePair(0, Qt::DescendingOrder));
    QCOMPARE(click(1), qMakePair(1, Qt::AscendingOrder));
    QCOMPARE(clicks.count(), 3);
    // The signal's first argument is the column that was clicked.
    QCOMPARE(clicks.last().first().toInt(), 1);
    // The grid itself never reorders the rows.
    QCOMPARE(bench.cell(0, 0), QStringLiteral("Client 0000"));
}

void ListGridTest::copiesTheHighlightedCellsAndResetsWidths()
{
    GridBench bench(4);
    // Selects rows 1 and 2 across both columns.
    bench.grid.selectionModel()->select(QItemSelection(bench.model.index(1, 0), bench.model.index(2, 1)),
                                        QItemSelectionModel::Select);
    // Cells are joined by tabs and rows by newlines, with a newline after the last row too.
    QCOMPARE(bench.grid.selectedText(), QStringLiteral("Client 0001\t$12.50\nClient 0002\t$25.00\n"));

    // The column is widened first, so the reset has something to undo.
    bench.grid.horizontalHeader()->resizeSection(0, 200);
    bench.grid.resetColumnWidths();
    QCOMPARE(bench.grid.columnWidth(0), DataGrid::DefaultColumnWidth);
    QCOMPARE(bench.grid.columnWidth(1), DataGrid::DefaultColumnWidth);
    // The reset also sets the row header's width and the row height.
    QCOMPARE(bench.grid.verticalHeader()->width(), DataGrid::IndicatorWidth);
    QCOMPARE(bench.grid.rowHeight(3), DataGrid::RowHeight);
}

QTEST_MAIN(ListGridTest)
#include "tst_listgrid.moc"
