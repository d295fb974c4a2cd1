/*
 * Checks that Database, in read-only mode, opens table files written by plain SQLite connections.
 * makeTable and the Connection objects write the files directly; Database then attaches only the
 * tables it is asked for by name, from the files in the folder it is given. The tests check which
 * tables get attached and how a bad file is reported, that nothing in the folder changes even
 * while rows still sit in a write-ahead log, and that Cursor reads forward with named parameters
 * and can be opened again.
 */
#include "core/error.h"
#include "engine/connection.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/tablefiles.h"
#include "filebytes.h"
#include "tempfolder.h"

#include <QDir>
#include <QTest>

// Tables made by another SQLite tool, opened read-only by name, and read forward only.
class ReadOnlyTablesTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheNamedTablesAreAttached();
    void nothingInTheFolderIsWritten_data();
    void nothingInTheFolderIsWritten();
    void cursorReadsForwardAndRunsAgain();

private:
    // The SQLite URI mode rwc creates the file if it is missing.
    void makeTable(const TempFolder &folder, const QString &file, const QString &sql)
    {
        Connection(TableFiles::uriOf(folder.file(file), QStringLiteral("rwc"))).run(sql);
    }
};

void ReadOnlyTablesTest::onlyTheNamedTablesAreAttached()
{
    // The folder name holds characters that SQLite URI filenames treat specially, so the URIs that
    // uriOf builds must carry them through.
    TempFolder folder(QStringLiteral("old #1 % 'ü'"));
    // The file name is upper-case, but the table is asked for as client below.
    makeTable(folder, QStringLiteral("CLIENT.DAT"), QStringLiteral("CREATE TABLE Client (ID VARCHAR(10))"));
    makeTable(folder, QStringLiteral("other.dat"), QStringLiteral("CREATE TABLE other (ID TEXT)"));
    // Not an SQLite file at all.
    writeBytes(folder.file(QStringLiteral("code.dat")), "the old engine's own format");

    Database db;
    db.setDirectory(folder.path());
    db.setReadOnly(true);
    // project has no file and is skipped without an error; other.dat is never named, so it is not
    // attached.
    db.connectTables({QStringLiteral("client"), QStringLiteral("project")});
    QCOMPARE(db.tableNames(), QStringList{QStringLiteral("Client")});
    // VARCHAR(10) gives the field a size of 10.
    QCOMPARE(db.tableDef(QStringLiteral("client")).fields.first().size, 10);
    db.disconnect();

    // A named file that is no table is reported once the others are attached.
    try {
        db.connectTables({QStringLiteral("code"), QStringLiteral("client")});
        QFAIL("a file that is no table was attached");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(folder.file(QStringLiteral("code.dat")))), qPrintable(e.message()));
    }
    // After the failed call, the good table is still attached.
    QCOMPARE(db.tableNames(), QStringList{QStringLiteral("Client")});
}

void ReadOnlyTablesTest::nothingInTheFolderIsWritten_data()
{
    QTest::addColumn<bool>("writeAheadLog");
    QTest::newRow("rollback journal") << false;
    QTest::newRow("write-ahead log with rows only in the log") << true;
}

void ReadOnlyTablesTest::nothingInTheFolderIsWritten()
{
    QFETCH(bool, writeAheadLog);
    TempFolder folder;
    makeTable(folder, QStringLiteral("client.dat"), QStringLiteral("CREATE TABLE client (ID TEXT)"));
    // The writer stays open, so its log is not folded into the file when it closes.
    Connection writer(TableFiles::uriOf(folder.file(QStringLiteral("client.dat")), QStringLiteral("rw")));
    if (writeAheadLog) {
        writer.run(QStringLiteral("PRAGMA journal_mode=WAL"));
        // With automatic checkpoints off, the inserted row stays in the log and does not reach
        // client.dat while the writer is open.
        writer.run(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    }
    writer.run(QStringLiteral("INSERT INTO client VALUES ('007')"));
    // A digest of the folder's files, taken before the read-only database opens them.
    const QMap<QString, QString> before = folderDigest(folder.path());

    Database db;
    db.setDirectory(folder.path());
    db.setReadOnly(true);
    db.connectTables({QStringLiteral("client")});
    // The row is found even when it lives only in the log.
    QCOMPARE(db.select(QStringLiteral("SELECT ID FROM client")).rows.value(0).value(0).toText(), QStringLiteral("007"));
    // Writes are refused.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.execute(QStringLiteral("INSERT INTO client VALUES ('008')")));
    db.disconnect();
    // Same digest as before: reading changed nothing in the folder.
    QCOMPARE(folderDigest(folder.path()), before);
}

void ReadOnlyTablesTest::cursorReadsForwardAndRunsAgain()
{
    TempFolder folder;
    Connection maker(TableFiles::uriOf(folder.file(QStringLiteral("trip.dat")), QStringLiteral("rwc")));
    maker.run(QStringLiteral("CREATE TABLE trip (ID VARCHAR(5), DAY DATE, KM INTEGER)"));
    // DAY holds a real, a null and an integer, all in a column declared DATE.
    maker.run(QStringLiteral("INSERT INTO trip VALUES ('007', 45000.5, 10), ('008', NULL, 20), ('009', 45002, 30)"));
    Database db;
    db.setDirectory(folder.path());
    db.setReadOnly(true);
    db.connectTables({QStringLiteral("trip")});

    Cursor cursor(db, QStringLiteral("SELECT * FROM trip WHERE KM >= :least ORDER BY KM"));
    // Columns are known before the cursor is opened.
    QCOMPARE(cursor.columnCount(), 3);
    // Name lookup ignores case, and an unknown name gives -1.
    QCOMPARE(cursor.indexOf(QStringLiteral("day")), 1);
    QCOMPARE(cursor.column(1).type, FieldType::Date);
    QCOMPARE(cursor.indexOf(QStringLiteral("none")), -1);
    // The :least parameter is passed by its name without the colon.
    cursor.open({{QStringLiteral("least"), Variant(10)}});
    QStringList read;
    while (cursor.next())
        read << cursor.value(0).toText() + QLatin1Char('/') + Variant::kindName(cursor.value(1).kind());
    // The real and the integer in the DATE column both read as Date; the null stays Null.
    QCOMPARE(read, (QStringList{"007/Date", "008/Null", "009/Date"}));

    // Opening again with a new value runs the query afresh from its first row.
    cursor.open({{QStringLiteral("least"), Variant(30)}});
    QVERIFY(cursor.next());
    QCOMPARE(cursor.value(2).toInteger(), 30);
    QVERIFY(!cursor.next());
}

QTEST_MAIN(ReadOnlyTablesTest)
#include "tst_readonlytables.moc"
