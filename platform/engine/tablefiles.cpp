#include "tablefiles.h"

#include "connection.h"
#include "core/error.h"
#include "filesystem.h"
#include "statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace TableFiles {

const char *const Extension = ".dat";
const char *const FieldsTable = "engine_fields";
const char *const SettingsTable = "engine_table";
const char *const CommitFile = ".engine.db";

QString baseName(const QString &table)
{
    QString name = QFileInfo(table).fileName();
    if (name.endsWith(QLatin1String(Extension), Qt::CaseInsensitive))
        name.chop(int(qstrlen(Extension)));
    return name;
}

QString findFile(const QString &folder, const QString &table)
{
    const QString wanted = baseName(table) + QLatin1String(Extension);
    const QDir dir(folder);
    for (const QString &name : {wanted, wanted.toLower()}) {
        const QString path = dir.filePath(name);
        if (QFileInfo(path).isFile())
            return QDir::cleanPath(path);
    }
    const QStringList files = dir.entryList({QStringLiteral("*")}, QDir::Files | QDir::Hidden);
    for (const QString &file : files)
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return QDir::cleanPath(dir.filePath(file));
    return QString();
}

bool exists(const QString &folder, const QString &table)
{
    return !findFile(folder, table).isEmpty();
}

bool usesWriteAheadLog(const QString &path)
{
    // Bytes 18 and 19 of the header are the file format's write and read versions: 2 in WAL mode.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") && header[18] == 2 && header[19] == 2;
}

QString uriOf(const QString &path, const QString &mode)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
        + QStringLiteral("?mode=") + mode;
}

namespace {
QString sqlType(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: return QStringLiteral("TEXT");
    case FieldType::Integer:
    case FieldType::Boolean:
    case FieldType::Currency: return QStringLiteral("INTEGER");
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
    case FieldType::Float: return QStringLiteral("REAL");
    }
    return QStringLiteral("TEXT");
}

QString createTableSql(const QString &table, const TableDef &def)
{
    QStringList columns;
    for (const FieldDef &f : def.fields)
        columns << quotedIdentifier(f.name) + QLatin1Char(' ') + sqlType(f.type) + (f.required ? QStringLiteral(" NOT NULL") : QString());
    if (!def.keyField.isEmpty())
        columns << QStringLiteral("PRIMARY KEY (%1)").arg(quotedIdentifier(def.keyField));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quotedIdentifier(table), columns.join(QStringLiteral(", ")));
}

void writeMetadata(const Connection &connection, const QString &table, const TableDef &def)
{
    connection.run(QStringLiteral("CREATE TABLE %1 (number INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                                  "type TEXT NOT NULL, size INTEGER NOT NULL, required INTEGER NOT NULL)")
                       .arg(QLatin1String(FieldsTable)));
    connection.run(QStringLiteral("CREATE TABLE %1 (name TEXT PRIMARY KEY, value TEXT)").arg(QLatin1String(SettingsTable)));
    for (int i = 0; i < def.fields.size(); ++i) {
        const FieldDef &f = def.fields[i];
        Statement insert(connection.handle(),
                         QStringLiteral("INSERT INTO %1 VALUES (:number, :name, :type, :size, :required)")
                             .arg(QLatin1String(FieldsTable)));
        insert.bind(QStringLiteral("number"), Variant(f.number > 0 ? f.number : i + 1));
        insert.bind(QStringLiteral("name"), Variant(f.name));
        insert.bind(QStringLiteral("type"), Variant(fieldTypeName(f.type)));
        insert.bind(QStringLiteral("size"), Variant(f.size));
        insert.bind(QStringLiteral("required"), Variant(f.required ? 1 : 0));
        insert.step();
    }
    QList<QPair<QString, QString>> settings = {{QStringLiteral("table"), table},
                                               {QStringLiteral("key"), def.keyField},
                                               {QStringLiteral("locale"), QString::number(def.locale)},
                                               {QStringLiteral("description"), def.description}};
    for (auto it = def.settings.begin(); it != def.settings.end(); ++it)
        settings.append({it.key(), it.value()});
    for (const auto &setting : settings) {
        Statement insert(connection.handle(),
                         QStringLiteral("INSERT OR REPLACE INTO %1 VALUES (:name, :value)").arg(QLatin1String(SettingsTable)));
        insert.bind(QStringLiteral("name"), Variant(setting.first));
        insert.bind(QStringLiteral("value"), Variant(setting.second));
        insert.step();
    }
}
}  // namespace

namespace {
const QString BuildingSuffix = QStringLiteral(".creating");
const QString JournalSuffix = QStringLiteral("-journal");

// A table file being made, or its journal, whose maker has ended.
bool isAbandonedBuilding(const QString &name)
{
    const QString building = name.endsWith(JournalSuffix) ? name.chopped(JournalSuffix.size()) : name;
    return building.endsWith(BuildingSuffix)
        && FileSystem::tagOwnerEnded(building.chopped(BuildingSuffix.size()).section(QLatin1Char('.'), -1));
}

// Whether SQLite would play the journal back into its file: the journal's header is written
// whole only once the journal is complete (until then it begins with zeros).
bool isHotJournal(const QString &path)
{
    QFile journal(path);
    char first = 0;
    return journal.open(QIODevice::ReadOnly) && journal.getChar(&first) && first != 0;
}

// Whether a super-journal (the paths of the journals of one commit over several files, each
// ended by a NUL) is named by a journal still to be played back into a table. The commit
// file's own journal does not count: that file holds nothing to put back, and SQLite drops
// its journal unplayed.
bool namesAHotTableJournal(const QString &superJournal, const QString &commitFileJournal)
{
    QFile file(superJournal);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    for (const QByteArray &name : file.readAll().split('\0')) {
        const QFileInfo journal(QFile::decodeName(name));
        if (!name.isEmpty() && journal != QFileInfo(commitFileJournal) && isHotJournal(journal.filePath()))
            return true;
    }
    return false;
}

void removeUnneededSuperJournals(const QString &folder)
{
    const QDir dir(folder);
    const QStringList superJournals =
        dir.entryList({QLatin1String(CommitFile) + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden);
    if (superJournals.isEmpty())
        return;
    try {
        // Another program's commit over several tables holds the commit file from before it
        // writes its super-journal until it is done with it: while this holds the file, every
        // super-journal there is one whose program has finished or died.
        const Connection commitFile(uriOf(dir.filePath(QLatin1String(CommitFile)), QStringLiteral("rw")));
        commitFile.run(QStringLiteral("BEGIN IMMEDIATE"));
        const QString commitFileJournal = dir.filePath(QLatin1String(CommitFile) + JournalSuffix);
        for (const QString &name : superJournals)
            if (!namesAHotTableJournal(dir.filePath(name), commitFileJournal))
                QFile::remove(dir.filePath(name));
        commitFile.run(QStringLiteral("ROLLBACK"));
    } catch (const Error &) {
        // Busy or unreadable: the super-journals wait for the next time.
    }
}
}  // namespace

void removeLeftovers(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*") + BuildingSuffix + QStringLiteral("*")}, QDir::Files | QDir::Hidden))
        if (isAbandonedBuilding(name))
            QFile::remove(dir.filePath(name));
    removeUnneededSuperJournals(folder);
}

namespace {
// A name for building a table file that belongs to this call alone: another program (or
// thread) creating the same table at the same moment builds under a name of its own, so
// neither can remove, rename or write into the other's file. The name does not end in the
// table extension, so it is never taken for a table.
QString claimBuildingName(const QString &target)
{
    for (;;) {
        const QString name = QStringLiteral("%1.%2").arg(target, FileSystem::uniqueTag()) + BuildingSuffix;
        QFile claim(name);
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (!QFileInfo::exists(name))  // else the same name by chance: draw again
            throw DatabaseError(QStringLiteral("Cannot create a file in %1: %2")
                                    .arg(QDir::toNativeSeparators(QFileInfo(target).path()), claim.errorString()));
    }
}
}  // namespace

bool create(const QString &folder, const TableDef &def)
{
    const QString table = baseName(def.name);
    const QString nativeFolder = QDir::toNativeSeparators(folder);
    if (!QFileInfo(folder).isDir())
        throw DatabaseError(QStringLiteral("Cannot create table '%1': the folder %2 does not exist").arg(table, nativeFolder));
    if (exists(folder, table))
        return false;

    const QString target = QDir::cleanPath(QDir(folder).filePath(table + QLatin1String(Extension)));
    const QString nativeTarget = QDir::toNativeSeparators(target);
    if (QFileInfo(target).isDir())
        throw DatabaseError(QStringLiteral("Cannot create table '%1': %2 is a folder, not a table file").arg(table, nativeTarget));
    const QString building = claimBuildingName(target);
    try {
        Connection connection(uriOf(building, QStringLiteral("rw")));
        connection.run(QStringLiteral("PRAGMA journal_mode=DELETE"));
        connection.run(QStringLiteral("BEGIN"));
        connection.run(createTableSql(table, def));
        writeMetadata(connection, table, def);
        connection.run(QStringLiteral("COMMIT"));
    } catch (const Error &e) {
        QFile::remove(building);
        throw DatabaseError(QStringLiteral("Cannot create table '%1' in %2: %3").arg(table, nativeFolder, e.message()));
    }
    // Where another program made the same table in the meantime, its finished file stands
    // and serves as this one would have.
    const QString reason = FileSystem::renameWithoutReplacing(building, target);
    if (reason.isEmpty())
        return true;
    QFile::remove(building);
    if (QFileInfo(target).isFile())
        return false;
    throw DatabaseError(QStringLiteral("Cannot create table file %1: %2").arg(nativeTarget, reason));
}

}  // namespace TableFiles
