/*
 * Checks that TableReplacement swaps a staged set of table files into a folder as one whole set,
 * even when the process stops partway. A C-linkage rename placed in front of the system one can be
 * told to fail from a given rename on, so a commit cut short leaves the files as a kill at that
 * moment would. Each test builds an "old" set in one temp folder and a "new" set in another. It
 * copies the new .dat files to the replacement's staged paths, commits, and reads back through a
 * fresh Database which set every table holds. cleanup sets the counter back to -1 so one test's
 * limit never reaches the next.
 */
#include "core/error.h"
#include "engine/database.h"
#include "engine/tablefiles.h"
#include "engine/tablereplacement.h"
#include "filebytes.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <dlfcn.h>

namespace {
// From this many renames on, every rename of the program fails, as if it had died there:
// the files are then left as a kill at that moment leaves them. Negative: no limit.
int renamesLeft = -1;
}  // namespace

// C linkage gives this function the plain symbol name rename, so calls to rename in this process
// resolve here instead of to the C library. The cut-short tests rely on commit's renames reaching
// this function.
extern "C" int rename(const char *from, const char *to)
{
    using Rename = int (*)(const char *, const char *);
    // RTLD_NEXT finds the next rename in symbol lookup order after this one, which is the C
    // library's. The static local looks it up once, on the first call.
    static const auto systemRename = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    // At zero the call fails the way a real rename fails, returning -1 with errno set. The counter
    // is left at zero, so every later rename fails as well.
    if (renamesLeft == 0) {
        errno = EIO;
        return -1;
    }
    // A positive count lets this rename through and uses one up, while -1 is never changed and so
    // means no limit. For example, 2 lets two renames succeed and fails the third and all after
    // it.
    if (renamesLeft > 0)
        --renamesLeft;
    return systemRename(from, to);
}

namespace {
// Every helper loops over these three names, which is why each expected list of sets below has
// three entries.
const QStringList Tables{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")};

// Every table gets the same two string fields of width 10: the key Id, and Made, which holds the
// name of the set the row belongs to.
TableDef tableNamed(const QString &name)
{
    TableDef def;
    def.name = name;
    def.keyField = QStringLiteral("Id");
    def.fields = {{QStringLiteral("Id"), FieldType::String, 10, true, 1}, {QStringLiteral("Made"), FieldType::String, 10, false, 2}};
    return def;
}

// Each table of the folder with one row that tells which set it belongs to.
void makeTables(const QString &folder, const QString &set)
{
    Database db;
    db.setDirectory(folder);
    db.connect();
    for (const QString &table : Tables) {
        // Creates the table file first, then inserts its single row with Id '1' and the set name
        // bound to :set.
        Database::createTableFile(folder, tableNamed(table));
        db.execute(QStringLiteral("INSERT INTO %1 VALUES ('1', :set)").arg(table), Params{{QStringLiteral("set"), set}});
    }
}

// The set each table of the folder belongs to, read as the program reads it on opening.
QStringList setsIn(const QString &folder)
{
    Database db;
    db.setDirectory(folder);
    db.connect();
    QStringList sets;
    for (const QString &table : Tables)
        sets << db.select(QStringLiteral("SELECT Made FROM ") + table).rows.value(0).value(0).toText();
    return sets;
}

QStringList datFileNames()
{
    QStringList names;
    for (const QString &table : Tables)
        names << table + QStringLiteral(".dat");
    return names;
}

// Stages the tables of the "new" set for the folder.
void stageNewSet(const TableReplacement &replacement, const QString &madeIn)
{
    // The new set is built as real tables in a separate folder, and only their .dat files are
    // copied to where the replacement expects staged files. A failed QVERIFY here returns from
    // this helper only, not from the calling test.
    makeTables(madeIn, QStringLiteral("new"));
    for (const QString &name : datFileNames())
        QVERIFY(QFile::copy(QDir(madeIn).filePath(name), replacement.stagedPath(name)));
}
}  // namespace

class TableReplacementTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { renamesLeft = -1; }
    void commitReplacesEveryFileAndDropsItsStaleJournal();
    void cutShortItLeavesOneWholeSet_data();
    void cutShortItLeavesOneWholeSet();
    void aReplacementUnderWayIsLeftToItsProgram_data();
    void aReplacementUnderWayIsLeftToItsProgram();
};

void TableReplacementTest::commitReplacesEveryFileAndDropsItsStaleJournal()
{
    TempFolder folder, other;
    makeTables(folder.path(), QStringLiteral("old"));
    // A 600-byte journal left beside beta.dat stands for a leftover from earlier work, and
    // notes.txt is a file that is not a table. After the commit the journal must be gone and
    // notes.txt still present.
    writeBytes(folder.file(QStringLiteral("beta.dat-journal")), QByteArray(600, 'x'));
    writeBytes(folder.file(QStringLiteral("notes.txt")), "kept");
    {
        // The inner scope ends the replacement before the folder is read back, so its destructor
        // has run by the time of the checks.
        TableReplacement replacement(folder.path());
        stageNewSet(replacement, other.path());
        replacement.commit(datFileNames());
        QVERIFY(replacement.committed());
    }
    // The folder listing must hold only .engine.db, the three .dat files and notes.txt, so no
    // staged copy or journal is left behind.
    QCOMPARE(setsIn(folder.path()), QStringList({"new", "new", "new"}));
    QCOMPARE(entriesOf(folder.path()),
             QStringList({".engine.db", "alpha.dat", "beta.dat", "gamma.dat", "notes.txt"}));
}

void TableReplacementTest::cutShortItLeavesOneWholeSet_data()
{
    // renames is the number of renames allowed before every further one fails. set is the set that
    // every table must hold after the next opening.
    QTest::addColumn<int>("renames");
    QTest::addColumn<QString>("set");
    // The first rename gives the note its name; from then on the new set counts.
    QTest::newRow("before the note") << 0 << "old";
    QTest::newRow("noted, nothing moved") << 1 << "new";
    QTest::newRow("noted, one table moved") << 2 << "new";
    QTest::newRow("noted, two tables moved") << 3 << "new";
}

void TableReplacementTest::cutShortItLeavesOneWholeSet()
{
    QFETCH(int, renames);
    QFETCH(QString, set);
    TempFolder folder, other;
    makeTables(folder.path(), QStringLiteral("old"));
    {
        TableReplacement replacement(folder.path());
        stageNewSet(replacement, other.path());
        // The limit is set only after staging, so any renames the staging copies make are not
        // counted against it.
        renamesLeft = renames;
        // commit must report the failed rename by throwing FileError rather than carrying on with
        // the remaining files.
        QVERIFY_THROWS_EXCEPTION(FileError, replacement.commit(datFileNames()));
        // The limit is lifted before the scope ends, so the destructor and the reopening in setsIn
        // run without refused renames.
        renamesLeft = -1;
    }
    // The next opening completes the replacement or clears away what it left.
    QCOMPARE(setsIn(folder.path()), QStringList({set, set, set}));
    // Whatever the cut-short commit left behind, only the engine file and the three tables may
    // remain.
    QCOMPARE(entriesOf(folder.path()), QStringList({".engine.db", "alpha.dat", "beta.dat", "gamma.dat"}));
}

void TableReplacementTest::aReplacementUnderWayIsLeftToItsProgram_data()
{
    QTest::addColumn<QString>("second");
    QTest::newRow("a program opening the folder") << "connect";
    QTest::newRow("a second replacement") << "replace";
}

void TableReplacementTest::aReplacementUnderWayIsLeftToItsProgram()
{
    QFETCH(QString, second);
    TempFolder folder, other;
    makeTables(folder.path(), QStringLiteral("old"));
    // This replacement has staged its files but not committed, so the folder counts as having a
    // replacement under way.
    TableReplacement replacement(folder.path());
    stageNewSet(replacement, other.path());

    // Either a Database opening the folder or a second TableReplacement committing must throw
    // Refusal. QFAIL is reached only when neither threw.
    try {
        if (second == QLatin1String("connect")) {
            Database db;
            db.setDirectory(folder.path());
            db.connect();
        } else {
            // The second replacement is a temporary that commits straight away. It must be refused
            // before it touches the first one's staged files.
            TableReplacement(folder.path()).commit(datFileNames());
        }
        QFAIL("a second program went on while the tables were being replaced");
    } catch (const Refusal &e) {
        QVERIFY2(e.message().contains(QStringLiteral("Another program is replacing the tables")), qPrintable(e.message()));
    }

    // The refused second program must not have disturbed the first, whose commit still installs
    // the whole new set.
    replacement.commit(datFileNames());
    QCOMPARE(setsIn(folder.path()), QStringList({"new", "new", "new"}));
}

QTEST_GUILESS_MAIN(TableReplacementTest)
#include "tst_tablereplacement.moc"
