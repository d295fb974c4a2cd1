#include "maintenance.h"

#include "core/error.h"
#include "createtables.h"
#include "engine/statement.h"
#include "engine/tablefiles.h"
#include "engine/tablereplacement.h"

#include <QFileInfo>

namespace {

QString FirstLine(const Error &e)
{
    return e.message().section(QLatin1Char('\n'), 0, 0);
}

// The findings of an SQLite check of one table's file; empty when it found nothing wrong.
QString CheckFindings(const Database &Db, const QString &FileName, const char *Check)
{
    const ResultSet result = Db.select(
        QStringLiteral("PRAGMA %1.%2").arg(quotedIdentifier(Db.schemaOf(FileName)), QLatin1String(Check)));
    QStringList findings;
    for (const QList<Variant> &row : result.rows)
        findings << row.value(0).toText();
    return findings == QStringList{QStringLiteral("ok")} ? QString() : findings.mid(0, 3).join(QStringLiteral("; "));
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
void AttachTableSet(const QList<Database *> &Users, const QString &Folder)
{
    QStringList problems;
    for (Database *db : Users)
        for (const QString &fileName : DataTableFileNames()) {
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
}  // namespace

void PutTableSetInPlace(TableReplacement &Replacement)
{
    const QString folder = Replacement.folder();
    const QList<Database *> users = Database::connectedTo(folder);
    try {
        for (Database *db : users)
            for (const QString &fileName : DataTableFileNames())
                if (IsAttached(*db, fileName))
                    db->detachTable(fileName);
        Replacement.commit(TableSetFileNames(folder));
    } catch (const Error &) {
        if (Replacement.committed())
            for (Database *db : users)
                db->disconnect();
        else
            try {
                AttachTableSet(users, folder);
            } catch (const Error &) {
                // The first failure is the one to report.
            }
        throw;
    }
    AttachTableSet(users, folder);
}

QStringList TableSetFileNames(const QString &Folder)
{
    QStringList names;
    for (const QString &fileName : DataTableFileNames()) {
        const QString path = TableFiles::findFile(Folder, fileName);
        names << (path.isEmpty() ? fileName : QFileInfo(path).fileName());
    }
    return names;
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
        if (CheckFindings(Db, FileName, "integrity_check").isEmpty())
            return QString();
        // Most damage is to an index, which is built again from the rows; rebuilding the
        // file mends damage to its free space and page lists.
        const QString table = quotedIdentifier(Db.schemaOf(FileName)) + QLatin1Char('.')
            + quotedIdentifier(Db.tableDef(FileName).name);
        Db.execute(QStringLiteral("REINDEX %1").arg(table));
        Db.execute(QStringLiteral("VACUUM %1").arg(quotedIdentifier(Db.schemaOf(FileName))));
        return CheckFindings(Db, FileName, "integrity_check");
    } catch (const Error &e) {
        return FirstLine(e);
    }
}
