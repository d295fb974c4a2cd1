#include "core/error.h"
#include "engine/database.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

namespace {
// Reads the data folder as the next start would (a torn commit is rolled back on the way)
// and checks that every transaction of the writer is there whole or not at all.
void checkWholeTransactions(const QString &dataFolder, const QSet<QString> &acknowledged)
{
    Database db(QStringLiteral("dbAfterKill"));
    db.setDirectory(dataFolder);
    db.connect();
    for (const QString &table : db.tableNames()) {
        const ResultSet check = db.select(QStringLiteral("PRAGMA %1.integrity_check").arg(db.schemaOf(table)));
        QCOMPARE(check.rows.first().first().toText(), QStringLiteral("ok"));
    }
    const ResultSet clients = db.select(QStringLiteral(
        "SELECT CL_PK, CL_Code, (SELECT COUNT(*) FROM project WHERE PR_CL = CL_PK) FROM client"));
    QSet<QString> stored;
    for (const QList<Variant> &client : clients.rows) {
        stored.insert(client.at(0).toText());
        QVERIFY2(client.at(1).toInteger() == client.at(2).toInteger(),
                 qPrintable(QStringLiteral("%1 has %2 of its %3 projects")
                                .arg(client.at(0).toText(), client.at(2).toText(), client.at(1).toText())));
    }
    QCOMPARE(db.select(QStringLiteral("SELECT COUNT(*) FROM project WHERE PR_CL NOT IN (SELECT CL_PK FROM client)"))
                 .rows.first().first().toInteger(),
             qint64(0));
    for (const QString &key : acknowledged)
        QVERIFY2(stored.contains(key), qPrintable(key + QStringLiteral(" was committed and is gone")));
    // What a killed writer left that nothing needs any more is gone once the folder is opened.
    const QStringList leftovers = QDir(dataFolder).entryList(
        {QStringLiteral(".engine.db-mj*"), QStringLiteral("*.creating"), QStringLiteral("*.creating-journal")},
        QDir::Files | QDir::Hidden);
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(QStringLiteral(", "))));
}
}  // namespace

class KilledWritesTest : public QObject {
    Q_OBJECT
private slots:
    void killedWriterLeavesWholeTransactions();
};

void KilledWritesTest::killedWriterLeavesWholeTransactions()
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/storechild");
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("kill moments drawn with seed %u", seed);
    QRandomGenerator random(seed);
    TempFolder folder;
    QSet<QString> acknowledged;
    for (int kill = 0; kill < 30; ++kill) {
        // The writer writes a transaction over two tables after another and is killed at a
        // moment drawn here: in the middle of a row, a commit, or between the two.
        QProcess writer;
        writer.start(program, {QStringLiteral("write"), folder.path(), QString::number(random.bounded(150000))});
        QVERIFY(writer.waitForFinished(60000));
        const QByteArray output = writer.readAllStandardOutput();
        QVERIFY2(writer.exitStatus() == QProcess::CrashExit, output.constData());
        for (const QByteArray &line : output.split('\n'))
            if (!line.isEmpty())
                acknowledged.insert(QString::fromLatin1(line));
        checkWholeTransactions(folder.folder(QStringLiteral("Data")), acknowledged);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(!acknowledged.isEmpty());
}

QTEST_GUILESS_MAIN(KilledWritesTest)
#include "tst_killedwrites.moc"
