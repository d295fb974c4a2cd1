/*
 * Tests the data module's backup, restore, optimize and repair against real table files in a
 * StoreFixture. Helpers fill every table with values that stress storage, dump every row as SQLite
 * quotes it, snapshot folder bytes and damage single pages of a file, so each test can prove that
 * an operation either did its whole job or left the data and backup folders byte for byte as they
 * were. A ScriptedPrompter, installed fresh before each test, answers the questions asked and
 * records every message shown, and Watch spies on the Status and DataSetsClosed signals to check
 * the progress texts and how often the data sets were closed.
 */
#include "DataModule.h"
#include "core/error.h"
#include "createtables.h"
#include "engine/connection.h"
#include "engine/statement.h"
#include "engine/tablefiles.h"
#include "filebytes.h"
#include "globaloptions.h"
#include "seams/prompter.h"
#include "storefixture.h"
#include "scriptedprompter.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QtEndian>
#include <QSignalSpy>
#include <QTest>

namespace {

// The question optimize and repair ask before they start, compared word for word, CRLF line breaks
// included, with what the prompter was shown.
const QString CloseQuestion = QStringLiteral(
    "The selected operation will close all open data files.\r\n"
    "This means that currently displayed lists will be reset.\r\n"
    "Do you wish to proceed?");

// A value of the field's kind for row i: text with quotes, letters beyond Latin-1 and line
// breaks, money to the ten-thousandth, dates with a time of day. Every third row leaves its
// optional columns empty.
Variant sampleValue(const FieldDef &field, int i, const QString &tag)
{
    // Optional columns are tested empty too: of rows 0, 1 and 2, only row 2 gets nulls, since 2 %
    // 3 == 2; required fields are always filled.
    if (i % 3 == 2 && !field.required)
        return Variant::null();
    switch (field.type) {
    case FieldType::String:
        // A required text gets the form {tag-i}, such as {before-0}, which changeRows uses to find
        // a row by its key; optional text mixes both quote kinds with non-Latin-1 letters.
        return field.required ? QStringLiteral("{%1-%2}").arg(tag).arg(i) : QStringLiteral("O'Brien \"\u00fc\" \u20ac%1").arg(i);
    case FieldType::Memo: return QStringLiteral("line 1\r\nO'Brien \u00fc \u20ac \U0001F600\nend %1 %2").arg(tag).arg(i);
    // A value close to the 32-bit limit, so a narrowing on the way through shows up.
    case FieldType::Integer: return Variant(2000000000 + i);
    case FieldType::Boolean: return Variant(i % 2 == 0);
    case FieldType::Currency: return Variant(Currency::fromScaled(-123456789 + i));
    case FieldType::Date:
    case FieldType::Time:
    // A day count with a fraction, so a time of day with many digits after the second must
    // survive.
    case FieldType::DateTime: return Variant::dateTime(46000.987654321 + i);
    case FieldType::Float: return Variant::real(0.1 + i);
    }
    return Variant::null();
}

void fillTables(StoreFixture &fixture, const QString &tag, int rows = 3)
{
    // All rows of all tables go in one transaction, so a fill is stored whole or not at all.
    dmData->MainDB.transaction([&] {
        for (const QString &fileName : DataTableFileNames()) {
            const TableDef def = DataTableDefinition(fileName);
            for (int i = 0; i < rows; ++i) {
                StoreFixture::Row row;
                for (const FieldDef &field : def.fields)
                    row.append({field.name, sampleValue(field, i, tag)});
                fixture.insert(def.name, row);
            }
        }
    });
}

// Every row of every table, each value as SQLite quotes it (its stored type and every digit).
QStringList dumpTables()
{
    QStringList rows;
    for (const QString &fileName : DataTableFileNames()) {
        // Takes the definition from the live database, where fillTables uses DataTableDefinition,
        // so a dump reflects the tables as they are actually stored.
        const TableDef def = dmData->MainDB.tableDef(fileName);
        QStringList values;
        for (const FieldDef &field : def.fields)
            values << QStringLiteral("quote(%1)").arg(quotedIdentifier(field.name));
        // quote() of each column joined with '|' makes one text per row that carries every stored
        // type and digit; ordering by the key field makes two dumps comparable whatever order the
        // rows lie in.
        const ResultSet result = dmData->MainDB.select(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                                           .arg(values.join(QStringLiteral(" || '|' || ")), def.name, def.keyField));
        for (const QList<Variant> &row : result.rows)
            rows << def.name + QStringLiteral(": ") + row.first().toText();
    }
    return rows;
}

// Each file of a folder with its bytes.
QMap<QString, QByteArray> folderBytes(const QString &folder)
{
    // A QMap keyed by file name, so two snapshots compare equal only if the same names hold the
    // same bytes.
    QMap<QString, QByteArray> files;
    for (const QString &name : entriesOf(folder))
        files.insert(name, readBytes(QDir(folder).filePath(name)));
    return files;
}

QStringList backupFiles()
{
    return entriesOf(GlobalOptions->FBackupLocation);
}

const QStringList FiveFiles{"account.dat", "client.dat", "project.dat", "timesheet.dat", "vehicle.dat"};

QString errorOf(const std::function<void()> &operation)
{
    // Returns the message of an Error thrown by the operation, or an empty string when it
    // succeeds; other exceptions are not caught here.
    try {
        operation();
    } catch (const Error &e) {
        return e.message();
    }
    return QString();
}

void backUp()
{
    // The first argument picks the direction: false backs the data folder up into the backup
    // location, true restores from it.
    dmData->BackupOrRestore(false, dmData->MainDB.directory(), GlobalOptions->FBackupLocation);
}

void restore()
{
    dmData->BackupOrRestore(true, dmData->MainDB.directory(), GlobalOptions->FBackupLocation);
}

// Changes rows of every table, so that a restore has something to undo.
void changeRows(StoreFixture &fixture)
{
    for (const QString &fileName : DataTableFileNames()) {
        const TableDef def = DataTableDefinition(fileName);
        // Deletes the row keyed {before-0} from each table, then adds one row tagged after to
        // each, so every table differs from a dump taken before.
        dmData->MainDB.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :key").arg(def.name, def.keyField),
                               {{QStringLiteral("key"), QStringLiteral("{before-0}")}});
    }
    fillTables(fixture, QStringLiteral("after"), 1);
}

// The part of a table file a failing disk wrote over.
enum class Damage { Rows, KeyIndex };

// Writes bytes over a page of the file, as a failing disk does: the page where the table's
// rows begin, or a leaf page of its key index (the rows can all be read without it).
void damagePageOf(const QString &path, const QString &table, Damage part = Damage::Rows)
{
    // The root page and page size are read through a read-only connection of their own, which the
    // scope closes before the file is rewritten; with type index, the first index row found for
    // the table is the one taken.
    qint64 page = 0, pageSize = 0;
    {
        Connection file(TableFiles::uriOf(path, QStringLiteral("ro")));
        Statement root(file.handle(), QStringLiteral("SELECT rootpage FROM sqlite_master WHERE tbl_name = :table AND type = :type"));
        root.bind(QStringLiteral("table"), table);
        root.bind(QStringLiteral("type"), part == Damage::Rows ? QStringLiteral("table") : QStringLiteral("index"));
        QVERIFY(root.step());
        page = root.value(0, nullptr).toInteger();
        Statement size(file.handle(), QStringLiteral("PRAGMA page_size"));
        QVERIFY(size.step());
        pageSize = size.value(0, nullptr).toInteger();
    }
    QByteArray bytes = readBytes(path);
    const char interiorIndexPage = 0x02;
    // Pages are numbered from 1, so page p starts at byte (p - 1) * pageSize, e.g. page 3 of
    // 4096-byte pages at 8192; an interior index page is followed one level down through the child
    // pointer at byte 8 of its header, so the damage lands below the root.
    if (part == Damage::KeyIndex && bytes.at((page - 1) * pageSize) == interiorIndexPage)
        page = qFromBigEndian<quint32>(bytes.constData() + (page - 1) * pageSize + 8);  // its right-most child
    // The whole page is overwritten with one fixed byte and the file keeps its size.
    bytes.replace((page - 1) * pageSize, pageSize, QByteArray(pageSize, '\x5a'));
    writeBytes(path, bytes);
}

// Whether a file passes SQLite's integrity check, read by a connection of its own.
bool isWholeOnDisk(const QString &path)
{
    try {
        const Connection file(TableFiles::uriOf(path, QStringLiteral("ro")));
        Statement check(file.handle(), QStringLiteral("PRAGMA integrity_check"));
        // Whole means a single row reading ok and no second row; a file that cannot even be opened
        // counts as not whole.
        return check.step() && check.value(0, nullptr).toText() == QLatin1String("ok") && !check.step();
    } catch (const DatabaseError &) {
        return false;
    }
}

// Spies on the data module's Status and DataSetsClosed signals; built after a test's setup, it
// counts only what the operation under test emits.
struct Watch {
    Watch() : status(dmData, &TdmData::Status), closed(dmData, &TdmData::DataSetsClosed) {}
    QStringList statusTexts() const
    {
        QStringList texts;
        for (const QList<QVariant> &signal : status)
            texts << signal.first().toString();
        return texts;
    }
    // Gives an empty string when no status was emitted, since value() of a missing index is empty.
    QString lastStatus() const { return statusTexts().value(status.count() - 1); }
    QSignalSpy status;
    QSignalSpy closed;
};

// The status texts expected for the tables in DataTableFileNames order, upper-cased where optimize
// reports them so.
QStringList eachTable(const QString &prefix, bool upperCase = false)
{
    QStringList texts;
    for (const QString &fileName : DataTableFileNames())
        texts << prefix + (upperCase ? fileName.toUpper() : fileName);
    return texts;
}

}  // namespace

// Registered so QFETCH can carry these types through the data tables.
Q_DECLARE_METATYPE(Prompter::Answer)
Q_DECLARE_METATYPE(Damage)

class MaintenanceTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A new prompter per test, so answers queued and messages recorded never carry over from
        // one test to the next.
        scripted = std::make_unique<ScriptedPrompter>();
        Prompter::setCurrent(scripted.get());
    }
    void cleanup() { scripted.reset(); }

    void backupThenRestoreRoundTripsEveryRow();
    void failedBackupKeepsThePreviousSetWhole_data();
    void failedBackupKeepsThePreviousSetWhole();
    void restoreRefusesAnIncompleteOrForeignSet_data();
    void restoreRefusesAnIncompleteOrForeignSet();
    void unusableFoldersAreRefused_data();
    void unusableFoldersAreRefused();
    void optimizeAndRepairGoOnOnlyOnYes_data();
    void optimizeAndRepairGoOnOnlyOnYes();
    void repairReportsEveryTableItCannotRepair();
    void repairBuildsATableAgainFromItsReadableRows_data();
    void repairBuildsATableAgainFromItsReadableRows();
    void optimizeCallsADamagedTableDamaged_data();
    void optimizeCallsADamagedTableDamaged();

private:
    std::unique_ptr<ScriptedPrompter> scripted;
};

void MaintenanceTest::backupThenRestoreRoundTripsEveryRow()
{
    StoreFixture fixture(QStringLiteral("it's \"odd\" #% \u00fcber"));
    fillTables(fixture, QStringLiteral("before"));
    const QStringList before = dumpTables();
    // The engine's own files stay where they are: a leftover journal of it may still be needed.
    const QString superJournal = QDir(fixture.dataFolder()).filePath(QStringLiteral(".engine.db-mj0A1B2C3D"));
    writeBytes(superJournal, "kept");
    Watch watch;

    backUp();
    // One status per table, then one close of the data sets for the whole backup.
    QCOMPARE(watch.statusTexts(), eachTable(QStringLiteral("Backing up ")));
    QCOMPARE(watch.closed.count(), 1);
    QCOMPARE(backupFiles(), FiveFiles);

    changeRows(fixture);
    QVERIFY(dumpTables() != before);
    watch.status.clear();
    restore();
    QCOMPARE(watch.statusTexts(), eachTable(QStringLiteral("Restoring ")));
    // Two, because the spy was not cleared: one close for the backup and one for the restore.
    QCOMPARE(watch.closed.count(), 2);
    QCOMPARE(dumpTables(), before);
    QCOMPARE(readBytes(superJournal), QByteArray("kept"));
    // The restored tables are attached again and take new rows.
    fillTables(fixture, QStringLiteral("later"), 1);

    // A second backup replaces the first, without a question, under the names it found
    // there whatever their case.
    const QString backupFolder = GlobalOptions->FBackupLocation;
    // The renamed file must be overwritten under its upper-case name rather than saved beside it
    // as a second copy.
    QVERIFY(QFile::rename(backupFolder + QStringLiteral("client.dat"), backupFolder + QStringLiteral("CLIENT.DAT")));
    backUp();
    restore();
    // Three rows before, less {before-0}, plus one after and one later row that the second backup
    // kept: 3 - 1 + 1 + 1 = 4.
    QCOMPARE(fixture.count(QStringLiteral("client")), 4);
    QCOMPARE(backupFiles(), QStringList({"CLIENT.DAT", "account.dat", "project.dat", "timesheet.dat", "vehicle.dat"}));
    // Neither backup nor restore asks or reports anything when all goes well.
    QVERIFY(scripted->shown().isEmpty());
}

void MaintenanceTest::failedBackupKeepsThePreviousSetWhole_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("table");
    for (const QString &fileName : DataTableFileNames())
        QTest::newRow(qPrintable(fileName + QStringLiteral(" cannot be read"))) << "unreadable" << fileName;
    QTest::newRow("the old project.dat is a folder") << "folder in the way" << "project.dat";
    QTest::newRow("timesheet.dat locked by another program") << "locked" << "timesheet.dat";
}

void MaintenanceTest::failedBackupKeepsThePreviousSetWhole()
{
    QFETCH(QString, failure);
    QFETCH(QString, table);
    StoreFixture fixture;
    fillTables(fixture, QStringLiteral("before"));
    backUp();
    changeRows(fixture);
    const QStringList live = dumpTables();
    const QString backupFolder = GlobalOptions->FBackupLocation;
    std::unique_ptr<Connection> otherProgram;
    if (failure == QLatin1String("unreadable")) {
        // With the table detached the backup cannot read it.
        dmData->MainDB.detachTable(table);
    } else if (failure == QLatin1String("folder in the way")) {
        QVERIFY(QFile::remove(backupFolder + table));
        QVERIFY(QDir(backupFolder).mkdir(table));
    } else {
        // A second connection holding BEGIN EXCLUSIVE keeps every other reader out of the live
        // file until it is reset.
        otherProgram = std::make_unique<Connection>(TableFiles::uriOf(fixture.dataFolder() + table, QStringLiteral("rw")));
        otherProgram->run(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    // Taken after the first backup, so the failed backup must leave these exact bytes under these
    // exact names.
    const QMap<QString, QByteArray> previous = folderBytes(backupFolder);
    Watch watch;

    const QString error = errorOf(backUp);

    QVERIFY2(error.contains(TableFiles::baseName(table)), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("has not changed")), qPrintable(error));
    QCOMPARE(watch.lastStatus(), QStringLiteral("Backing up ") + table);
    QCOMPARE(folderBytes(backupFolder), previous);
    // The lock is released and the detached table attached again before the live rows are
    // compared.
    otherProgram.reset();
    if (failure == QLatin1String("unreadable"))
        dmData->MainDB.attachFile(TableFiles::findFile(fixture.dataFolder(), table));
    QCOMPARE(dumpTables(), live);
}

void MaintenanceTest::restoreRefusesAnIncompleteOrForeignSet_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("content");  // empty: the file is missing
    QTest::addColumn<QString>("sql");         // makes the content a database of another program;
                                              // "added": run on the backed-up file, a statement a line
    QTest::newRow("client.dat missing") << "client.dat" << QByteArray() << QString();
    QTest::newRow("project.dat empty") << "project.dat" << QByteArray("") << QString();
    QTest::newRow("timesheet.dat truncated") << "timesheet.dat" << QByteArray("half") << QString();
    QTest::newRow("account.dat no database") << "account.dat" << QByteArray("Name,Amount\r\nRent,100\r\n") << QString();
    QTest::newRow("vehicle.dat of another program")
        << "vehicle.dat" << QByteArray("sql") << "CREATE TABLE vehicle (make TEXT, model TEXT)";
    QTest::newRow("client.dat holding another table") << "client.dat" << QByteArray("sql") << "CREATE TABLE customers (name TEXT)";
    // The backed-up file with something added that would change the restored rows.
    QTest::newRow("client.dat with a trigger")
        << "client.dat" << QByteArray("added")
        << "CREATE TRIGGER keep_one AFTER INSERT ON client BEGIN DELETE FROM client WHERE CL_PK <> new.CL_PK; END";
    QTest::newRow("project.dat with a view") << "project.dat" << QByteArray("added") << "CREATE VIEW open_projects AS SELECT * FROM project";
    QTest::newRow("account.dat without its key index")
        << "account.dat" << QByteArray("added")
        << "ALTER TABLE account RENAME TO old\nCREATE TABLE account AS SELECT * FROM old\nDROP TABLE old";
}

void MaintenanceTest::restoreRefusesAnIncompleteOrForeignSet()
{
    QFETCH(QString, table);
    QFETCH(QByteArray, content);
    QFETCH(QString, sql);
    StoreFixture fixture;
    fillTables(fixture, QStringLiteral("before"), 200);
    backUp();
    changeRows(fixture);
    const QString damaged = GlobalOptions->FBackupLocation + table;
    // A null content removes the file, whereas QByteArray("") is empty but not null and falls
    // through to writing an empty file.
    if (content.isNull()) {
        QVERIFY(QFile::remove(damaged));
    } else if (content == "half") {
        const QByteArray bytes = readBytes(damaged);
        writeBytes(damaged, bytes.left(bytes.size() / 2));
    } else if (content == "added") {
        const Connection file(TableFiles::uriOf(damaged, QStringLiteral("rw")));
        for (const QString &statement : sql.split(QLatin1Char('\n')))
            file.run(statement);
    } else if (!sql.isEmpty()) {
        QVERIFY(QFile::remove(damaged));
        Connection(TableFiles::uriOf(damaged, QStringLiteral("rwc"))).run(sql);
    } else {
        writeBytes(damaged, content);
    }
    const QStringList live = dumpTables();
    const QMap<QString, QByteArray> data = folderBytes(fixture.dataFolder());
    Watch watch;

    const QString error = errorOf(restore);

    QVERIFY2(error.contains(table) && error.contains(QStringLiteral("The data has not changed")), qPrintable(error));
    QCOMPARE(watch.lastStatus(), QStringLiteral("Restoring ") + table);
    // The refusal must come before any live file is touched: the data folder keeps every byte and
    // the rows stay as changeRows left them.
    QCOMPARE(folderBytes(fixture.dataFolder()), data);
    QCOMPARE(dumpTables(), live);
}

void MaintenanceTest::unusableFoldersAreRefused_data()
{
    QTest::addColumn<bool>("restoring");
    QTest::addColumn<QString>("backupFolder");  // in the program folder; "Data" is the data folder
    QTest::addColumn<QString>("error");
    for (const bool restoring : {false, true}) {
        const char *operation = restoring ? "restore: " : "backup: ";
        QTest::newRow(qPrintable(operation + QStringLiteral("the data folder itself")))
            << restoring << "Data" << "is the data folder itself";
        // A path through the backup folder back into the data folder must be recognised as the
        // data folder as well.
        QTest::newRow(qPrintable(operation + QStringLiteral("the data folder, written otherwise")))
            << restoring << "Backup/../Data/" << "is the data folder itself";
        QTest::newRow(qPrintable(operation + QStringLiteral("a file"))) << restoring << "quorvel.ini" << "is a file, not a folder";
    }
}

void MaintenanceTest::unusableFoldersAreRefused()
{
    QFETCH(bool, restoring);
    QFETCH(QString, backupFolder);
    QFETCH(QString, error);
    StoreFixture fixture;
    fillTables(fixture, QStringLiteral("before"));
    GlobalOptions->Save();
    const QMap<QString, QByteArray> data = folderBytes(fixture.dataFolder());
    Watch watch;

    const QString shown = errorOf(
        [&] { dmData->BackupOrRestore(restoring, dmData->MainDB.directory(), fixture.programFolder() + backupFolder); });

    QVERIFY2(shown.contains(error), qPrintable(shown));
    QCOMPARE(folderBytes(fixture.dataFolder()), data);
    // Refused before anything starts, the data sets are never closed.
    QCOMPARE(watch.closed.count(), 0);
}

void MaintenanceTest::optimizeAndRepairGoOnOnlyOnYes_data()
{
    QTest::addColumn<bool>("repair");
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<QStringList>("status");
    using A = Prompter::Answer;
    const QStringList none;
    QTest::newRow("optimize, yes") << false << A::Yes << eachTable(QStringLiteral("Optimizing "), true);
    QTest::newRow("optimize, no") << false << A::No << none;
    QTest::newRow("optimize, box closed") << false << A::Cancel << none;
    // A repair that goes on reports each table, then ends with a single space as its last status.
    QTest::newRow("repair, yes") << true << A::Yes << eachTable(QStringLiteral("Repairing table ")) + QStringList{" "};
    QTest::newRow("repair, no") << true << A::No << none;
    QTest::newRow("repair, box closed") << true << A::Cancel << none;
}

void MaintenanceTest::optimizeAndRepairGoOnOnlyOnYes()
{
    QFETCH(bool, repair);
    QFETCH(Prompter::Answer, answer);
    QFETCH(QStringList, status);
    StoreFixture fixture;
    fillTables(fixture, QStringLiteral("before"), 300);
    // Room to win back: an optimize gives it back to the disk.
    dmData->MainDB.execute(QStringLiteral("DELETE FROM timesheet WHERE TS_PK > '{before-1}'"));
    const QStringList rows = dumpTables();
    const qint64 size = QFileInfo(fixture.dataFolder() + QStringLiteral("timesheet.dat")).size();
    Watch watch;
    scripted->queue(answer);

    if (repair)
        dmData->RepairTables();
    else
        dmData->OptimizeTables();

    // Exactly one question is asked, whatever the answer.
    QCOMPARE(scripted->texts(), QStringList{CloseQuestion});
    QCOMPARE(watch.statusTexts(), status);
    // The data sets are closed once when the operation goes on and never when it does not.
    QCOMPARE(watch.closed.count(), status.isEmpty() ? 0 : 1);
    QCOMPARE(dumpTables(), rows);
    const qint64 sizeAfter = QFileInfo(fixture.dataFolder() + QStringLiteral("timesheet.dat")).size();
    // Only an optimize that was allowed to go on gives the freed space back and shrinks the file;
    // a repair does not.
    QCOMPARE(sizeAfter < size, !repair && answer == Prompter::Answer::Yes);
}

void MaintenanceTest::repairReportsEveryTableItCannotRepair()
{
    StoreFixture fixture;
    fillTables(fixture, QStringLiteral("before"), 400);
    // The connection is closed before the files are damaged, so reopening them with
    // DataModuleCreate fails on the damage.
    dmData->MainDB.disconnect();
    damagePageOf(fixture.dataFolder() + QStringLiteral("timesheet.dat"), QStringLiteral("timesheet"));
    // vehicle.dat becomes one page of a single byte and is no database at all.
    writeBytes(fixture.dataFolder() + QStringLiteral("vehicle.dat"), QByteArray(4096, '\x5a'));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, dmData->DataModuleCreate());
    scripted->queue(Prompter::Answer::Yes);
    // Window events wait until the repair is over: nothing else may start on the tables
    // or close the program between two of them.
    bool eventRan = false;
    // Queued, this runs only when the event loop processes events, which the repair must not do.
    QMetaObject::invokeMethod(this, [&eventRan] { eventRan = true; }, Qt::QueuedConnection);
    QList<Qt::CursorShape> cursors;
    connect(dmData, &TdmData::Status, this, [&] {
        // Records the override cursor at each status; with none set, the arrow counts.
        cursors << (QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor);
        QVERIFY(!eventRan);
    });

    dmData->RepairTables();

    // Two messages: the close question and the error report listing the tables that could not be
    // repaired.
    QCOMPARE(scripted->shown().size(), 2);
    const ScriptedPrompter::Shown &report = scripted->shown().last();
    QCOMPARE(report.kind, Prompter::Kind::Error);
    QVERIFY2(report.text.contains(QStringLiteral("timesheet.dat")) && report.text.contains(QStringLiteral("vehicle.dat")),
             qPrintable(report.text));
    QVERIFY(!report.text.contains(QStringLiteral("client.dat")));
    // The first five statuses come under the wait cursor, the last after it is taken away, and no
    // override cursor is left behind.
    QCOMPARE(cursors.mid(0, 5), QList<Qt::CursorShape>(5, Qt::WaitCursor));
    QCOMPARE(cursors.last(), Qt::ArrowCursor);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(!eventRan);
    QCoreApplication::processEvents();
    QVERIFY(eventRan);
}

void MaintenanceTest::repairBuildsATableAgainFromItsReadableRows_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<bool>("whileOpen");  // the damage is done while the program has the table open
    QTest::addColumn<bool>("repaired");
    // Key index damage can be repaired whether it is done before start or while open; damage to
    // the rows while open cannot.
    QTest::newRow("key index, before start") << "client.dat" << Damage::KeyIndex << false << true;
    QTest::newRow("key index, while open") << "client.dat" << Damage::KeyIndex << true << true;
    QTest::newRow("rows, while open") << "account.dat" << Damage::Rows << true << false;
}

void MaintenanceTest::repairBuildsATableAgainFromItsReadableRows()
{
    QFETCH(QString, fileName);
    QFETCH(Damage, damage);
    QFETCH(bool, whileOpen);
    QFETCH(bool, repaired);
    StoreFixture fixture;
    fillTables(fixture, QStringLiteral("before"), 300);
    const QStringList rows = dumpTables();
    const QString path = fixture.dataFolder() + fileName;
    // Damage before start closes the tables, damages the file and opens them again; damage while
    // open writes under the open connection.
    if (!whileOpen)
        dmData->MainDB.disconnect();
    damagePageOf(path, TableFiles::baseName(fileName), damage);
    if (!whileOpen)
        dmData->DataModuleCreate();
    QVERIFY(!isWholeOnDisk(path));
    const QByteArray damaged = readBytes(path);
    scripted->queue(Prompter::Answer::Yes);
    Watch watch;

    dmData->RepairTables();

    if (repaired) {
        QCOMPARE(scripted->texts(), QStringList{CloseQuestion});
        QCOMPARE(watch.lastStatus(), QStringLiteral(" "));
        QVERIFY(isWholeOnDisk(path));
        QCOMPARE(dumpTables(), rows);
        fillTables(fixture, QStringLiteral("later"), 1);
        // The 300 rows of the fill plus the one added after the repair.
        QCOMPARE(fixture.count(TableFiles::baseName(fileName)), 301);
    } else {
        // A table whose rows cannot all be read is left exactly as it was, for a backup.
        QCOMPARE(scripted->shown().size(), 2);
        const QString report = scripted->shown().last().text;
        QVERIFY2(report.contains(fileName + QStringLiteral(": the table is damaged")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Restore them from a backup")), qPrintable(report));
        QCOMPARE(watch.lastStatus(), QStringLiteral("Could not repair ") + fileName);
        QCOMPARE(readBytes(path), damaged);
    }
    // No work file of the repair is left in the data folder, only the engine's own file and the
    // five tables.
    QCOMPARE(entriesOf(fixture.dataFolder()), QStringList({".engine.db", "account.dat", "client.dat", "project.dat",
                                                           "timesheet.dat", "vehicle.dat"}));
}

void MaintenanceTest::optimizeCallsADamagedTableDamaged_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::newRow("rows") << Damage::Rows;
    QTest::newRow("key index") << Damage::KeyIndex;
}

void MaintenanceTest::optimizeCallsADamagedTableDamaged()
{
    QFETCH(Damage, damage);
    StoreFixture fixture;
    fillTables(fixture, QStringLiteral("before"), 300);
    dmData->MainDB.disconnect();
    damagePageOf(fixture.dataFolder() + QStringLiteral("project.dat"), QStringLiteral("project"), damage);
    dmData->DataModuleCreate();
    scripted->queue(Prompter::Answer::Yes);
    Watch watch;

    const QString error = errorOf([] { dmData->OptimizeTables(); });

    // The error names the table upper-cased and points to File > Repair.
    QVERIFY2(error.startsWith(QStringLiteral("Cannot optimize PROJECT.DAT: the table is damaged")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("File > Repair")), qPrintable(error));
    QCOMPARE(watch.lastStatus(), QStringLiteral("Optimizing PROJECT.DAT"));
}

QTEST_MAIN(MaintenanceTest)
#include "tst_maintenance.moc"
