/*
 * Tests the storage engine. TableFiles writes one SQLite file per table in a folder, and Database
 * connects to the folder by attaching those files under a name. Table and Query find the database
 * by that name and read and write rows through it, while MemoryData keeps rows without any file.
 * Fixture builds a folder holding the person table from personTable() and a database named dbTest
 * connected to it. createPersonFile writes the same table with one row through a plain Connection,
 * so no engine file appears. The tests cover recorded definitions, stored values, keys and
 * required fields, transactions, which files connect attaches, refuses or clears away, and how
 * text is cut to a field's size.
 */
#include "core/error.h"
#include "engine/connection.h"
#include "engine/database.h"
#include "engine/memorydata.h"
#include "engine/query.h"
#include "engine/statement.h"
#include "engine/table.h"
#include "engine/tablefiles.h"
#include "filebytes.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sqlite3.h>
#include <unistd.h>

namespace {
// Nine fields, numbered 1 to 9 in order. PE_Name holds at most 10 characters, which the cutting
// tests rely on. PE_AddressLIne2 is spelt as it stands so that lookups in other cases can be
// checked against it.
TableDef personTable()
{
    TableDef def;
    def.name = QStringLiteral("Person");
    def.keyField = QStringLiteral("PE_PK");
    def.locale = 3081;
    def.description = QStringLiteral("People");
    def.settings = {{QStringLiteral("block size"), QStringLiteral("512")}};
    def.fields = {{QStringLiteral("PE_PK"), FieldType::String, 40, true, 1},
                  {QStringLiteral("PE_Name"), FieldType::String, 10, true, 2},
                  {QStringLiteral("PE_AddressLIne2"), FieldType::String, 20, false, 3},
                  {QStringLiteral("PE_Notes"), FieldType::Memo, 0, false, 4},
                  {QStringLiteral("PE_Rate"), FieldType::Currency, 0, false, 5},
                  {QStringLiteral("PE_Born"), FieldType::Date, 0, false, 6},
                  {QStringLiteral("PE_Start"), FieldType::Time, 0, false, 7},
                  {QStringLiteral("PE_Active"), FieldType::Boolean, 0, false, 8},
                  {QStringLiteral("PE_Level"), FieldType::Integer, 0, false, 9}};
    return def;
}

// A folder with the person table and a connected database named "dbTest".
struct Fixture {
    // The table file is written into the folder before connect, so connect finds it and attaches
    // it.
    explicit Fixture(const QString &subfolder = QString()) : folder(subfolder), db(QStringLiteral("dbTest"))
    {
        TableFiles::create(folder.path(), personTable());
        db.setDirectory(folder.path());
        db.connect();
    }
    void insert(const QString &key, const QString &name)
    {
        // The table finds the database by its name in capitals, so every insert also checks that
        // names match without case.
        Table t(QStringLiteral("DBTEST"));
        t.setTableName(QStringLiteral("person"));
        t.open();
        t.append();
        t.setValue(QStringLiteral("PE_PK"), key);
        t.setValue(QStringLiteral("PE_Name"), name);
        // A broken key or required rule throws DatabaseError from post(), which several tests
        // expect.
        t.post();
    }
    int count()
    {
        // Returns the single cell of the count query.
        return int(db.select(QStringLiteral("SELECT COUNT(*) FROM person")).rows.first().first().toInteger());
    }
    TempFolder folder;
    Database db;
};

// The person table in a folder with one row, written without the engine's database (which
// would leave its own file in the folder).
void createPersonFile(const QString &folder, const QString &name)
{
    TableFiles::create(folder, personTable());
    // The file is opened read-write by its URI with no Database, so no commit file is made beside
    // it.
    Connection c(TableFiles::uriOf(TableFiles::findFile(folder, QStringLiteral("Person")), QStringLiteral("rw")));
    Statement insert(c.handle(), QStringLiteral("INSERT INTO Person (PE_PK, PE_Name) VALUES ('{K1}', :name)"));
    insert.bind(QStringLiteral("name"), Variant(name));
    insert.step();
}

QString firstName(const Database &db)
{
    // value(0) returns a default-constructed entry when there is no row or cell, instead of
    // failing on an index.
    return db.select(QStringLiteral("SELECT PE_Name FROM person")).rows.value(0).value(0).toText();
}

// Root writes files whatever their permissions say: a test of read-only files runs as a
// user without that right while this lives (the files' modes give that user the same
// rights as their owner).
class WithoutRootRights {
public:
    // The effective user changes only when the process runs as root. Any other user already lacks
    // root's override.
    WithoutRootRights() : m_wasRoot(geteuid() == 0)
    {
        // Failing to switch ends the run, rather than letting root's rights hide the check on
        // unwritable files.
        if (m_wasRoot && seteuid(65534) != 0)
            qFatal("cannot give up root's rights");
    }
    ~WithoutRootRights()
    {
        // Root's rights come back on destruction so that the test can restore the modes
        // afterwards.
        if (m_wasRoot && seteuid(0) != 0)
            qFatal("cannot take root's rights back");
    }
    // Copying is barred, so only one object gives the rights back.
    WithoutRootRights(const WithoutRootRights &) = delete;
    WithoutRootRights &operator=(const WithoutRootRights &) = delete;

private:
    bool m_wasRoot;
};
}  // namespace

class EngineTest : public QObject {
    Q_OBJECT
private slots:
    void createdFileRecordsItsDefinition_data();
    void createdFileRecordsItsDefinition();
    void createNeverReplacesAFile();
    void namesMatchWithoutCase();
    void valuesTakeTheirStoredForm();
    void wholeNumberPastTheRangeIsAnError();
    void keyAndRequiredColumnsAreEnforced();
    void editAndDeleteAddressOneRowByKey();
    void failedPostCanBeRetried();
    void transactionIsAllOrNothing();
    void failedCommitLeavesNoTransactionOpen();
    void onlyTheFileNamedAfterATableServesIt();
    void queryBindsNamedParameters();
    void detailFollowsItsMaster();
    void foreignFileTypesComeFromDeclaredTypes();
    void unreadableFileIsReportedNotTouched();
    void fileHoldingMoreThanItsTableIsNotAttached_data();
    void fileHoldingMoreThanItsTableIsNotAttached();
    void unwritableFileOrFolderIsNamedAtConnect_data();
    void unwritableFileOrFolderIsNamedAtConnect();
    void commitFileOnlyWhereTheDatabaseWrites();
    void leftoversNothingNeedsGoAtConnect_data();
    void leftoversNothingNeedsGoAtConnect();
    void keptStatementsNeverHoldATable();
    void textIsCutAtWholeCharacters_data();
    void textIsCutAtWholeCharacters();
    void memoryDataKeepsOneRecordForEditing();
};

void EngineTest::createdFileRecordsItsDefinition_data()
{
    // The second row puts quotes, characters reserved in URIs and accented letters in the folder
    // path, and these must survive being turned into a file URI.
    QTest::addColumn<QString>("subfolder");
    QTest::newRow("plain") << QString();
    QTest::newRow("odd characters") << QStringLiteral("my data 'q' \"d\" ?#% Bj\u00f6rk \u00e9t\u00e9");
}

void EngineTest::createdFileRecordsItsDefinition()
{
    QFETCH(QString, subfolder);
    Fixture f(subfolder);
    // The definition is read back from the file, not taken from personTable().
    const TableDef def = f.db.tableDef(QStringLiteral("Person"));
    QCOMPARE(def.name, QStringLiteral("Person"));
    QCOMPARE(def.keyField, QStringLiteral("PE_PK"));
    QCOMPARE(def.locale, 3081);
    QCOMPARE(def.description, QStringLiteral("People"));
    QCOMPARE(def.settings.value(QStringLiteral("block size")), QStringLiteral("512"));
    QCOMPARE(def.fields.size(), personTable().fields.size());
    for (int i = 0; i < def.fields.size(); ++i) {
        QCOMPARE(def.fields[i].name, personTable().fields[i].name);
        QCOMPARE(def.fields[i].type, personTable().fields[i].type);
        QCOMPARE(def.fields[i].size, personTable().fields[i].size);
        QCOMPARE(def.fields[i].required, personTable().fields[i].required);
        // Field numbers follow the fields' positions, starting at 1.
        QCOMPARE(def.fields[i].number, i + 1);
    }
    f.insert(QStringLiteral("{K1}"), QStringLiteral("Ann"));
    // Only the table file is in the folder: no journal, no half-made file, nothing attached by accident.
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Person.dat")});
    // Any SQLite tool can read it.
    sqlite3 *plain = nullptr;
    // The file is opened read-only with plain SQLite, using its path in the system's file-name
    // encoding.
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(f.folder.file(QStringLiteral("Person.dat"))).constData(), &plain,
                             SQLITE_OPEN_READONLY, nullptr),
             SQLITE_OK);
    sqlite3_stmt *stmt = nullptr;
    QCOMPARE(sqlite3_prepare_v2(plain, "SELECT PE_Name FROM Person", -1, &stmt, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
    QCOMPARE(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))), QStringLiteral("Ann"));
    sqlite3_finalize(stmt);
    sqlite3_close(plain);
}

void EngineTest::createNeverReplacesAFile()
{
    Fixture f;
    f.insert(QStringLiteral("{K1}"), QStringLiteral("Ann"));
    // The bytes are kept to show that the refused creates below leave the file unchanged.
    const QByteArray before = readBytes(f.folder.file(QStringLiteral("Person.dat")));
    QVERIFY(!TableFiles::create(f.folder.path(), personTable()));
    TableDef other = personTable();
    // A name that differs only in case and adds .DAT is taken as the same file, so create returns
    // false again.
    other.name = QStringLiteral("PERSON.DAT");
    QVERIFY(!TableFiles::create(f.folder.path(), other));
    QCOMPARE(readBytes(f.folder.file(QStringLiteral("Person.dat"))), before);
    // A folder that does not exist is an error, not a false return.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, TableFiles::create(f.folder.file(QStringLiteral("missing")), personTable()));
}

void EngineTest::namesMatchWithoutCase()
{
    Fixture f;
    // find matches database names without case and returns null for an unknown name.
    QCOMPARE(Database::find(QStringLiteral("DBtest")), &f.db);
    QVERIFY(!Database::find(QStringLiteral("dbOther")));
    // Table names match in any case, with or without the .dat ending.
    for (const char *name : {"person", "PERSON", "person.dat", "Person.DAT"}) {
        QCOMPARE(f.db.tableDef(QString::fromLatin1(name)).name, QStringLiteral("Person"));
    }
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.db.tableDef(QStringLiteral("people")));

    Table t(QStringLiteral("dbtest"));
    t.setTableName(QStringLiteral("PERSON.dat"));
    t.open();
    t.append();
    t.setValue(QStringLiteral("pe_pk"), QStringLiteral("{K1}"));
    t.setValue(QStringLiteral("PE_NAME"), QStringLiteral("Ann"));
    t.setValue(QStringLiteral("PE_AddressLine2"), QStringLiteral("Upper St"));
    t.post();
    // Parameter names match without case too: :pk binds the value given as PK.
    const ResultSet rows = f.db.select(QStringLiteral("select pe_addresslIne2 from PERSON where PE_PK = :pk"),
                                       Params{{QStringLiteral("PK"), QStringLiteral("{K1}")}});
    QCOMPARE(rows.rows.first().first().toText(), QStringLiteral("Upper St"));
    // The definition keeps the field's own spelling, whatever case was used to write it.
    QCOMPARE(f.db.tableDef(QStringLiteral("person")).fields.at(2).name, QStringLiteral("PE_AddressLIne2"));
    // requireField throws for a field that the table does not have.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, t.value(t.requireField(QStringLiteral("PE_Nickname"))));
}

void EngineTest::valuesTakeTheirStoredForm()
{
    Fixture f;
    Table t(QStringLiteral("dbTest"));
    t.setTableName(QStringLiteral("Person"));
    t.open();
    t.append();
    t.setValue(QStringLiteral("PE_PK"), QStringLiteral("{K1}"));
    t.setValue(QStringLiteral("PE_Name"), QStringLiteral("Bartholomew the Third"));
    t.setValue(QStringLiteral("PE_AddressLIne2"), QString());
    t.setValue(QStringLiteral("PE_Notes"), QStringLiteral("007"));
    // fromScaled(123456) is stored as the integer 123456, as the raw query below checks.
    t.setValue(QStringLiteral("PE_Rate"), Currency::fromScaled(123456));
    // 46000.75 is day 46000 at 18:00. The date field keeps only the day and the time field only
    // the fraction.
    t.setValue(QStringLiteral("PE_Born"), Variant::dateTime(46000.75));
    t.setValue(QStringLiteral("PE_Start"), Variant::dateTime(46000.75));
    t.setValue(QStringLiteral("PE_Active"), true);
    t.setValue(QStringLiteral("PE_Level"), 3);
    // 2 to the 40th is too large for the integer field, so setValue throws before the post.
    QVERIFY_THROWS_EXCEPTION(ConversionError, t.setValue(QStringLiteral("PE_Level"), qint64(1) << 40));
    t.post();

    Table back(QStringLiteral("dbTest"));
    back.setTableName(QStringLiteral("Person"));
    back.open();
    QVERIFY(back.findKey(QStringLiteral("{K1}")));
    // The 21-character name is cut to the field's 10 characters, 'Bartholome'.
    QCOMPARE(back.fieldValue(QStringLiteral("PE_Name")), Variant(QStringLiteral("Bartholome")));
    // An empty QString is stored as null.
    QVERIFY(back.fieldValue(QStringLiteral("PE_AddressLIne2")).isNull());
    // '007' in a memo stays text, leading zeros and all.
    QCOMPARE(back.fieldValue(QStringLiteral("PE_Notes")), Variant(QStringLiteral("007")));
    QCOMPARE(back.fieldValue(QStringLiteral("PE_Rate")), Variant(Currency::fromScaled(123456)));
    QCOMPARE(back.fieldValue(QStringLiteral("PE_Born")), Variant::dateTime(46000));
    QCOMPARE(back.fieldValue(QStringLiteral("PE_Start")), Variant::dateTime(0.75));
    QCOMPARE(back.fieldValue(QStringLiteral("PE_Active")), Variant(true));
    QCOMPARE(back.fieldValue(QStringLiteral("PE_Level")), Variant(3));
    // Stored as scaled integers, whole days and 0/1 for whoever reads the file.
    const ResultSet raw = f.db.select(QStringLiteral("SELECT typeof(PE_Rate), PE_Rate + 0, PE_Active + 0, "
                                                     "typeof(PE_Notes) FROM person"));
    QCOMPARE(raw.rows.first().at(0).toText(), QStringLiteral("integer"));
    QCOMPARE(raw.rows.first().at(1).toInteger(), qint64(123456));
    QCOMPARE(raw.rows.first().at(2).toInteger(), qint64(1));
    QCOMPARE(raw.rows.first().at(3).toText(), QStringLiteral("text"));
}

// A number written into a whole-number column by another program may be too large for any
// 64-bit integer: reading it is an error that names the column, never a made-up number.
void EngineTest::wholeNumberPastTheRangeIsAnError()
{
    Fixture f;
    f.insert(QStringLiteral("{K1}"), QStringLiteral("Ann"));
    // 1e30 is written directly by SQL, past the range of any 64-bit integer.
    f.db.execute(QStringLiteral("UPDATE person SET PE_Level = 1e30"));
    Table t(QStringLiteral("dbTest"));
    t.setTableName(QStringLiteral("Person"));
    t.open();
    try {
        // The row is found without error. The error comes only when the field is read.
        t.findKey(QStringLiteral("{K1}"));
        t.fieldValue(QStringLiteral("PE_Level"));
        QFAIL("a whole number past the range was read");
    } catch (const ConversionError &e) {
        // The message names the field and the value as SQLite writes it.
        QVERIFY2(e.message().contains(QLatin1String("PE_Level")) && e.message().contains(QLatin1String("1e+30")),
                 qPrintable(e.message()));
    }
}

void EngineTest::keyAndRequiredColumnsAreEnforced()
{
    Fixture f;
    f.insert(QStringLiteral("{K1}"), QStringLiteral("Ann"));
    // Each insert below breaks one rule: a repeated key, an empty key, an empty required name.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.insert(QStringLiteral("{K1}"), QStringLiteral("Bob")));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.insert(QString(), QStringLiteral("Bob")));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.insert(QStringLiteral("{K2}"), QString()));
    try {
        f.insert(QStringLiteral("{K3}"), QString());
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(QLatin1String("PE_Name")), qPrintable(e.message()));
    }
    // None of the failed inserts left a row.
    QCOMPARE(f.count(), 1);
}

void EngineTest::editAndDeleteAddressOneRowByKey()
{
    Fixture f;
    f.insert(QStringLiteral("{K1}"), QStringLiteral("Ann"));
    f.insert(QStringLiteral("{K2}"), QStringLiteral("Bob"));
    Table t(QStringLiteral("dbTest"));
    t.setTableName(QStringLiteral("Person"));
    t.open();
    QVERIFY(t.findKey(QStringLiteral("{K2}")));
    t.edit();
    t.setValue(QStringLiteral("PE_Name"), QStringLiteral("Robert"));
    t.post();
    // A missed findKey leaves no current row, so both edit and delete throw.
    QVERIFY(!t.findKey(QStringLiteral("{NONE}")));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, t.edit());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, t.deleteRecord());

    // A row that vanished under an open edit is not silently recreated.
    QVERIFY(t.findKey(QStringLiteral("{K1}")));
    t.edit();
    // The row is deleted behind the open edit, and post then throws instead of inserting it again.
    f.db.execute(QStringLiteral("DELETE FROM person WHERE PE_PK = '{K1}'"));
    t.setValue(QStringLiteral("PE_Name"), QStringLiteral("Annie"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, t.post());
    // cancel ends the failed edit so that the table can move to another row.
    t.cancel();
    QVERIFY(t.findKey(QStringLiteral("{K2}")));
    t.deleteRecord();
    QCOMPARE(f.count(), 0);
}

void EngineTest::failedPostCanBeRetried()
{
    Fixture f;
    f.insert(QStringLiteral("{K1}"), QStringLiteral("Ann"));
    Table t(QStringLiteral("dbTest"));
    t.setTableName(QStringLiteral("Person"));
    t.open();
    t.append();
    t.setValue(QStringLiteral("PE_PK"), QStringLiteral("{K1}"));
    t.setValue(QStringLiteral("PE_Name"), QStringLiteral("Bob"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, t.post());
    // A failed post keeps the table in insert state with its values, so changing the key and
    // posting again succeeds.
    QCOMPARE(t.state(), Table::State::Insert);
    t.setValue(QStringLiteral("PE_PK"), QStringLiteral("{K2}"));
    t.post();
    QCOMPARE(f.count(), 2);
}

void EngineTest::transactionIsAllOrNothing()
{
    Fixture f;
    // The nested transaction commits nothing of its own: the repeated {K1} in the outer
    // transaction undoes Ann and Bob alike.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.db.transaction([&] {
        f.insert(QStringLiteral("{K1}"), QStringLiteral("Ann"));
        f.db.transaction([&] { f.insert(QStringLiteral("{K2}"), QStringLiteral("Bob")); });
        f.insert(QStringLiteral("{K1}"), QStringLiteral("Again"));
    }));
    QCOMPARE(f.count(), 0);
    f.db.transaction([&] {
        f.insert(QStringLiteral("{K1}"), QStringLiteral("Ann"));
        // The inner transaction's error is caught inside the outer one. The inner Bob is undone
        // while Ann stays, so the inner transaction rolls back only to its own start.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, f.db.transaction([&] {
            f.insert(QStringLiteral("{K2}"), QStringLiteral("Bob"));
            f.insert(QStringLiteral("{K2}"), QStringLiteral("Bob"));
        }));
    });
    QCOMPARE(f.count(), 1);
}

void EngineTest::failedCommitLeavesNoTransactionOpen()
{
    TempFolder folder;
    {
        // A foreign key checked only at the commit makes the commit itself fail.
        Connection c(TableFiles::uriOf(folder.file(QStringLiteral("node.dat")), QStringLiteral("rwc")));
        // The foreign key is deferred, so a broken reference is found only at commit.
        c.run(QStringLiteral("CREATE TABLE node (id INTEGER PRIMARY KEY, "
                             "parent INTEGER REFERENCES node(id) DEFERRABLE INITIALLY DEFERRED)"));
    }
    Database db(QStringLiteral("dbNodes"));
    db.setDirectory(folder.path());
    db.connect();
    // Foreign keys are switched on through the connected database itself.
    db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.transaction([&] {
        // Row 1 points at a row 99 that does not exist, so the commit fails.
        db.execute(QStringLiteral("INSERT INTO node VALUES (1, 99)"));
    }));
    // Later writes are committed at once, and another transaction can begin.
    db.execute(QStringLiteral("INSERT INTO node VALUES (2, NULL)"));
    // Row 3 refers to row 2, which exists, so this commit succeeds.
    db.transaction([&] { db.execute(QStringLiteral("INSERT INTO node VALUES (3, 2)")); });
    db.disconnect();
    db.connect();
    // Reconnecting reads what the files hold: rows 2 and 3, never row 1.
    QCOMPARE(db.select(QStringLiteral("SELECT id FROM node ORDER BY id")).rows.size(), 2);
}

void EngineTest::onlyTheFileNamedAfterATableServesIt()
{
    TempFolder folder;
    TableFiles::create(folder.path(), personTable());
    // After these steps the folder holds person.dat, PERSON.DAT and 'Person - Copy.dat', all
    // holding the Person table.
    QVERIFY(QFile::copy(folder.file(QStringLiteral("Person.dat")), folder.file(QStringLiteral("Person - Copy.dat"))));
    QVERIFY(QFile::copy(folder.file(QStringLiteral("Person.dat")), folder.file(QStringLiteral("PERSON.DAT"))));
    QVERIFY(QFile::rename(folder.file(QStringLiteral("Person.dat")), folder.file(QStringLiteral("person.dat"))));
    Database db(QStringLiteral("dbCopies"));
    db.setDirectory(folder.path());
    try {
        db.connect();
        QFAIL("copies of a table file were taken without a word");
    } catch (const DatabaseError &e) {
        // connect throws and names the copy as a second file for the table, yet stays connected.
        QVERIFY2(e.message().contains(QStringLiteral("Person - Copy.dat")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("second file")), qPrintable(e.message()));
    }
    // Only one table is attached, served by the file findFile picks. The insert goes there and
    // leaves the copy unchanged.
    QCOMPARE(db.tableNames().size(), 1);
    db.execute(QStringLiteral("INSERT INTO person (PE_PK, PE_Name) VALUES ('{K1}', 'Ann')"));
    QCOMPARE(db.filePath(QStringLiteral("Person")), TableFiles::findFile(folder.path(), QStringLiteral("Person")));
    QCOMPARE(db.filePath(QStringLiteral("Person")), QDir::cleanPath(folder.file(QStringLiteral("person.dat"))));
    QVERIFY(readBytes(folder.file(QStringLiteral("Person - Copy.dat"))) != readBytes(db.filePath(QStringLiteral("person"))));
}

void EngineTest::queryBindsNamedParameters()
{
    Fixture f;
    // A key containing a quote is bound as a value, never pasted into the SQL.
    f.insert(QStringLiteral("{O'Brien}"), QStringLiteral("Pat"));
    f.insert(QStringLiteral("{K2}"), QStringLiteral("Bob"));
    Query q(QStringLiteral("DBTEST"));
    q.addLine(QStringLiteral("SELECT * FROM PERSON"));
    // :key and :KEY are one parameter, so setting Key binds both, and only the row with that key
    // matches.
    q.addLine(QStringLiteral("WHERE PE_PK = :key OR PE_Name = :KEY"));
    q.setParam(QStringLiteral("Key"), QStringLiteral("{O'Brien}"));
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.fieldValue(QStringLiteral("pe_name")).toText(), QStringLiteral("Pat"));
    // Column types come from the table's definition, so PE_Rate reads as currency.
    QCOMPARE(q.fieldDef(q.indexOf(QStringLiteral("PE_Rate"))).type, FieldType::Currency);
    q.next();
    QVERIFY(q.eof());
    // Past the last row there is no record, so reading a field throws.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.fieldValue(QStringLiteral("PE_Name")));

    Query bad(QStringLiteral("dbTest"));
    bad.setSql(QStringLiteral("SELECT * FROM nowhere"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, bad.open());
    // A query whose open failed is left closed.
    QVERIFY(!bad.isOpen());
    Query noDatabase(QStringLiteral("dbNone"));
    noDatabase.setSql(QStringLiteral("SELECT 1"));
    // No database named dbNone is connected.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, noDatabase.open());
}

void EngineTest::detailFollowsItsMaster()
{
    Fixture f;
    f.insert(QStringLiteral("{A}"), QStringLiteral("Ann"));
    f.insert(QStringLiteral("{B}"), QStringLiteral("Bob"));
    Query master(QStringLiteral("dbTest"));
    master.setSql(QStringLiteral("SELECT PE_PK AS MASTER_KEY FROM person ORDER BY PE_PK"));
    master.open();
    Query detail(QStringLiteral("dbTest"));
    // :master_key is filled from the master's MASTER_KEY column, matched without case.
    detail.setSql(QStringLiteral("SELECT PE_Name FROM person WHERE PE_PK = :master_key"));
    detail.setMaster(&master);
    detail.open();
    QCOMPARE(detail.fieldValue(QStringLiteral("PE_Name")).toText(), QStringLiteral("Ann"));
    master.next();
    // After the master moves, first() on the detail shows the row for {B}.
    detail.first();
    QCOMPARE(detail.fieldValue(QStringLiteral("PE_Name")).toText(), QStringLiteral("Bob"));
    master.next();
    // Once the master is past its last row, the detail has no rows.
    QCOMPARE(detail.recordCount(), 0);
}

void EngineTest::foreignFileTypesComeFromDeclaredTypes()
{
    TempFolder folder;
    {
        Connection c(TableFiles::uriOf(folder.file(QStringLiteral("legacy.dat")), QStringLiteral("rwc")));
        // The file is made by plain SQL with no engine definition, so the definition is worked out
        // from the declared column types.
        c.run(QStringLiteral("CREATE TABLE Legacy (ID INTEGER PRIMARY KEY, NAME VARCHAR(12) NOT NULL, "
                             "NOTES TEXT, PAID BOOLEAN, WHEN_DONE DATE, AMOUNT REAL)"));
        c.run(QStringLiteral("INSERT INTO Legacy VALUES (7, '007', 'n', 1, 45000, 1.5)"));
    }
    Database db(QStringLiteral("dbLegacy"));
    db.setDirectory(folder.path());
    db.connect();
    const TableDef def = db.tableDef(QStringLiteral("LEGACY"));
    // The INTEGER PRIMARY KEY column becomes the key field. NAME is required because of NOT NULL,
    // with size 12 from VARCHAR(12).
    QCOMPARE(def.keyField, QStringLiteral("ID"));
    QCOMPARE(def.fields.at(0).type, FieldType::Integer);
    QCOMPARE(def.fields.at(1).type, FieldType::String);
    QCOMPARE(def.fields.at(1).size, 12);
    QVERIFY(def.fields.at(1).required);
    QCOMPARE(def.fields.at(2).type, FieldType::Memo);
    QCOMPARE(def.fields.at(3).type, FieldType::Boolean);
    QCOMPARE(def.fields.at(4).type, FieldType::Date);
    QCOMPARE(def.fields.at(5).type, FieldType::Float);
    const ResultSet rows = db.select(QStringLiteral("SELECT * FROM legacy"));
    // '007' stays text, 1 in a BOOLEAN column reads as true, and 45000 in a DATE column reads as a
    // date.
    QCOMPARE(rows.rows.first().at(1), Variant(QStringLiteral("007")));
    QCOMPARE(rows.rows.first().at(3), Variant(true));
    QCOMPARE(rows.rows.first().at(4), Variant::dateTime(45000));
}

void EngineTest::unreadableFileIsReportedNotTouched()
{
    TempFolder folder;
    TableFiles::create(folder.path(), personTable());
    const QString junk = folder.file(QStringLiteral("client.dat"));
    {
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The repeated text makes a file long enough to hold a header, yet it is not a database.
        f.write(QByteArray("this is not a database, just some text that is long enough to have a header.")
                    .repeated(20));
    }
    const QByteArray before = readBytes(junk);
    Database db(QStringLiteral("dbJunk"));
    db.setDirectory(folder.path());
    try {
        db.connect();
        QFAIL("connect accepted a file that is no table file");
    } catch (const DatabaseError &e) {
        // connect throws and names the bad file, but stays connected to the rest.
        QVERIFY2(e.message().contains(QStringLiteral("client.dat")), qPrintable(e.message()));
    }
    // The good table is there all the same, and the bad file is left exactly as it was.
    QVERIFY(db.isConnected());
    QCOMPARE(db.tableNames(), QStringList{QStringLiteral("Person")});
    QCOMPARE(readBytes(junk), before);
    // Two files remain, Person.dat and the untouched client.dat, so connect made no file of its
    // own here.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

void EngineTest::fileHoldingMoreThanItsTableIsNotAttached_data()
{
    // Rows without an engine file make account.dat from plain SQL. Rows with one first write the
    // engine's account table and then run the SQL on it.
    QTest::addColumn<bool>("engineFile");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("named");  // what the message names as the file's extra object
    const QString impostor = QStringLiteral("CREATE TABLE person (PE_PK TEXT, PE_Name TEXT)");
    const QString impostorRow = QStringLiteral("INSERT INTO person VALUES ('{K9}', 'Impostor')");
    QTest::newRow("a second table") << false
                                    << QStringList{QStringLiteral("CREATE TABLE account (id TEXT)"), impostor, impostorRow}
                                    << "table person";
    QTest::newRow("a view") << false
                            << QStringList{QStringLiteral("CREATE TABLE account (id TEXT)"),
                                           QStringLiteral("CREATE VIEW person AS SELECT 'Impostor' AS PE_Name")}
                            << "view person";
    QTest::newRow("an engine file with a table added") << true << QStringList{impostor, impostorRow} << "table person";
    // Objects that leave the table's name alone but change what its rows become.
    QTest::newRow("a trigger that empties the table")
        << true
        << QStringList{QStringLiteral("CREATE TRIGGER keep_one AFTER INSERT ON account BEGIN "
                                      "DELETE FROM account WHERE PE_PK <> new.PE_PK; END")}
        << "trigger keep_one";
    QTest::newRow("a trigger on the metadata")
        << true
        << QStringList{QStringLiteral("CREATE TRIGGER quiet BEFORE DELETE ON engine_table BEGIN SELECT 1; END")}
        << "trigger quiet";
    QTest::newRow("an index of its own") << true << QStringList{QStringLiteral("CREATE UNIQUE INDEX one_name ON account (PE_Name)")}
                                         << "index one_name";
    // A UNIQUE column makes SQLite add an automatic index, which also counts as an extra object.
    QTest::newRow("a unique constraint") << false
                                         << QStringList{QStringLiteral("CREATE TABLE account (id TEXT PRIMARY KEY, name TEXT UNIQUE)")}
                                         << "index sqlite_autoindex_account_2";
}

void EngineTest::fileHoldingMoreThanItsTableIsNotAttached()
{
    QFETCH(bool, engineFile);
    QFETCH(QStringList, sql);
    QFETCH(QString, named);
    TempFolder folder;
    createPersonFile(folder.path(), QStringLiteral("Ann"));
    // "account.dat" is attached before "Person.dat", so its "person" would answer first.
    if (engineFile) {
        TableDef account = personTable();
        account.name = QStringLiteral("account");
        TableFiles::create(folder.path(), account);
    }
    {
        // The SQL runs through a plain connection, which creates account.dat when no engine file
        // was made.
        Connection c(TableFiles::uriOf(folder.file(QStringLiteral("account.dat")), QStringLiteral("rwc")));
        for (const QString &statement : sql)
            c.run(statement);
    }
    Database db(QStringLiteral("dbImpostor"));
    db.setDirectory(folder.path());
    try {
        db.connect();
        QFAIL("a file holding more than its table was taken without a word");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(folder.file(QStringLiteral("account.dat")))),
                 qPrintable(e.message()));
        QVERIFY2(e.message().contains(named), qPrintable(e.message()));
    }
    // Only Person is attached, and its row is read from Person.dat.
    QCOMPARE(db.tableNames(), QStringList{QStringLiteral("Person")});
    QCOMPARE(firstName(db), QStringLiteral("Ann"));
}

void EngineTest::unwritableFileOrFolderIsNamedAtConnect_data()
{
    QTest::addColumn<bool>("folderReadOnly");
    QTest::newRow("read-only file") << false;
    QTest::newRow("read-only folder") << true;
}

void EngineTest::unwritableFileOrFolderIsNamedAtConnect()
{
    QFETCH(bool, folderReadOnly);
    TempFolder folder;
    createPersonFile(folder.path(), QStringLiteral("Ann"));
    const QString file = folder.file(QStringLiteral("Person.dat"));
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
        | QFile::WriteOther;
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // For a read-only file, the file loses its write rights and the folder keeps them; for a
    // read-only folder, it is the other way round. The folder always keeps its execute bits so it
    // can still be entered.
    QVERIFY(QFile::setPermissions(file, folderReadOnly ? all : readable));
    QVERIFY(QFile::setPermissions(folder.path(), enter | (folderReadOnly ? readable : all)));
    // The listing is kept to check later that the read-only folder gained no file.
    const QStringList before = entriesOf(folder.path());
    {
        // From here on the process runs without root's override, so the modes take effect.
        WithoutRootRights user;
        Database db(QStringLiteral("dbReadOnly"));
        db.setDirectory(folder.path());
        try {
            db.connect();
            QFAIL("a table that cannot be saved to was opened without a word");
        } catch (const DatabaseError &e) {
            const QString named = QDir::toNativeSeparators(folderReadOnly ? folder.path() : file);
            // The message names whichever of the file or the folder cannot be written, followed by
            // the reason in parentheses.
            QVERIFY2(e.message().contains(named + QStringLiteral(" cannot be written (")), qPrintable(e.message()));
        }
        // The rows can still be read; a save fails.
        QCOMPARE(firstName(db), QStringLiteral("Ann"));
        // A write through the connected database throws.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.execute(QStringLiteral("DELETE FROM person")));
    }
    // Full rights come back after root's rights return, so the folder and file can be removed
    // afterwards.
    QVERIFY(QFile::setPermissions(folder.path(), enter | all));
    QVERIFY(QFile::setPermissions(file, all));
    // With a read-only folder nothing could be made in it, and the listing shows that nothing was.
    if (folderReadOnly)
        QCOMPARE(entriesOf(folder.path()), before);
}

void EngineTest::commitFileOnlyWhereTheDatabaseWrites()
{
    // CommitFile is the name of the file that a writing database keeps in its folder.
    const QString commitFile = QString::fromLatin1(TableFiles::CommitFile);
    TempFolder folder;
    createPersonFile(folder.path(), QStringLiteral("Ann"));
    {
        // Opened for reading only, the database leaves the folder exactly as it was.
        Database reader(QStringLiteral("dbReader"));
        // Read-only is set before connect.
        reader.setReadOnly(true);
        reader.setDirectory(folder.path());
        reader.connect();
        QCOMPARE(firstName(reader), QStringLiteral("Ann"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, reader.execute(QStringLiteral("DELETE FROM person")));
        QCOMPARE(entriesOf(folder.path()), QStringList{QStringLiteral("Person.dat")});
    }
    {
        // A writing database makes its commit file, which is no table.
        Database writer(QStringLiteral("dbWriter"));
        writer.setDirectory(folder.path());
        writer.connect();
        writer.transaction([&] { writer.execute(QStringLiteral("UPDATE person SET PE_Name = 'Anne'")); });
        QCOMPARE(entriesOf(folder.path()), (QStringList{commitFile, QStringLiteral("Person.dat")}));
        // The commit file is not taken for a table.
        QCOMPARE(writer.tableNames(), QStringList{QStringLiteral("Person")});
    }
    {
        // A commit file that holds a table would answer for the table file of its name.
        Connection c(TableFiles::uriOf(folder.file(commitFile), QStringLiteral("rw")));
        c.run(QStringLiteral("CREATE TABLE person (PE_Name TEXT)"));
    }
    Database db(QStringLiteral("dbStandIn"));
    db.setDirectory(folder.path());
    try {
        db.connect();
        QFAIL("a commit file holding a table was used");
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(folder.file(commitFile))), qPrintable(e.message()));
    }
    // This time connect ends unconnected.
    QVERIFY(!db.isConnected());
}

void EngineTest::leftoversNothingNeedsGoAtConnect_data()
{
    QTest::addColumn<QString>("name");          // "%ended": a process that has ended, "%self": this one
    QTest::addColumn<QString>("journal");       // the journal a super-journal lists
    QTest::addColumn<QByteArray>("journalBytes");  // empty: that journal is not there
    QTest::addColumn<bool>("kept");
    const QString none;
    // A journal is played back when its header is whole; until then it begins with zeros.
    const QByteArray hot = QByteArray::fromHex("d9d505f920a163d7") + QByteArray(504, '\0');
    // A journal of zeros only has no whole header, so it needs no playback.
    const QByteArray cutShort = QByteArray(512, '\0');
    // The %ended rows are removed because their process is gone. The %self row is kept because
    // this process is alive.
    QTest::newRow("a table being made by a program that ended")
        << "client.dat.%ended-00000000000000ab.creating" << none << QByteArray() << false;
    QTest::newRow("its journal") << "client.dat.%ended-00000000000000ab.creating-journal" << none << QByteArray() << false;
    QTest::newRow("a table this program is making") << "client.dat.%self-00000000000000ab.creating" << none << QByteArray() << true;
    // A super-journal is removed unless a journal it lists is still there with a whole header,
    // other than the commit file's own journal.
    QTest::newRow("a super-journal whose journals are gone") << ".engine.db-mj0A1B2C9D4" << "client.dat-journal" << QByteArray() << false;
    QTest::newRow("an empty super-journal") << ".engine.db-mj0A1B2C9D4" << none << QByteArray() << false;
    QTest::newRow("a super-journal of a journal cut short") << ".engine.db-mj0A1B2C9D4" << "notes.dat-journal" << cutShort << false;
    QTest::newRow("a super-journal of the commit file's journal") << ".engine.db-mj0A1B2C9D4" << ".engine.db-journal" << hot << false;
    QTest::newRow("a super-journal a journal still needs") << ".engine.db-mj0A1B2C9D4" << "notes.dat-journal" << hot << true;
    // A .creating file without the engine's naming pattern is left alone.
    QTest::newRow("a file of another program") << "notes.creating" << none << QByteArray() << true;
}

void EngineTest::leftoversNothingNeedsGoAtConnect()
{
    QFETCH(QString, name);
    QFETCH(QString, journal);
    QFETCH(QByteArray, journalBytes);
    QFETCH(bool, kept);
    TempFolder folder;
    createPersonFile(folder.path(), QStringLiteral("Ann"));
    // No process has a number as high as the system's limit.
    const QByteArray pidLimit = readBytes(QStringLiteral("/proc/sys/kernel/pid_max")).trimmed();
    // Using the limit as the process number names a process that cannot be running.
    name.replace(QStringLiteral("%ended"), QString::fromLatin1(pidLimit));
    name.replace(QStringLiteral("%self"), QString::number(QCoreApplication::applicationPid()));
    const QString leftover = folder.file(name);
    // The super-journal holds the journal's path followed by a zero byte. With no journal, the
    // leftover is written empty.
    writeBytes(leftover, journal.isEmpty() ? QByteArray() : QFile::encodeName(folder.file(journal)) + '\0');
    if (!journalBytes.isEmpty())
        writeBytes(folder.file(journal), journalBytes);

    Database db(QStringLiteral("dbLeftovers"));
    db.setDirectory(folder.path());
    // connect clears away the leftovers itself, and any failure would throw here.
    db.connect();

    QCOMPARE(QFileInfo::exists(leftover), kept);
    // The table reads as before, whatever happened to the leftover.
    QCOMPARE(firstName(db), QStringLiteral("Ann"));
}

void EngineTest::keptStatementsNeverHoldATable()
{
    Fixture f;
    f.insert(QStringLiteral("{K1}"), QStringLiteral("Ann"));
    Table t(QStringLiteral("dbTest"));
    t.setTableName(QStringLiteral("person"));
    t.open();
    QVERIFY(t.findKey(QStringLiteral("{K1}")));
    t.append();
    // A second row with a key already in the table fails at post, and cancel then drops the
    // insert.
    t.setValue(t.requireField(QStringLiteral("PE_PK")), QStringLiteral("{K1}"));
    t.setValue(t.requireField(QStringLiteral("PE_Name")), QStringLiteral("Twin"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, t.post());
    t.cancel();
    // Field index 99 is past the nine fields, so setValue throws.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, t.setValue(99, QStringLiteral("x")));
    // Nothing the table ran is left open: its file can be detached, replaced and attached
    // again, and the open table reads the new file.
    TempFolder other;
    createPersonFile(other.path(), QStringLiteral("Bob"));
    // detachTable returns the file's path. The file is then replaced with one holding the same key
    // but the name Bob.
    const QString path = f.db.detachTable(QStringLiteral("person"));
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::copy(other.file(QStringLiteral("Person.dat")), path));
    f.db.attachFile(path);
    // The table that stayed open reads from the newly attached file.
    QVERIFY(t.findKey(QStringLiteral("{K1}")));
    QCOMPARE(t.fieldValue(QStringLiteral("PE_Name")).toText(), QStringLiteral("Bob"));
    f.db.disconnect();
    // After the database reconnects, the open table can still edit and post.
    f.db.connect();
    t.edit();
    t.setValue(QStringLiteral("PE_Name"), QStringLiteral("Robert"));
    t.post();
    QCOMPARE(firstName(f.db), QStringLiteral("Robert"));
}

void EngineTest::textIsCutAtWholeCharacters_data()
{
    // PE_Name holds 10 characters.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    // Nine plain letters put the test's character in the tenth place.
    const QString nine = QStringLiteral("abcdefghi");
    const QString face = QStringLiteral("\U0001F600");
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString flag = QStringLiteral("\U0001F1E9\U0001F1EA");
    const QString accented = QStringLiteral("e\u0301");
    // The emoji is two UTF-16 units but one character, so it fits in the tenth place.
    QTest::newRow("emoji in the last place") << nine + face << nine + face;
    // In the eleventh place, the emoji is dropped whole, never split.
    QTest::newRow("emoji one place too far") << nine + QLatin1Char('j') + face << nine + QLatin1Char('j');
    QTest::newRow("emoji in the last place of a longer text") << nine + face + QLatin1Char('z') << nine + face;
    // The family joined by zero-width joiners counts as one character and is kept whole.
    QTest::newRow("joined emoji") << nine + family + QLatin1Char('z') << nine + family;
    // Two regional indicators make one flag and count as one place.
    QTest::newRow("flag") << nine + flag + QLatin1Char('z') << nine + flag;
    // The e with a combining accent takes one place, and the accent stays on it.
    QTest::newRow("letter with a combining accent") << nine + accented + QLatin1Char('z') << nine + accented;
}

void EngineTest::textIsCutAtWholeCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    Fixture f;
    f.insert(QStringLiteral("{K1}"), text);
    Table t(QStringLiteral("dbTest"));
    t.setTableName(QStringLiteral("person"));
    t.open();
    QVERIFY(t.findKey(QStringLiteral("{K1}")));
    QCOMPARE(t.fieldValue(QStringLiteral("PE_Name")).toText(), stored);
}

void EngineTest::memoryDataKeepsOneRecordForEditing()
{
    MemoryData data;
    // CL_Name holds five characters, so 'Abcdefg' is cut to 'Abcde'.
    data.addField(QStringLiteral("CL_Name"), FieldType::String, 5);
    data.addField(QStringLiteral("Notes"), FieldType::Memo);
    data.open();
    QStringList changed;
    // valueChanged carries the field's own spelling, even when the value was set as cl_name.
    connect(&data, &MemoryData::valueChanged, this, [&](const QString &field) { changed << field; });
    data.append();
    data.setValue(QStringLiteral("cl_name"), QStringLiteral("Abcdefg"));
    data.setValue(QStringLiteral("Notes"), QStringLiteral("line 1\nline 2"));
    // Setting the same notes again sends no signal, so Notes appears once in the list.
    data.setValue(QStringLiteral("Notes"), QStringLiteral("line 1\nline 2"));
    data.post();
    QCOMPARE(changed, (QStringList{QStringLiteral("CL_Name"), QStringLiteral("Notes")}));
    QCOMPARE(data.recordCount(), 1);
    QCOMPARE(data.fieldValue(QStringLiteral("CL_NAME")).toText(), QStringLiteral("Abcde"));
    data.edit();
    data.setValue(QStringLiteral("Notes"), QString());
    // cancel brings back the posted notes.
    data.cancel();
    QCOMPARE(data.fieldValue(QStringLiteral("Notes")).toText(), QStringLiteral("line 1\nline 2"));
    // With no edit or append open, setValue throws.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, data.setValue(QStringLiteral("Notes"), QStringLiteral("x")));
}

QTEST_GUILESS_MAIN(EngineTest)
#include "tst_engine.moc"
