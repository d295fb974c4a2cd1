/*
 * Tests that starting the data module creates the five table files with their expected
 * definitions, leaves existing table files byte for byte as they were, and reports damaged files
 * or folders in the way without replacing them. Most tests build a StoreFixture and read the
 * started module through dmData. Tests that must prepare the data folder first pass false to the
 * fixture and then call TdmData::Create themselves. The last tests insert rows through the fixture
 * to check that column names match without regard to case and that keys and required names are
 * enforced.
 */
#include "core/error.h"
#include "createtables.h"
#include "DataModule.h"
#include "engine/tablefiles.h"
#include "filebytes.h"
#include "globaloptions.h"
#include "storefixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {
// Lists plain files sorted by name, whatever their extension. Without QDir::Hidden, hidden files
// such as the engine's own file are left out, so only the table files show.
QStringList datFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}
}  // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the slot of the
// same name.
class DataModuleTest : public QObject {
    Q_OBJECT
private slots:
    void emptyFolderGetsTheFiveTables_data();
    void emptyFolderGetsTheFiveTables();
    void existingTablesAreLeftAlone();
    void onlyTheFiveNamesCreateTables();
    void unreadableTableFileIsReportedNeverReplaced_data();
    void unreadableTableFileIsReportedNeverReplaced();
    void everyStartUpFaultIsReported();
    void twoProgramsStartingTogetherMakeWholeTables();
    void namesMatchWithoutCaseInRows();
    void keysAndRequiredNamesAreEnforced();
};

// The second row puts the data folder under a path with a blank, quotes, a question mark, '#', '%'
// and a non-ASCII letter, so any escaping or splitting of the path would show as missing or
// misnamed tables.
void DataModuleTest::emptyFolderGetsTheFiveTables_data()
{
    QTest::addColumn<QString>("subfolder");
    QTest::newRow("plain") << QString();
    QTest::newRow("odd path") << QStringLiteral("Program Files/it's \"mine\" ?#% \u00fcber");
}

void DataModuleTest::emptyFolderGetsTheFiveTables()
{
    QFETCH(QString, subfolder);
    StoreFixture fixture(subfolder);
    // The expected list is alphabetical because datFiles sorts by name, not in the order the
    // tables are defined.
    QCOMPARE(datFiles(fixture.dataFolder()),
             (QStringList{"account.dat", "client.dat", "project.dat", "timesheet.dat", "vehicle.dat"}));
    struct Expected {
        const char *file, *name, *key, *description;
        int locale, columns;
    };
    // Each row gives a file, the table name, key field, description, locale value and column
    // count. For every table the key is the first field, it is required and its size is 40.
    const Expected expected[] = {{"client.dat", "client", "CL_PK", "Client", 3081, 15},
                                 {"project.dat", "project", "PR_PK", "Project", 0, 13},
                                 {"timesheet.dat", "timesheet", "TS_PK", "Timesheet", 0, 15},
                                 {"account.dat", "account", "GL_PK", "Expense Account", 3081, 13},
                                 {"vehicle.dat", "vehicle", "VE_PK", "Vehicle", 3081, 11}};
    for (const Expected &e : expected) {
        // The lookup here uses the file name. Later lookups use "CLIENT", "Vehicle" and
        // "timesheet", so table definitions are found by name whatever the case.
        const TableDef def = dmData->MainDB.tableDef(QString::fromLatin1(e.file));
        QCOMPARE(def.name, QString::fromLatin1(e.name));
        QCOMPARE(def.keyField, QString::fromLatin1(e.key));
        QCOMPARE(def.description, QString::fromLatin1(e.description));
        QCOMPARE(def.locale, e.locale);
        QCOMPARE(def.fields.size(), e.columns);
        QCOMPARE(def.fields.first().name, QString::fromLatin1(e.key));
        QVERIFY(def.fields.first().required);
        QCOMPARE(def.fields.first().size, 40);
    }
    const TableDef client = dmData->MainDB.tableDef(QStringLiteral("CLIENT"));
    // The field keeps its defined spelling with "LIne". namesMatchWithoutCaseInRows relies on this
    // spelling.
    QCOMPARE(client.fields.at(11).name, QStringLiteral("CL_AddressLIne2"));
    QCOMPARE(client.fields.at(8).type, FieldType::Currency);
    QVERIFY(client.field(QStringLiteral("CL_Name"))->required);
    QCOMPARE(client.field(QStringLiteral("CL_Name"))->size, 50);
    const TableDef vehicle = dmData->MainDB.tableDef(QStringLiteral("Vehicle"));
    QCOMPARE(vehicle.fields.at(4).name, QStringLiteral("VE_OdometreStart"));
    QCOMPARE(vehicle.fields.at(4).type, FieldType::Integer);
    const TableDef timesheet = dmData->MainDB.tableDef(QStringLiteral("timesheet"));
    QCOMPARE(timesheet.fields.at(1).type, FieldType::Date);
    QCOMPARE(timesheet.fields.at(2).type, FieldType::Time);
    QCOMPARE(timesheet.fields.at(5).type, FieldType::DateTime);
    QCOMPARE(timesheet.fields.at(9).type, FieldType::Boolean);
    QCOMPARE(timesheet.fields.at(11).type, FieldType::Memo);
    // Starting the module also makes the Backup folder beside the program.
    QVERIFY(QDir(fixture.programFolder() + QStringLiteral("Backup")).exists());
}

void DataModuleTest::existingTablesAreLeftAlone()
{
    // The false leaves the start to the explicit TdmData::Create below, after two tables have been
    // made by hand and one row written.
    StoreFixture fixture(QString(), false);
    QDir dir(fixture.dataFolder());
    CreateDataTable(dir.path() + QLatin1Char('/'), QStringLiteral("client.dat"));
    CreateDataTable(dir.path() + QLatin1Char('/'), QStringLiteral("timesheet.dat"));
    {
        Database before(QStringLiteral("dbBefore"));
        before.setDirectory(dir.path());
        before.connect();
        before.execute(QStringLiteral("INSERT INTO client (CL_PK, CL_Name) VALUES ('{C1}', 'Acme')"));
    }
    const QByteArray client = readBytes(dir.filePath("client.dat"));
    const QByteArray timesheet = readBytes(dir.filePath("timesheet.dat"));
    TdmData::Create(nullptr);
    // The three missing tables are added, while the two existing files must match their earlier
    // bytes and keep their row.
    QCOMPARE(datFiles(dir.path()).size(), 5);
    QCOMPARE(readBytes(dir.filePath("client.dat")), client);
    QCOMPARE(readBytes(dir.filePath("timesheet.dat")), timesheet);
    QCOMPARE(fixture.count(QStringLiteral("client")), 1);
}

// Only the exact lower-case names make a table. An upper-case name, a name without ".dat", an
// unknown name and an empty name leave the folder empty.
void DataModuleTest::onlyTheFiveNamesCreateTables()
{
    TempFolder folder;
    for (const char *name : {"CLIENT.DAT", "client", "other.dat", ""})
        CreateDataTable(folder.path(), QString::fromLatin1(name));
    QVERIFY(datFiles(folder.path()).isEmpty());
    CreateDataTable(folder.path(), QStringLiteral("vehicle.dat"));
    QCOMPARE(datFiles(folder.path()), QStringList{QStringLiteral("vehicle.dat")});
}

void DataModuleTest::unreadableTableFileIsReportedNeverReplaced_data()
{
    // Text repeated 50 times and a zero-length file both stand in the place of project.dat.
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("text") << QByteArray("not a database at all\n").repeated(50);
    QTest::newRow("empty") << QByteArray();
}

void DataModuleTest::unreadableTableFileIsReportedNeverReplaced()
{
    QFETCH(QByteArray, content);
    StoreFixture fixture(QString(), false);
    const QString junk = QDir(fixture.dataFolder()).filePath(QStringLiteral("project.dat"));
    writeBytes(junk, content);
    try {
        // Create must throw a DatabaseError naming the file. dmData is still set afterwards and
        // the damaged bytes are untouched, so the fault is reported and the file is not recreated
        // over it.
        TdmData::Create(nullptr);
        QFAIL("a damaged table file was accepted");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("project.dat")), qPrintable(e.message()));
    }
    QVERIFY(dmData);
    QCOMPARE(readBytes(junk), content);
    // The other tables are there and usable.
    QCOMPARE(datFiles(fixture.dataFolder()).size(), 5);
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
}

// Two faults are planted at once: an unreadable project.dat and a folder called client.dat. The
// single error must name both, so start-up goes on past the first fault and gathers the messages.
void DataModuleTest::everyStartUpFaultIsReported()
{
    StoreFixture fixture(QString(), false);
    const QDir data(fixture.dataFolder());
    writeBytes(data.filePath(QStringLiteral("project.dat")), QByteArray("not a table\n").repeated(50));
    QVERIFY(data.mkdir(QStringLiteral("client.dat")));
    try {
        TdmData::Create(nullptr);
        QFAIL("start-up reported nothing");
    } catch (const DatabaseError &e) {
        // The unreadable file met first is still named when the folder in the way is met.
        QVERIFY2(e.message().contains(QStringLiteral("project.dat")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("client.dat is a folder")), qPrintable(e.message()));
    }
}

// Each of 20 rounds starts two storechild processes on one fresh folder. Each child prints "ready"
// and then waits for "go", so both are released together and race to create the missing tables.
void DataModuleTest::twoProgramsStartingTogetherMakeWholeTables()
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/storechild");
    for (int round = 0; round < 20; ++round) {
        TempFolder folder;
        QProcess first, second;
        for (QProcess *child : {&first, &second}) {
            child->start(program, {QStringLiteral("start"), folder.path()});
            // The 30-second wait covers a child's start-up before it prints its "ready" line.
            QVERIFY(child->waitForReadyRead(30000));
            QCOMPARE(child->readLine().trimmed(), QByteArray("ready"));
        }
        // Released at one moment, both make the missing tables at once.
        first.write("go\n");
        second.write("go\n");
        QVERIFY(first.waitForBytesWritten(30000) && second.waitForBytesWritten(30000));
        for (QProcess *child : {&first, &second}) {
            QVERIFY(child->waitForFinished(60000));
            // On failure the child's output is shown as the message.
            QVERIFY2(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0,
                     child->readAll().constData());
        }
        const QString data = folder.folder(QStringLiteral("Data"));
        // QDir::Hidden is added here so the engine's hidden file is counted. The folder must hold
        // exactly that file and the five tables, with no leftovers from the race.
        QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{".engine.db", "account.dat", "client.dat", "project.dat", "timesheet.dat", "vehicle.dat"}));
        Database db(QStringLiteral("dbAfterwards"));
        db.setDirectory(data);
        db.connect();
        for (const QString &file : DataTableFileNames())
            QCOMPARE(db.tableDef(file).fields.size(), DataTableDefinition(file).fields.size());
        db.execute(QStringLiteral("INSERT INTO client (CL_PK, CL_Name) VALUES ('{C1}', 'Acme')"));
    }
}

void DataModuleTest::namesMatchWithoutCaseInRows()
{
    StoreFixture fixture;
    // The insert names "CL_AddressLine2" while the table defines "CL_AddressLIne2". The select
    // reports the defined spelling at index 11 with the inserted value, so the name matched
    // without regard to case.
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}, {"CL_AddressLine2", "Level 2"}});
    const ResultSet rows = dmData->MainDB.select(QStringLiteral("SELECT * FROM CLIENT"));
    QCOMPARE(rows.columns.at(11).name, QStringLiteral("CL_AddressLIne2"));
    QCOMPARE(rows.rows.first().at(11).toText(), QStringLiteral("Level 2"));
}

void DataModuleTest::keysAndRequiredNamesAreEnforced()
{
    StoreFixture fixture;
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "{P1}"}, {"PR_Name", "Site"}});
    // The following inserts are rejected, in order: a repeated key, a missing key, an empty
    // required name, and a client row without CL_Name. The counts afterwards show that none of
    // them left a row.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, fixture.insert("project", {{"PR_PK", "{P1}"}, {"PR_Name", "Again"}}));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, fixture.insert("project", {{"PR_Name", "No key"}}));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, fixture.insert("project", {{"PR_PK", "{P2}"}, {"PR_Name", ""}}));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, fixture.insert("client", {{"CL_PK", "{C2}"}}));
    QCOMPARE(fixture.count(QStringLiteral("project")), 1);
    QCOMPARE(fixture.count(QStringLiteral("client")), 0);
}

// The .moc include is needed because the test class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(DataModuleTest)
#include "tst_datamodule.moc"
