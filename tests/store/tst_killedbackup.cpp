#include "core/error.h"
#include "createtables.h"
#include "engine/database.h"
#include "engine/tablereplacement.h"
#include "globaloptions.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

namespace {
// Each table holds one row whose text names the generation of the data it belongs to, and
// some hold enough further rows that copying them takes a while.
struct Tagged {
    const char *table, *key, *text;
    int moreRows;
};
const Tagged TaggedRows[] = {{"client", "CL_PK", "CL_Name", 0},
                             {"project", "PR_PK", "PR_Name", 0},
                             {"timesheet", "TS_PK", "TS_Notes", 8000},
                             {"account", "GL_PK", "GL_Description", 8000},
                             {"vehicle", "VE_PK", "VE_Notes", 8000}};

Database &connected(Database &db, const QString &folder, bool readOnly)
{
    db.setDirectory(folder);
    db.setReadOnly(readOnly);
    db.connect();
    return db;
}

void makeData(const QString &folder)
{
    for (const QString &fileName : DataTableFileNames())
        CreateDataTable(folder, fileName);
    Database db;
    connected(db, folder, false).transaction([&] {
        for (const Tagged &t : TaggedRows) {
            db.execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('{TAG}', 'g0')").arg(t.table, t.key, t.text));
            if (t.moreRows > 0)
                db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %4) "
                                          "INSERT INTO %1 (%2, %3) SELECT printf('{%1-%06d}', i), hex(randomblob(150)) FROM n")
                               .arg(t.table, t.key, t.text)
                               .arg(t.moreRows));
        }
    });
}

void writeGeneration(const QString &folder, const QString &generation)
{
    Database db;
    connected(db, folder, false).transaction([&] {
        for (const Tagged &t : TaggedRows)
            db.execute(QStringLiteral("UPDATE %1 SET %2 = :generation WHERE %3 = '{TAG}'").arg(t.table, t.text, t.key),
                       {{QStringLiteral("generation"), generation}});
    });
}

// The generation of each table of a folder, read as the next opening reads it; empty when
// the folder holds no tables. Every table must be whole.
void readGenerations(const QString &folder, bool backupFolder, QStringList &generations)
{
    // The next backup or restore first completes or drops what a cut-short one left there.
    if (backupFolder)
        TableReplacement::finishInterrupted(folder);
    Database db;
    connected(db, folder, backupFolder);
    generations.clear();
    for (const Tagged &t : TaggedRows) {
        if (!db.tableNames().contains(QLatin1String(t.table)))
            continue;
        const ResultSet check = db.select(QStringLiteral("PRAGMA %1.quick_check").arg(db.schemaOf(QLatin1String(t.table))));
        QCOMPARE(check.rows.first().first().toText(), QStringLiteral("ok"));
        generations << db.select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '{TAG}'").arg(t.text, t.table, t.key))
                           .rows.first().first().toText();
    }
}

// The one generation all tables of a folder belong to; fails on a mix.
QString wholeGeneration(const QString &folder, bool backupFolder)
{
    QStringList generations;
    readGenerations(folder, backupFolder, generations);
    if (QTest::currentTestFailed())
        return QStringLiteral("damaged");
    if (generations.isEmpty())
        return QString();
    if (generations.size() != 5 || generations.count(generations.first()) != 5)
        return QStringLiteral("a mix of ") + generations.join(QLatin1Char(','));
    return generations.first();
}

// Runs the operation in a tracker of its own that dies after the given time; returns how
// long the operation took when it ended before (0 when it was killed).
qint64 runChild(const QString &operation, const QString &programFolder, qint64 killAfter)
{
    QProcess child;
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/backupchild"),
                {operation, programFolder, QString::number(killAfter)});
    if (!child.waitForFinished(120000))
        qFatal("backupchild did not end");
    const QByteArray output = child.readAllStandardOutput().trimmed();
    if (output.startsWith("done "))
        return output.mid(5).toLongLong();
    if (child.exitStatus() != QProcess::CrashExit)
        qFatal("backupchild failed: %s", output.constData());
    return 0;
}
}  // namespace

class KilledBackupTest : public QObject {
    Q_OBJECT
private slots:
    void killedBackupOrRestoreLeavesWholeSets();
};

void KilledBackupTest::killedBackupOrRestoreLeavesWholeSets()
{
    TempFolder program;
    const TGlobalOptions options(program.file(QStringLiteral("quorvel")));
    const QString dataFolder = options.GetDataFolder();
    const QString backupFolder = options.FBackupLocation;
    makeData(dataFolder);

    // Whole runs first: how long each operation takes, so the kills fall inside it.
    const qint64 backupTakes = runChild(QStringLiteral("backup"), program.path(), 60000000);
    QCOMPARE(wholeGeneration(backupFolder, true), QStringLiteral("g0"));
    writeGeneration(dataFolder, QStringLiteral("g1"));
    const qint64 restoreTakes = runChild(QStringLiteral("restore"), program.path(), 60000000);
    QCOMPARE(wholeGeneration(dataFolder, false), QStringLiteral("g0"));
    QVERIFY(backupTakes > 0 && restoreTakes > 0);

    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("kill moments drawn with seed %u", seed);
    QRandomGenerator random(seed);
    QString data = QStringLiteral("g0");
    QString backup = QStringLiteral("g0");
    for (int run = 2; run < 26; ++run) {
        const QString generation = QStringLiteral("g%1").arg(run);
        writeGeneration(dataFolder, generation);
        data = generation;
        const bool restore = random.bounded(2) == 1;
        const qint64 takes = restore ? restoreTakes : backupTakes;
        runChild(restore ? QStringLiteral("restore") : QStringLiteral("backup"), program.path(),
                 random.bounded(takes + takes / 4 + 1));

        const QString dataAfter = wholeGeneration(dataFolder, false);
        const QString backupAfter = wholeGeneration(backupFolder, true);
        QVERIFY2(dataAfter == data || (restore && dataAfter == backup), qPrintable(QStringLiteral("data: ") + dataAfter));
        QVERIFY2(backupAfter == backup || (!restore && backupAfter == data),
                 qPrintable(QStringLiteral("backup: ") + backupAfter));
        data = dataAfter;
        backup = backupAfter;
    }
}

QTEST_GUILESS_MAIN(KilledBackupTest)
#include "tst_killedbackup.moc"
