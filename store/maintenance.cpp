#include "maintenance.h"

#include "core/error.h"
#include "createtables.h"
#include "engine/connection.h"
#include "engine/statement.h"
#include "engine/tablefiles.h"
#include "engine/tablereplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString FirstLine(const Error &e)
{
    return e.message().section(QLatin1Char('\n'), 0, 0);
}

// What an SQLite check found, from the lines it returned; empty when it found nothing wrong.
QString Findings(const QStringList &Lines)
{
    return Lines == QStringList{QStringLiteral("ok")} ? QString() : Lines.mid(0, 3).join(QStringLiteral("; "));
}

// The findings of an SQLite check of one table's file through Db's connection.
QString CheckFindings(const Database &Db, const QString &FileName, const char *Check)
{
    const ResultSet result = Db.select(
        QStringLiteral("PRAGMA %1.%2").arg(quotedIdentifier(Db.schemaOf(FileName)), QLatin1String(Check)));
    QStringList findings;
    for (const QList<Variant> &row : result.rows)
        findings << row.value(0).toText();
    return Findings(findings);
}

qint64 RowCount(const Database &Db, const QString &FileName)
{
    const QString table = quotedIdentifier(Db.schemaOf(FileName)) + QLatin1Char('.') + quotedIdentifier(Db.tableDef(FileName).name);
    return Db.select(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).rows.first().first().toInteger();
}

// Whether the table's file holds the unique index of its primary key on exactly KeyField,
// which the program finds, changes and deletes rows by.
bool HasKeyIndex(const Database &Db, const QString &FileName, const QString &KeyField)
{
    const QString schema = quotedIdentifier(Db.schemaOf(FileName));
    const ResultSet indexes = Db.select(QStringLiteral("PRAGMA %1.index_list(%2)").arg(schema, quotedIdentifier(Db.tableDef(FileName).name)));
    for (const QList<Variant> &index : indexes.rows) {
        if (index.value(3).toText() != QLatin1String("pk") || !index.value(2).toBool())
            continue;
        const ResultSet columns = Db.select(QStringLiteral("PRAGMA %1.index_info(%2)").arg(schema, quotedIdentifier(index.value(1).toText())));
        return columns.rows.size() == 1 && columns.rows.first().value(2).toText().compare(KeyField, Qt::CaseInsensitive) == 0;
    }
    return false;
}

bool IsAttached(const Database &Db, const QString &FileName)
{
    return Db.tableNames().contains(TableFiles::baseName(FileName), Qt::CaseInsensitive);
}

}  // namespace

TableSetReader::TableSetReader(const QString &Folder) : FFolder(Folder)
{
    FTables.setDirectory(Folder);
    FTables.setReadOnly(true);
    try {
        FTables.connect();
    } catch (const Error &) {
        // Other files of the folder do not matter; each of the five is tried again by
        // Problems, for a message of its own.
        if (!FTables.isConnected())
            throw;
    }
}

QStringList TableSetReader::Problems()
{
    QStringList problems;
    for (const QString &fileName : DataTableFileNames())
        if (const QString problem = TableProblem(fileName, -1); !problem.isEmpty())
            problems << problem;
    return problems;
}

QStringList TableSetReader::CopyProblems(const QHash<QString, qint64> &RowCounts)
{
    QStringList problems;
    for (const QString &fileName : DataTableFileNames())
        if (const QString problem = TableProblem(fileName, RowCounts.value(fileName)); !problem.isEmpty())
            problems << problem;
    return problems;
}

QString TableSetReader::TableProblem(const QString &FileName, qint64 ExpectedRows)
{
    const QString path = TableFiles::findFile(FFolder, FileName);
    if (path.isEmpty())
        return QStringLiteral("%1 is missing").arg(FileName);
    try {
        if (!IsAttached(FTables, FileName))
            FTables.attachFile(path);
        // A table of another program may bear the name: the copy must hold this program's columns.
        const TableDef stored = FTables.tableDef(FileName);
        const TableDef expected = DataTableDefinition(FileName);
        for (const FieldDef &field : expected.fields)
            if (!stored.field(field.name))
                return QStringLiteral("%1 is not a table of this program: it has no column %2").arg(FileName, field.name);
        if (ExpectedRows >= 0) {
            if (const qint64 rows = RowCount(FTables, FileName); rows != ExpectedRows)
                return QStringLiteral("%1 holds %2 rows instead of %3").arg(FileName).arg(rows).arg(ExpectedRows);
        } else if (const QString findings = CheckFindings(FTables, FileName, "quick_check"); !findings.isEmpty()) {
            return QStringLiteral("%1 is damaged: %2").arg(FileName, findings);
        } else if (!HasKeyIndex(FTables, FileName, expected.keyField)) {
            return QStringLiteral("%1 has no primary index on %2: its rows could not be told apart").arg(FileName, expected.keyField);
        }
    } catch (const Error &e) {
        return QStringLiteral("%1 cannot be read: %2").arg(FileName, FirstLine(e));
    }
    return QString();
}

void StageTableSet(const Database &Source, const TableReplacement &Replacement, const StatusCallback &Status)
{
    // Each copy is made under the name it is to have in the folder.
    const QStringList targets = TableSetFileNames(Replacement.folder());
    QList<std::pair<QString, QString>> copies;
    for (int i = 0; i < targets.size(); ++i)
        copies.append({DataTableFileNames().at(i), Replacement.stagedPath(targets.at(i))});
    QHash<QString, qint64> rowCounts;
    Source.copyTables(copies, [&](const QString &FileName) {
        Status(FileName);
        // Counted in the state being copied: each copy must hold exactly these rows.
        rowCounts.insert(FileName, RowCount(Source, FileName));
    });
    const QStringList problems = TableSetReader(Replacement.stagingFolder()).CopyProblems(rowCounts);
    if (!problems.isEmpty())
        throw Error(QStringLiteral("The copies failed their check:\n") + problems.join(QLatin1Char('\n')));
}

namespace {
// The names the files are to have in Folder: the name of the file there, in whatever case
// it is written, else the table's own file name.
QStringList FileNamesIn(const QString &Folder, const QStringList &FileNames)
{
    QStringList names;
    for (const QString &fileName : FileNames) {
        const QString path = TableFiles::findFile(Folder, fileName);
        names << (path.isEmpty() ? fileName : QFileInfo(path).fileName());
    }
    return names;
}

void AttachTables(const QList<Database *> &Users, const QString &Folder, const QStringList &FileNames)
{
    QStringList problems;
    for (Database *db : Users)
        for (const QString &fileName : FileNames) {
            const QString path = TableFiles::findFile(Folder, fileName);
            if (IsAttached(*db, fileName) || path.isEmpty())
                continue;
            try {
                db->attachFile(path);
            } catch (const Error &e) {
                problems << e.message();
            }
        }
    if (!problems.isEmpty())
        throw DatabaseError(problems.join(QLatin1Char('\n')));
}

// Puts the staged copies of the tables' files in place; every database connected to the
// folder lets go of those tables meanwhile (see PutTableSetInPlace).
void PutTablesInPlace(TableReplacement &Replacement, const QStringList &FileNames)
{
    const QString folder = Replacement.folder();
    const QList<Database *> users = Database::connectedTo(folder);
    try {
        for (Database *db : users)
            for (const QString &fileName : FileNames)
                if (IsAttached(*db, fileName))
                    db->detachTable(fileName);
        Replacement.commit(FileNamesIn(folder, FileNames));
    } catch (const Error &) {
        if (Replacement.committed())
            for (Database *db : users)
                db->disconnect();
        else
            try {
                AttachTables(users, folder, FileNames);
            } catch (const Error &) {
                // The first failure is the one to report.
            }
        throw;
    }
    AttachTables(users, folder, FileNames);
}

// Fills the empty table of the file To with every row of the table in the file From, read
// in the order the rows are stored without the help of any index (an index may be what is
// damaged), and checks the result. Throws Error when a row cannot be read or written.
void CopyRows(const QString &From, const QString &To, const TableDef &Def)
{
    const Connection rebuilt(TableFiles::uriOf(To, QStringLiteral("rw")));
    {
        Statement attach(rebuilt.handle(), QStringLiteral("ATTACH DATABASE :uri AS damaged"));
        attach.bind(QStringLiteral("uri"), Variant(TableFiles::uriOf(From, QStringLiteral("ro"))));
        attach.step();
    }
    QStringList columns;
    for (const FieldDef &field : Def.fields)
        columns << quotedIdentifier(field.name);
    const QString table = quotedIdentifier(Def.name);
    const QString list = columns.join(QStringLiteral(", "));
    {
        // A row that cannot be read stops the copy with an error: the new file holds every
        // row or is not used.
        Statement copy(rebuilt.handle(), QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM damaged.%1 NOT INDEXED").arg(table, list));
        copy.step();
    }
    rebuilt.run(QStringLiteral("DETACH DATABASE damaged"));
}

// Builds the table's file again from its rows, in a file that takes the old one's place
// only once every row is in it and it has passed its check: all or nothing. Throws Error;
// the old file is then as it was.
void RebuildTable(Database &Db, const QString &FileName)
{
    const QString path = Db.filePath(FileName);
    const TableDef def = Db.tableDef(FileName);
    TableReplacement replacement(Db.directory());
    TableFiles::create(replacement.stagingFolder(), def);
    const QString staged = replacement.stagedPath(QFileInfo(path).fileName());
    const QString built = TableFiles::findFile(replacement.stagingFolder(), def.name);
    if (built != staged && !QFile::rename(built, staged))
        throw FileError(QStringLiteral("Cannot rename %1").arg(QDir::toNativeSeparators(built)));
    CopyRows(path, staged, def);
    if (const QString findings = DamageOnDisk(staged); !findings.isEmpty())
        throw DatabaseError(QStringLiteral("the new file failed its check: ") + findings);
    PutTablesInPlace(replacement, {FileName});
}
}  // namespace

void PutTableSetInPlace(TableReplacement &Replacement)
{
    PutTablesInPlace(Replacement, DataTableFileNames());
}

QStringList TableSetFileNames(const QString &Folder)
{
    return FileNamesIn(Folder, DataTableFileNames());
}

QString DamageOnDisk(const QString &Path)
{
    try {
        const Connection file(TableFiles::uriOf(Path, QStringLiteral("ro")));
        Statement check(file.handle(), QStringLiteral("PRAGMA integrity_check"));
        QStringList findings;
        while (check.step())
            findings << check.value(0, nullptr).toText();
        return Findings(findings);
    } catch (const Error &e) {
        // Damage the check cannot get past.
        return FirstLine(e);
    }
}

QString RepairTable(Database &Db, const QString &FileName)
{
    try {
        if (!IsAttached(Db, FileName)) {
            const QString path = TableFiles::findFile(Db.directory(), FileName);
            if (path.isEmpty())
                return QStringLiteral("%1 is missing").arg(FileName);
            Db.attachFile(path);
        }
        const QString damage = DamageOnDisk(Db.filePath(FileName));
        if (damage.isEmpty())
            return QString();
        try {
            RebuildTable(Db, FileName);
        } catch (const Error &e) {
            const QString failure = FirstLine(e);
            if (failure == damage)
                return QStringLiteral("the table is damaged and its rows cannot all be read (%1)").arg(damage);
            return QStringLiteral("the table is damaged (%1) and could not be built again from its rows: %2").arg(damage, failure);
        }
        return QString();
    } catch (const Error &e) {
        return FirstLine(e);
    }
}

void OptimizeTable(Database &Db, const QString &Name)
{
    try {
        Db.execute(QStringLiteral("VACUUM %1").arg(quotedIdentifier(Db.schemaOf(Name))));
    } catch (const Error &e) {
        // SQLite reports some damage as a full disk: the file itself tells which it is.
        QString reason = FirstLine(e);
        if (const QString damage = DamageOnDisk(Db.filePath(Name)); !damage.isEmpty())
            reason = QStringLiteral("the table is damaged (%1). Choose File > Repair to build it again from its rows").arg(damage);
        throw DatabaseError(QStringLiteral("Cannot optimize %1: %2").arg(Name, reason));
    }
}
