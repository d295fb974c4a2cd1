/*
 * Checks ListData, a paged and ordered reader over a table's rows, against rows put in by
 * StoreFixture and against plain SQL run on the main database. Each test fills the client or
 * project table, opens a list through openList, and then reads it row by row, through a
 * ListCursor, or at any row with rowValues. The expected orders come from SELECTs that add rowid
 * as the last sort key, so rows that sort alike must keep their insertion order. The tests also
 * cover left joins, rows changed after opening, how many pages the list keeps, cursors that
 * outlive a reopen and a failed open.
 */
#include "DataModule.h"
#include "core/error.h"
#include "engine/listdata.h"
#include "storefixture.h"

#include <QTest>

namespace {

// Clients named A, B and C in turn, so that many rows sort alike.
void insertClients(StoreFixture &fixture, int count)
{
    // Keys are padded to four digits (K0000, K0001, …), so their text order is their insertion
    // order; names cycle with i % 3, so row 4 is named B.
    for (int i = 0; i < count; ++i)
        fixture.insert(QStringLiteral("client"), {{"CL_PK", QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'))},
                                                  {"CL_Name", QString(QLatin1Char('A' + i % 3))},
                                                  {"CL_Contact", QStringLiteral("Contact %1").arg(i)}});
}

// Orders by name unless told otherwise; an empty orderBy leaves the list's own order, which the
// tests compare with rowid order.
ListQuery clientList(const QString &orderBy = QStringLiteral("CL_Name ASC"))
{
    ListQuery query;
    query.table = QStringLiteral("Client");
    query.orderBy = orderBy;
    return query;
}

// Sets the query and opens in one step, so the list starts on its first row; tests that change the
// query later call setQuery and then open again, in that order.
ListData openList(const ListQuery &query)
{
    ListData list(dmData->MainDB.name());
    list.setQuery(query);
    list.open();
    return list;
}

// Walks any DataSet from first to eof, so the same helper serves both the list and its cursor; the
// key's field index is looked up once, before the loop.
QStringList keysOf(DataSet &rows)
{
    QStringList keys;
    const int key = rows.requireField(QStringLiteral("CL_PK"));
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.value(key).toText();
    return keys;
}

// Takes the first column of each selected row, so the SQL must select the key first.
QStringList keysBySql(const QString &sql)
{
    QStringList keys;
    for (const QList<Variant> &row : dmData->MainDB.select(sql).rows)
        keys << row.first().toText();
    return keys;
}

}  // namespace

class ListDataTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheOrderedRowsPageByPage_data();
    void readsTheOrderedRowsPageByPage();
    void rowsWithoutTheirJoinedRowStayListed();
    void rowChangedOrDeletedAfterOpening();
    void keepsOnlyThePagesUsedLast();
    void cursorKeepsItsReadingWhenTheListIsReadAgain();
    void failedOpenLeavesTheListClosed();
};

void ListDataTest::readsTheOrderedRowsPageByPage_data()
{
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascending, alike rows in insertion order")
        << "CL_Name ASC" << "SELECT CL_PK FROM client ORDER BY CL_Name ASC, rowid";
    QTest::newRow("descending") << "CL_Name DESC" << "SELECT CL_PK FROM client ORDER BY CL_Name DESC, rowid";
    QTest::newRow("no order") << "" << "SELECT CL_PK FROM client ORDER BY rowid";
}

void ListDataTest::readsTheOrderedRowsPageByPage()
{
    QFETCH(QString, orderBy);
    QFETCH(QString, expected);
    StoreFixture fixture;
    // 2 * PageSize + 50 rows fill two pages and part of a third, so reading through them crosses
    // two page boundaries.
    insertClients(fixture, 2 * ListData::PageSize + 50);
    ListData list = openList(clientList(orderBy));

    // The rowid tie-break in the expected SQL pins down the order of the many rows that share a
    // name.
    const QStringList keys = keysBySql(expected);
    QCOMPARE(list.recordCount(), keys.size());
    QCOMPARE(keysOf(list), keys);
    // The cursor is read after the list has been read through, and it must give the same rows in
    // the same order.
    ListCursor cursor = list.cursor();
    QCOMPARE(keysOf(cursor), keys);
    // Any row on its own, across the page boundaries too.
    for (int row : {ListData::PageSize * 2 + 7, 0, ListData::PageSize - 1, ListData::PageSize})
        QCOMPARE(list.rowValues(row).at(list.indexOf(QStringLiteral("cl_pk"))).toText(), keys.at(row));
}

void ListDataTest::rowsWithoutTheirJoinedRowStayListed()
{
    StoreFixture fixture;
    insertClients(fixture, 1);
    // Its client K0000 exists, so the join finds a name for it.
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "P1"}, {"PR_Name", "Kept"}, {"PR_CL", "K0000"}});
    // GONE matches no client, so only the left join keeps this project listed.
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "P2"}, {"PR_Name", "Orphan"}, {"PR_CL", "GONE"}});
    ListQuery query;
    query.table = QStringLiteral("Project");
    query.joins = QStringLiteral("LEFT JOIN CLIENT ON CL_PK = PR_CL");
    query.orderBy = QStringLiteral("CL_Name ASC");
    ListData list = openList(query);

    QCOMPARE(list.recordCount(), 2);
    // Project columns first, then the client's; the missing client sorts first, with no name.
    QCOMPARE(list.fieldDef(0).name, QStringLiteral("PR_PK"));
    // Index 13 is the first client column only while the project table has exactly 13 columns
    // ahead of it.
    QCOMPARE(list.fieldDef(13).name, QStringLiteral("CL_PK"));
    QCOMPARE(list.fieldValue(QStringLiteral("PR_Name")).toText(), QStringLiteral("Orphan"));
    QVERIFY(list.fieldValue(QStringLiteral("CL_Name")).isNull());
    list.next();
    QCOMPARE(list.fieldValue(QStringLiteral("CL_Name")).toText(), QStringLiteral("A"));
    // Column types survive the join: PR_Rate is still reported as Currency.
    QCOMPARE(list.fieldDef(list.indexOf(QStringLiteral("PR_Rate"))).type, FieldType::Currency);
}

void ListDataTest::rowChangedOrDeletedAfterOpening()
{
    StoreFixture fixture;
    insertClients(fixture, 3);
    ListData list = openList(clientList());
    // The first row is read before the changes below, so the list holds its old values.
    QCOMPARE(list.fieldValue(QStringLiteral("CL_PK")).toText(), QStringLiteral("K0000"));
    dmData->MainDB.execute(QStringLiteral("UPDATE client SET CL_Contact = 'Changed' WHERE CL_PK = 'K0000'"));
    dmData->MainDB.execute(QStringLiteral("DELETE FROM client WHERE CL_PK = 'K0001'"));

    // refreshRow reads a single row again at its position and returns true while that row still
    // exists.
    QVERIFY(list.refreshRow(0));
    QCOMPARE(list.fieldValue(QStringLiteral("CL_Contact")).toText(), QStringLiteral("Changed"));
    // The deleted row keeps its place, empty, until the list is read again.
    QVERIFY(!list.refreshRow(1));
    list.setRecNo(1);
    QVERIFY(list.fieldValue(QStringLiteral("CL_PK")).isNull());
    // Opening again reads the table afresh, so the deleted K0001 drops out and the rows close up.
    list.open();
    QCOMPARE(keysOf(list), QStringList({"K0000", "K0002"}));
}

void ListDataTest::keepsOnlyThePagesUsedLast()
{
    StoreFixture fixture;
    // One page more than the list keeps cached.
    insertClients(fixture, (ListData::CachedPages + 1) * ListData::PageSize);
    // No order, so rows come in insertion order and K0000 stays on page 0.
    ListData list = openList(clientList(QString()));
    const int contact = list.indexOf(QStringLiteral("CL_Contact"));
    QCOMPARE(list.rowValues(0).at(contact).toText(), QStringLiteral("Contact 0"));
    dmData->MainDB.execute(QStringLiteral("UPDATE client SET CL_Contact = 'Changed' WHERE CL_PK = 'K0000'"));
    // Page 0 is still cached, so the update made directly in the database does not show yet.
    QCOMPARE(list.rowValues(0).at(contact).toText(), QStringLiteral("Contact 0"));

    // Reading as many other pages as are kept lets the first one go: it is read anew.
    for (int page = 1; page <= ListData::CachedPages; ++page)
        list.rowValues(page * ListData::PageSize);
    // Page 0 was used least recently once pages 1 to CachedPages had been read, so it was dropped;
    // reading it again fetches the changed contact.
    QCOMPARE(list.rowValues(0).at(contact).toText(), QStringLiteral("Changed"));
}

void ListDataTest::cursorKeepsItsReadingWhenTheListIsReadAgain()
{
    StoreFixture fixture;
    insertClients(fixture, ListData::PageSize + 10);
    ListData list = openList(clientList());
    // The list's own current row, which reading through the cursor must leave alone.
    list.setRecNo(5);
    ListCursor cursor = list.cursor();
    // Sorting by CL_Name with rowid as the tie-break gives the order that clientList asks for.
    const QStringList keys = keysBySql(QStringLiteral("SELECT CL_PK FROM client ORDER BY CL_Name, rowid"));
    QCOMPARE(keysOf(cursor), keys);
    QCOMPARE(list.recNo(), 5);

    // Read again under a narrower condition, the list has fewer rows; the cursor still
    // reads to the end of its own reading.
    cursor.first();
    ListQuery narrower = clientList();
    narrower.where = QStringLiteral("CL_Name = :Name");
    // The parameter is bound by its name without the colon.
    narrower.params.set(QStringLiteral("Name"), QStringLiteral("B"));
    list.setQuery(narrower);
    list.open();
    int rows = 0;
    for (; !cursor.eof(); cursor.next())
        rows += cursor.fieldValue(QStringLiteral("CL_PK")).isNull() ? 0 : 1;
    // PageSize + 10 non-null keys, every row the cursor first read, even though the list itself
    // now holds only the B rows.
    QCOMPARE(rows, keys.size());
    QCOMPARE(list.recordCount(), keysBySql(QStringLiteral("SELECT CL_PK FROM client WHERE CL_Name = 'B'")).size());
}

void ListDataTest::failedOpenLeavesTheListClosed()
{
    StoreFixture fixture;
    ListQuery query = clientList();
    // No rows are inserted, so the client table is empty.
    ListData list = openList(query);
    // An empty list knows its columns all the same.
    QCOMPARE(list.recordCount(), 0);
    // The column count comes from the table's definition, since there is no row to read it from.
    QCOMPARE(list.fieldCount(), 15);
    QVERIFY(list.eof());

    query.where = QStringLiteral("NoSuchColumn = :Value");
    query.params.set(QStringLiteral("Value"), 1);
    list.setQuery(query);
    // The database does not know NoSuchColumn, so open fails and throws DatabaseError.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, list.open());
    QVERIFY(!list.isOpen());
    QCOMPARE(list.recordCount(), 0);
    // Reading a value from the closed list throws as well, instead of giving a null.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, list.value(0));
}

QTEST_GUILESS_MAIN(ListDataTest)
#include "tst_listdata.moc"
