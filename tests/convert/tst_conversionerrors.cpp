/*
 * Checks how the converter reacts to bad input. badInput starts from empty source and destination
 * tables plus the project P1, then applies one Setup per row. It digests both folders after the
 * Setup and before the run. It then compares the log, the single error box, the override cursor
 * and what is left in the folders. batchesKeepTheRowsBeforeAFailure runs one ConversionStep
 * directly, with batches of three and a key taken in the destination. It checks which clients
 * remain and the progress counts reported.
 */
#include "convertfixture.h"

#include "conversionstep.h"
#include "engine/database.h"
#include "engine/table.h"
#include "filebytes.h"
#include "sourcerow.h"
#include "tablefolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {
using Setup = std::function<void(ConvertFixture &)>;

// The digests of the table files alone: connecting makes the engine's own file beside them.
QMap<QString, QString> tableFiles(QMap<QString, QString> digest)
{
    // Keeps only the .dat entries, so the engine's extra file, made on connecting, does not change
    // the comparison.
    digest.removeIf([](const auto &file) { return !file.key().endsWith(QLatin1String(".dat")); });
    return digest;
}

// The log prefixes expected when a run stops at CLIENT; UpToVehicle extends this to a stop at
// VEHICLE.
const QStringList UpToClient = {QStringLiteral("Data conversion started..."), QStringLiteral("Converting CLIENT...")};
const QStringList UpToVehicle = UpToClient
    + QStringList{QStringLiteral("Converting PROJECT..."), QStringLiteral("Converting TIMESHEET..."),
                  QStringLiteral("Converting EXPENSE..."), QStringLiteral("Converting VEHICLE...")};

// Writes a client through its own connection before the run, so the converter meets a key already
// taken in the destination.
void addDestinationClient(ConvertFixture &f, const QString &id)
{
    Database destination(QStringLiteral("DBCheck"));
    destination.setDirectory(f.destination());
    destination.connect();
    Table clients(destination.name());
    clients.setTableName(QStringLiteral("client"));
    clients.open();
    clients.append();
    clients.setValue(QStringLiteral("CL_PK"), id);
    clients.setValue(QStringLiteral("CL_Name"), QStringLiteral("Already here"));
    clients.post();
}

// Replaces client.dat with a CLIENT table that has no primary key, so duplicate and null ids can
// sit in the source and reach the converter.
void clientsWithoutKey(ConvertFixture &f, const QString &values)
{
    QFile::remove(QDir(f.source()).filePath(QStringLiteral("client.dat")));
    f.sourceSql(QStringLiteral("client.dat"),
                QStringLiteral("CREATE TABLE CLIENT (CLIENTID VARCHAR(10), NAME VARCHAR(60), CONTACTNAME VARCHAR(40), "
                               "CONTACTEMAIL VARCHAR(60), CONTACTNO VARCHAR(20), NOTES TEXT, ADDRESS VARCHAR(60), "
                               "SUBURB VARCHAR(30), POSTCODE VARCHAR(10), STATE VARCHAR(10))"));
    f.sourceSql(QStringLiteral("client.dat"), QStringLiteral("INSERT INTO CLIENT (CLIENTID, NAME) VALUES ") + values);
}
}  // namespace

Q_DECLARE_METATYPE(Setup)

// Bad input ends the run with one clear error box that names where it arose; what was
// written before stays, nothing else is written, and the source is left as it was.
class ConversionErrorsTest : public QObject {
    Q_OBJECT

private slots:
    void badInput_data();
    void badInput();
    void batchesKeepTheRowsBeforeAFailure_data();
    void batchesKeepTheRowsBeforeAFailure();
};

void ConversionErrorsTest::badInput_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("error");  // %source and %destination stand for the folders
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("table");  // none: the destination holds no tables
    QTest::addColumn<int>("rows");       // in that destination table afterwards

    // With client.dat gone, the run stops at the first table and the destination client table
    // stays empty.
    QTest::newRow("source without the client table")
        << Setup([](ConvertFixture &f) { QFile::remove(QDir(f.source()).filePath(QStringLiteral("client.dat"))); })
        << "Converting CLIENT: Table 'CLIENT' does not exist in %source" << UpToClient << "client" << 0;
    QTest::newRow("source table without a column")
        << Setup([](ConvertFixture &f) {
               QFile::remove(QDir(f.source()).filePath(QStringLiteral("client.dat")));
               f.sourceSql(QStringLiteral("client.dat"), QStringLiteral("CREATE TABLE CLIENT (CLIENTID TEXT, NAME TEXT)"));
               f.sourceSql(QStringLiteral("client.dat"), QStringLiteral("INSERT INTO CLIENT VALUES ('1', 'Acme')"));
           })
        << "Converting CLIENT: Field 'CONTACTNAME' not found" << UpToClient << "client" << 0;
    // Row 1's numeric STARTTIME converts and is written, logging its client lookup for P1. Row 2's
    // text stops the run, so one timesheet row remains.
    QTest::newRow("date column holding text")
        << Setup([](ConvertFixture &f) {
               f.sourceSql(QStringLiteral("timesheet.dat"),
                           QStringLiteral("INSERT INTO TIMESHEET (TIMESHEETID, STARTTIME, PROJECTID) VALUES "
                                          "(1, 45000.5, 'P1'), (2, '2023-03-15 09:00', 'P1')"));
           })
        << "Converting TIMESHEET, TIMESHEETID 2, STARTTIME \"2023-03-15 09:00\": Could not convert variant of type "
           "(String) into type (Date)"
        << QStringList{"Data conversion started...", "Converting CLIENT...", "Converting PROJECT...",
                       "Converting TIMESHEET...", "Getting client code: P1"}
        << "timesheet" << 1;
    QTest::newRow("client id twice in the source")
        << Setup([](ConvertFixture &f) { clientsWithoutKey(f, QStringLiteral("('1', 'Acme'), ('1', 'Beta')")); })
        << "Converting CLIENT, CLIENTID 1: Key violation: a record with this key already exists (UNIQUE constraint "
           "failed: client.CL_PK)"
        << UpToClient << "client" << 1;
    // The destination already holds 2. Client 1 is written, then 2 collides, so the table ends
    // with 2 rows: the old 2 and the new 1.
    QTest::newRow("client id already in the destination")
        << Setup([](ConvertFixture &f) {
               addDestinationClient(f, QStringLiteral("2"));
               clientsWithoutKey(f, QStringLiteral("('1', 'Acme'), ('2', 'Beta'), ('3', 'Gamma')"));
           })
        << "Converting CLIENT, CLIENTID 2: Key violation: a record with this key already exists (UNIQUE constraint "
           "failed: client.CL_PK)"
        << UpToClient << "client" << 2;
    QTest::newRow("client without a name")
        << Setup([](ConvertFixture &f) { clientsWithoutKey(f, QStringLiteral("('1', NULL)")); })
        << "Converting CLIENT, CLIENTID 1: Field 'CL_Name' must have a value" << UpToClient << "client" << 0;
    // A row without an id is named by its position, row 2, since it has no key to name it by.
    QTest::newRow("client without an id: named by its place")
        << Setup([](ConvertFixture &f) { clientsWithoutKey(f, QStringLiteral("('1', 'Acme'), (NULL, 'Beta')")); })
        << "Converting CLIENT, row 2: Field 'CL_PK' must have a value" << UpToClient << "client" << 1;
    // The project from badInput is removed so that no PROJECT rows convert, and the run goes on to
    // VEHICLE.
    QTest::newRow("integer column holding a number past its range")
        << Setup([](ConvertFixture &f) {
               f.sourceSql(QStringLiteral("project.dat"), QStringLiteral("DELETE FROM PROJECT"));
               f.sourceSql(QStringLiteral("vehicle.dat"), QStringLiteral("INSERT INTO VEHICLE (TRIPID, START) VALUES (7, 1e30)"));
           })
        << "Converting VEHICLE, TRIPID 7, START \"1e+30\": The value 1e+30 of the column START is not within the range of an integer" << UpToVehicle
        << "vehicle" << 0;
    // The run stops at EXPENSE, so the log is the first five lines of UpToVehicle, and the
    // destination table checked is account.
    QTest::newRow("money column holding a word")
        << Setup([](ConvertFixture &f) {
               f.sourceSql(QStringLiteral("project.dat"), QStringLiteral("DELETE FROM PROJECT"));
               f.sourceSql(QStringLiteral("expense.dat"),
                           QStringLiteral("INSERT INTO EXPENSE (EXPENSEID, CREDITAMOUNT) VALUES (3, 'ten')"));
           })
        << "Converting EXPENSE, EXPENSEID 3, CREDITAMOUNT \"ten\": Could not convert variant of type (String) into type "
           "(Currency)"
        << UpToVehicle.mid(0, 5) << "account" << 0;
    // Every file is removed from the destination, and an empty table name marks that no table may
    // be made there.
    QTest::newRow("destination without the tracker's tables")
        << Setup([](ConvertFixture &f) {
               for (const QString &file : QDir(f.destination()).entryList(QDir::Files))
                   QFile::remove(QDir(f.destination()).filePath(file));
               clientsWithoutKey(f, QStringLiteral("('1', 'Acme')"));
           })
        << "Converting CLIENT: The folder %destination does not hold the tracker's tables (client.dat, project.dat, "
           "timesheet.dat, account.dat, vehicle.dat missing); the tracker makes them when it starts with this folder "
           "as its data folder"
        << UpToClient << QString() << 0;
}

void ConversionErrorsTest::badInput()
{
    QFETCH(Setup, setup);
    QFETCH(QString, error);
    QFETCH(QStringList, log);
    QFETCH(QString, table);
    QFETCH(int, rows);
    ConvertFixture f;
    f.createSourceTables();
    f.createDestinationTables();
    // The project P1 links to itself and is the project the timesheet rows in the cases refer to.
    f.sourceSql(QStringLiteral("project.dat"),
                QStringLiteral("INSERT INTO PROJECT (PROJECTID, NAME, TYPEID, CLIENTID, LINKPROJECTID) "
                               "VALUES ('P1', 'Alpha', 'P', NULL, 'P1')"));
    // The Setup runs after the default tables exist, so it can drop or replace them.
    setup(f);
    // The digests are taken after the Setup, so they capture the inputs exactly as the run finds
    // them.
    const QMap<QString, QString> source = folderDigest(f.source());
    const QMap<QString, QString> destination = folderDigest(f.destination());

    QCOMPARE(f.convert(), log);
    // Exactly one message box, and it is an error.
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().kind, Prompter::Kind::Error);
    // Folders appear in the message with native separators, so the placeholders are replaced the
    // same way.
    error.replace(QLatin1String("%source"), QDir::toNativeSeparators(f.source()))
        .replace(QLatin1String("%destination"), QDir::toNativeSeparators(f.destination()));
    QCOMPARE(f.prompter.texts().first(), error);
    // No busy cursor may remain after the run stops.
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(folderDigest(f.source()), source);
    // Three checks: for no tables, the destination must be unchanged byte for byte; for no rows,
    // only the .dat files must be unchanged; otherwise only the row count is checked.
    if (table.isEmpty())  // a folder without the tables: nothing is made in it
        QCOMPARE(folderDigest(f.destination()), destination);
    else if (rows == 0)
        QCOMPARE(tableFiles(folderDigest(f.destination())), tableFiles(destination));
    else
        QCOMPARE(f.destinationRows(table).rows.size(), rows);
}

void ConversionErrorsTest::batchesKeepTheRowsBeforeAFailure_data()
{
    QTest::addColumn<QString>("takenId");  // already in the destination
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("rows");
    QTest::newRow("none fails") << QString() << QString() << 7;
    QTest::newRow("first of a batch fails") << "4" << "Converting CLIENT, CLIENTID 4: Key violation" << 4;
    QTest::newRow("inside a batch") << "5" << "Converting CLIENT, CLIENTID 5: Key violation" << 5;
    QTest::newRow("last row fails") << "7" << "Converting CLIENT, CLIENTID 7: Key violation" << 7;
}

void ConversionErrorsTest::batchesKeepTheRowsBeforeAFailure()
{
    QFETCH(QString, takenId);
    QFETCH(QString, error);
    QFETCH(int, rows);
    ConvertFixture f;
    f.createSourceTables();
    f.createDestinationTables();
    // Names a to g sort in id order, so the step sees ids 1 to 7 in that order: batches 1-3, 4-6
    // and 7.
    clientsWithoutKey(f, QStringLiteral("('1', 'a'), ('2', 'b'), ('3', 'c'), ('4', 'd'), ('5', 'e'), ('6', 'f'), ('7', 'g')"));
    // The taken id makes the step collide when it reaches that client.
    if (!takenId.isEmpty())
        addDestinationClient(f, takenId);

    // Three rows a batch: the rows cross two batch ends.
    const ConversionStep step{QStringLiteral("CLIENT"), {QStringLiteral("SELECT * FROM CLIENT ORDER BY NAME")},
                              QStringLiteral("client"), QStringLiteral("CLIENTID"),
                              [](const SourceRow &row) -> QList<ColumnMapping> {
                                  // Column positions are found once per row, and each target value
                                  // is read by position.
                                  const int id = row.column(QStringLiteral("CLIENTID"));
                                  const int name = row.column(QStringLiteral("NAME"));
                                  return {{QStringLiteral("CL_PK"), [&row, id] { return Variant(row.text(id)); }},
                                          {QStringLiteral("CL_Name"), [&row, name] { return Variant(row.text(name)); }}};
                              },
                              3};
    // The destination gets its own connection name, so it can be closed below before the rows are
    // read.
    Database source, destination(QStringLiteral("DBStep"));
    source.setDirectory(f.source());
    destination.setDirectory(f.destination());
    // The source may lack tables, while the destination must hold every listed one.
    TableFolder sourceFolder(source, {QStringLiteral("CLIENT")}, TableFolder::Tables::MayLack);
    TableFolder destinationFolder(destination, {QStringLiteral("client")}, TableFolder::Tables::MustHoldAll);
    QList<qint64> progress;
    QString thrown;
    try {
        // Messages are ignored, and each progress count is recorded.
        step.run(sourceFolder, destinationFolder, {[](const QString &) {}, [&](const QString &, qint64 n) { progress << n; }});
    } catch (const Error &e) {
        thrown = e.message();
    }
    // The connection is closed before destinationRows opens another Database on the same folder.
    destination.disconnect();

    // Only the message's start is fixed; the engine's text follows it.
    QVERIFY2(error.isEmpty() ? thrown.isEmpty() : thrown.startsWith(error), qPrintable(thrown));
    const ResultSet kept = f.destinationRows(QStringLiteral("client"), QStringLiteral("CL_PK"));
    QStringList ids;
    for (const QList<Variant> &row : kept.rows)
        ids << row.first().toText();
    // Rows before the clash stay even inside its batch. With 5 taken, 1 to 4 are written, 4 being
    // in the same batch as 5, so ids 1 to 5 remain with the pre-written 5. With 4 taken, 1 to 3
    // plus 4 remain. With 7 taken, all 7 remain.
    QCOMPARE(ids, QStringList({"1", "2", "3", "4", "5", "6", "7"}).mid(0, rows));
    if (error.isEmpty())
        QCOMPARE(progress, (QList<qint64>{0, 7}));
}

QTEST_MAIN(ConversionErrorsTest)
#include "tst_conversionerrors.moc"
