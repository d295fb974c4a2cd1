/*
 * Tests SplitDetail, a dataset that runs an SQL query and shows only the rows whose link field
 * equals the current key of a MemoryData master. Rows creates the table files in a temporary
 * folder, connects a Database under the connection name the detail also uses, and fills the master
 * with keys A, B and C. add inserts rows, and split walks master and detail into one string. The
 * tests cover ordering through setOrder, following the master as it moves, and staying closed
 * after a failed open.
 */
#include "core/error.h"
#include "engine/database.h"
#include "engine/memorydata.h"
#include "engine/splitdetail.h"
#include "engine/tablefiles.h"
#include "tempfolder.h"

#include <QTest>

namespace {

// Rows (key, link, day, note) in a table of their own; the detail reads them all.
struct Rows {
    // Members are built in declaration order, so the folder exists before the database connects
    // and the master exists before the detail is pointed at it.
    Rows()
    {
        TableDef def;
        def.name = QStringLiteral("Item");
        def.keyField = QStringLiteral("IT_PK");
        def.fields = {{QStringLiteral("IT_PK"), FieldType::String, 10, true, 1},
                      {QStringLiteral("IT_Link"), FieldType::String, 10, false, 2},
                      {QStringLiteral("IT_Day"), FieldType::Date, 0, false, 3},
                      {QStringLiteral("IT_Note"), FieldType::String, 20, false, 4}};
        TableFiles::create(folder.path(), def);
        db.setDirectory(folder.path());
        db.connect();
        master.addField(QStringLiteral("Key"), FieldType::String, 10);
        master.open();
        for (const char *key : {"A", "B", "C"}) {
            master.append();
            master.setValue(QStringLiteral("Key"), QString::fromLatin1(key));
            master.post();
        }
        // The query selects every row; restricting rows to the master's key is left to setMaster's
        // key and link fields.
        detail.query().setSql(QStringLiteral("SELECT * FROM Item"));
        detail.setMaster(&master, QStringLiteral("Key"), QStringLiteral("IT_Link"));
    }

    void add(const char *key, const char *link, const Variant &day, const Variant &note)
    {
        // Named parameters are bound from the Variants, so Variant::null() stores NULL in the day
        // and note columns.
        db.execute(QStringLiteral("INSERT INTO Item VALUES (:k, :l, :d, :n)"),
                   {{"k", key}, {"l", link}, {"d", day}, {"n", note}});
    }

    // The keys of the detail rows of each master record, "A: k1 k2 | B: ...".
    QString split()
    {
        QStringList records;
        // Moving the master moves the detail onto that record's rows, so each pass of the inner
        // loop lists only the matching keys. C has no rows and prints as "C:".
        for (master.first(); !master.eof(); master.next()) {
            QString record = master.fieldValue(QStringLiteral("Key")).toText() + QLatin1Char(':');
            for (detail.first(); !detail.eof(); detail.next())
                record += QLatin1Char(' ') + detail.fieldValue(QStringLiteral("IT_PK")).toText();
            records << record;
        }
        return records.join(QStringLiteral(" | "));
    }

    TempFolder folder;
    Database db{QStringLiteral("dbSplit")};
    MemoryData master;
    SplitDetail detail{QStringLiteral("dbSplit")};
};

Variant day(int n)
{
    // Gives a date whose day of the month is n, so the rows sort by n.
    return Variant::dateTime(DateTimeValue::encodeDate(2026, 3, n));
}

}  // namespace

class SplitDetailTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheRowsOfTheMastersRecord_data();
    void showsTheRowsOfTheMastersRecord();
    void followsTheMasterAndStaysClosedWhenItCannotOpen();
};

void SplitDetailTest::showsTheRowsOfTheMastersRecord_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("split");
    QTest::newRow("the query's order") << QStringList() << "A: 1 2 3 4 | B: 5 | C:";
    // Field names match regardless of case. Row 3 has a NULL day and comes first, rows 2 and 4
    // share a day and keep query order, then row 1 follows. Row 6 links to Z, which is not in the
    // master, so it never shows.
    QTest::newRow("by date, blank first, ties as queried") << QStringList{"it_day"} << "A: 3 2 4 1 | B: 5 | C:";
    // The shared day of rows 2 and 4 is broken by note: "a" before "c" gives 4 then 2.
    QTest::newRow("by date, then text") << QStringList{"IT_Day", "IT_Note"} << "A: 3 4 2 1 | B: 5 | C:";
    // Sorting by note alone gives NULL, then a, b, c, which is 3, 4, 1, 2.
    QTest::newRow("by text, blank first") << QStringList{"IT_Note"} << "A: 3 4 1 2 | B: 5 | C:";
}

void SplitDetailTest::showsTheRowsOfTheMastersRecord()
{
    QFETCH(QStringList, order);
    Rows rows;
    rows.add("1", "A", day(9), "b");
    rows.add("2", "A", day(2), "c");
    rows.add("3", "A", Variant::null(), Variant::null());
    rows.add("4", "A", day(2), "a");
    rows.add("5", "B", day(1), "x");
    rows.add("6", "Z", day(1), "no master");
    rows.detail.setOrder(order);
    rows.detail.open();
    QTEST(rows.split(), "split");
}

void SplitDetailTest::followsTheMasterAndStaysClosedWhenItCannotOpen()
{
    Rows rows;
    rows.add("1", "A", day(1), "a");
    rows.add("2", "A", day(2), "b");
    rows.add("3", "B", day(3), "c");
    rows.master.first();
    rows.detail.open();
    // Record numbers start at 0, so 1 is the second row of master A, key 2.
    rows.detail.setRecNo(1);
    QCOMPARE(rows.detail.fieldValue(QStringLiteral("IT_PK")).toText(), QStringLiteral("2"));
    rows.master.next();
    QCOMPARE(rows.detail.recNo(), 0);  // a new master record starts on its first row
    QCOMPARE(rows.detail.fieldValue(QStringLiteral("IT_PK")).toText(), QStringLiteral("3"));
    // C has no detail rows, so the detail is at eof and reading a value throws.
    rows.master.next();
    QVERIFY(rows.detail.eof());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, rows.detail.value(0));

    // IT_Nothing is not a field of Item, so opening fails with a DatabaseError. The detail stays
    // closed and still shows nothing when the master moves.
    rows.detail.setMaster(&rows.master, QStringLiteral("Key"), QStringLiteral("IT_Nothing"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, rows.detail.open());
    QVERIFY(!rows.detail.isOpen());
    rows.master.first();
    QVERIFY(rows.detail.eof());
}

QTEST_MAIN(SplitDetailTest)
#include "tst_splitdetail.moc"
