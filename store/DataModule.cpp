#include "DataModule.h"

#include "core/error.h"
#include "createtables.h"
#include "engine/statement.h"
#include "engine/tablefiles.h"
#include "engine/tablereplacement.h"
#include "globaloptions.h"
#include "maintenance.h"
#include "projecttree.h"
#include "seams/prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTreeWidget>


TdmData *dmData = nullptr;

namespace {
// The data sets name their database as the form they were designed on did; names match
// without regard to case, so they reach MainDB once it is named "dbMain".
const QString DataSetDatabaseName = QStringLiteral("DBMain");

const QString CloseQuestion = QStringLiteral(
    "The selected operation will close all open data files.\r\n"
    "This means that currently displayed lists will be reset.\r\n"
    "Do you wish to proceed?");

QString Native(const QString &Path)
{
    return QDir::toNativeSeparators(Path);
}

// The busy cursor while a long operation keeps the window waiting; the normal one comes
// back however the operation ends.
class HourglassCursor {
public:
    HourglassCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~HourglassCursor() { QGuiApplication::restoreOverrideCursor(); }
    HourglassCursor(const HourglassCursor &) = delete;
    HourglassCursor &operator=(const HourglassCursor &) = delete;
};

// What to do when the backup folder cannot be used: it is named in the settings file alone.
QString BackupLocationAdvice()
{
    return QStringLiteral("Name a folder for the backups as \"Backup Location\" in section [DATA] of %1.")
        .arg(Native(GlobalOptions->FIniFileName));
}

void RequireBackupFolder(const QString &Folder)
{
    const QString path = QDir::cleanPath(Folder);  // a trailing delimiter would hide a file
    if (QFileInfo(path).exists() && !QFileInfo(path).isDir())
        throw Refusal(QStringLiteral("The backup folder %1 is a file, not a folder.\n%2").arg(Native(path), BackupLocationAdvice()));
    if (!QDir().mkpath(Folder))
        throw Refusal(QStringLiteral("Unable to create directory %1\n%2").arg(Native(Folder), BackupLocationAdvice()));
}

// The first of the five table files that a failure's message names; empty when it names none.
QString TableNamedIn(const QString &Message)
{
    QStringList names;
    for (const QString &fileName : DataTableFileNames())
        names << QRegularExpression::escape(fileName);
    const QRegularExpression named(QStringLiteral("(?<![\\w.-])(%1)(?![\\w.])").arg(names.join(QLatin1Char('|'))),
                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = named.match(Message);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

bool SameFolder(const QString &One, const QString &Other)
{
    return QFileInfo(One).canonicalFilePath() == QFileInfo(Other).canonicalFilePath();
}
}  // namespace

TdmData::TdmData(QObject *owner)
    : QObject(owner), WorkTable(DataSetDatabaseName), ProjectData(DataSetDatabaseName),
      TimesheetData(DataSetDatabaseName)
{}

void TdmData::Create(QObject *owner)
{
    dmData = new TdmData(owner);
    dmData->DataModuleCreate();
}

void TdmData::DataModuleCreate()
{
    WorkTable.close();
    ProjectData.close();
    TimesheetData.close();
    MainDB.disconnect();
    MainDB.setName(QStringLiteral("dbMain"));
    MainDB.setDirectory(GlobalOptions->GetDataFolder());
    // Every fault is reported, in the order met: files that are no table files are named,
    // never replaced, and the missing tables are made all the same.
    QStringList faults;
    try {
        MainDB.connect();
    } catch (const DatabaseError &e) {
        if (!MainDB.isConnected())
            throw;
        faults << e.message();
    }
    try {
        EnsureTables(GlobalOptions->GetDataFolder());
        // A program started at the same moment may have made tables since the connect.
        MainDB.attachNewFiles();
    } catch (const Error &e) {
        faults << e.message();
    }
    if (!faults.isEmpty())
        throw DatabaseError(faults.join(QLatin1Char('\n')));
}

void TdmData::EnsureTables(const QString &Folder)
{
    for (const QString &fileName : DataTableFileNames())
        if (!TableFiles::exists(Folder, fileName))
            CreateDataTable(Folder, fileName);
}

bool TdmData::LoadByKey(const QString &TableName, const QString &KeyField, const QString &KeyValue,
                        const TAttributeList &Attributes)
{
    Query query(MainDB.name());
    query.addLine(QStringLiteral("SELECT * FROM %1").arg(quotedIdentifier(TableName)));
    query.addLine(QStringLiteral("WHERE %1 = :KeyValue").arg(quotedIdentifier(KeyField)));
    query.setParam(QStringLiteral("KeyValue"), KeyValue);
    query.open();
    const bool found = !query.isEmpty();
    for (const auto &attribute : Attributes) {
        const int field = query.indexOf(attribute->Name);
        if (!found)
            attribute->Value = Variant::null();
        else if (field >= 0 && query.fieldDef(field).name == attribute->Name)
            attribute->Value = query.value(field);
    }
    return found;
}

void TdmData::SaveNewRecord(const QString &TableName, const TAttributeList &Attributes)
{
    Table table(MainDB.name());
    table.setTableName(TableName);
    table.open();
    table.append();
    for (int i = 0; i < table.fieldCount(); ++i)
        if (const TAttribute *attribute = FindAttribute(Attributes, table.fieldDef(i).name))
            table.setValue(i, attribute->Value);
    table.post();
}

void TdmData::LoadProjectTree(QTreeWidget *ProjectTree)
{
    Query query(MainDB.name());
    query.addLine(QStringLiteral("SELECT CLIENT.*, PROJECT.* FROM PROJECT"));
    query.addLine(QStringLiteral("RIGHT JOIN CLIENT ON PR_CL = CL_PK"));
    // Client names sort as a reader expects, without regard to case.
    query.addLine(QStringLiteral("ORDER BY CLIENT.CL_NAME COLLATE NOCASE, PR_LEVELNO, PROJECT.PR_PR, PROJECT.PR_PK ASC"));
    query.open();
    const QList<QTreeWidgetItem *> roots = BuildProjectTree(query);
    ProjectTree->clear();
    ProjectTree->addTopLevelItems(roots);
}

QString TdmData::GetClientName(const QString &Key)
{
    Query query(MainDB.name());
    query.setSql(QStringLiteral("SELECT * FROM CLIENT\nWHERE CL_PK = :CL_PK"));
    query.setParam(QStringLiteral("CL_PK"), Key);
    query.open();
    return query.isEmpty() ? QString() : query.fieldValue(QStringLiteral("CL_Name")).toText();
}

QString TdmData::GetProjectName(const QString &Key)
{
    Query query(MainDB.name());
    query.setSql(QStringLiteral("SELECT * FROM PROJECT\nWHERE PR_PK = :PR_PK"));
    query.setParam(QStringLiteral("PR_PK"), Key);
    query.open();
    return query.isEmpty() ? QString() : query.fieldValue(QStringLiteral("PR_Name")).toText();
}

void TdmData::OpenReportData(const QString &ClientKey, const QString &ProjectKey, TDateTime StartDate,
                             TDateTime EndDate, bool Billable)
{
    ProjectData.close();
    TimesheetData.close();
    ProjectData.clearSql();
    ProjectData.params().clear();
    ProjectData.addLine(QStringLiteral("SELECT * FROM PROJECT"));
    ProjectData.addLine(QStringLiteral("INNER JOIN CLIENT ON PR_CL = CL_PK"));
    ProjectData.addLine(QStringLiteral("WHERE PR_CL = :PR_CL"));
    if (!ProjectKey.isEmpty()) {
        ProjectData.addLine(QStringLiteral("AND (PR_PK = :PR_PK)"));
        ProjectData.setParam(QStringLiteral("PR_PK"), ProjectKey);
    }
    ProjectData.setParam(QStringLiteral("PR_CL"), ClientKey);
    ProjectData.open();

    // The timesheet table has no index on its links: the timesheets of all the client's
    // projects are read in one pass and split by project, not scanned for once per project,
    // and each project's few rows are put in order, not all of them by the query.
    TimesheetData.setMaster(&ProjectData, QStringLiteral("PR_PK"), QStringLiteral("TS_PR"));
    TimesheetData.setOrder({QStringLiteral("TS_STARTDATE"), QStringLiteral("TS_STARTTIME"),
                            QStringLiteral("TS_ENDDATE"), QStringLiteral("TS_ENDTIME")});
    Query &timesheets = TimesheetData.query();
    timesheets.clearSql();
    timesheets.params().clear();
    timesheets.addLine(QStringLiteral("SELECT * FROM TIMESHEET"));
    // The client is tested first: most rows fail it, so their other columns are never read.
    timesheets.addLine(QStringLiteral("WHERE (TS_CL = :PR_CL)"));
    timesheets.setParam(QStringLiteral("PR_CL"), ClientKey);
    if (!ProjectKey.isEmpty()) {
        timesheets.addLine(QStringLiteral("AND (TS_PR = :PR_PK)"));
        timesheets.setParam(QStringLiteral("PR_PK"), ProjectKey);
    }
    // Start dates are stored as whole days: a time of day in a bound would drop that day.
    timesheets.addLine(QStringLiteral("AND (TS_STARTDATE >= :TS_STARTDATE)"));
    timesheets.setParam(QStringLiteral("TS_STARTDATE"), Variant::dateTime(DateTimeValue::dateOf(StartDate)));
    if (EndDate != 0) {
        timesheets.addLine(QStringLiteral("AND (TS_STARTDATE <= :TS_ENDDATE)"));
        timesheets.setParam(QStringLiteral("TS_ENDDATE"), Variant::dateTime(DateTimeValue::dateOf(EndDate)));
    }
    timesheets.addLine(QStringLiteral("AND (TS_BILLABLE = :TS_BILLABLE)"));
    timesheets.setParam(QStringLiteral("TS_BILLABLE"), Billable);
    TimesheetData.open();
}

void TdmData::CloseDataSets()
{
    WorkTable.close();
    ProjectData.close();
    TimesheetData.close();
    emit DataSetsClosed();
}

void TdmData::BackupOrRestore(bool Restore, const QString &DataFolder, const QString &BackupFolder)
{
    const QString nothingDone = Restore ? QStringLiteral("nothing was restored") : QStringLiteral("nothing was backed up");
    if (!QFileInfo(DataFolder).isDir())
        throw Refusal(QStringLiteral("The data folder %1 does not exist: %2.").arg(Native(DataFolder), nothingDone));
    RequireBackupFolder(BackupFolder);
    // Copies in the data folder would take the place of the very tables they copy.
    if (SameFolder(DataFolder, BackupFolder))
        throw Refusal(QStringLiteral("The backup folder %1 is the data folder itself: %2. Backups are kept in a "
                                     "folder of their own.\n%3")
                          .arg(Native(BackupFolder), nothingDone, BackupLocationAdvice()));
    CloseDataSets();
    if (Restore)
        RestoreTables(DataFolder, BackupFolder);
    else
        BackupTables(DataFolder, BackupFolder);
}

void TdmData::BackupTables(const QString &DataFolder, const QString &BackupFolder)
{
    // A backup cut short earlier is completed or dropped, so the folder holds one whole set.
    TableReplacement::finishInterrupted(BackupFolder);
    TableReplacement replacement(BackupFolder);
    const auto status = [this](const QString &FileName) { emit Status(QStringLiteral("Backing up ") + FileName); };
    try {
        // The live tables are read through the connection that has them open.
        const QList<Database *> open = Database::connectedTo(DataFolder);
        if (!open.isEmpty())
            StageTableSet(*open.first(), replacement, status);
        else
            StageTableSet(TableSetReader(DataFolder).Tables(), replacement, status);
        replacement.commit(TableSetFileNames(BackupFolder));
    } catch (const Error &e) {
        ShowFailedTable(QStringLiteral("Backing up "), e.message());
        if (replacement.committed())
            throw;
        throw Error(QStringLiteral("The backup failed: %1\nThe backup in %2 has not changed.")
                        .arg(e.message(), Native(BackupFolder)));
    }
}

void TdmData::RestoreTables(const QString &DataFolder, const QString &BackupFolder)
{
    TableReplacement::finishInterrupted(BackupFolder);
    TableSetReader backup(BackupFolder);
    if (const QStringList problems = backup.Problems(); !problems.isEmpty()) {
        ShowFailedTable(QStringLiteral("Restoring "), problems.first());
        throw Refusal(QStringLiteral("The backup in %1 cannot be restored:\n%2\nThe data has not changed.\n"
                                     "Restore from a complete backup. %3")
                          .arg(Native(BackupFolder), problems.join(QLatin1Char('\n')), BackupLocationAdvice()));
    }
    TableReplacement replacement(DataFolder);
    const auto status = [this](const QString &FileName) { emit Status(QStringLiteral("Restoring ") + FileName); };
    try {
        StageTableSet(backup.Tables(), replacement, status);
        PutTableSetInPlace(replacement);
    } catch (const Error &e) {
        ShowFailedTable(QStringLiteral("Restoring "), e.message());
        if (replacement.committed())
            throw;
        throw Error(QStringLiteral("The restore failed: %1\nThe data has not changed.").arg(e.message()));
    }
}

void TdmData::ShowFailedTable(const QString &Doing, const QString &Failure)
{
    // The copies are checked after the last one is made: the status line would otherwise
    // name the last table, not the one that failed.
    if (const QString fileName = TableNamedIn(Failure); !fileName.isEmpty())
        emit Status(Doing + fileName);
}

void TdmData::OptimizeTables()
{
    if (!Prompter::confirm(CloseQuestion))
        return;
    CloseDataSets();
    for (const QString &fileName : DataTableFileNames()) {
        const QString name = fileName.toUpper();
        emit Status(QStringLiteral("Optimizing ") + name);
        OptimizeTable(MainDB, name);
    }
}

void TdmData::RepairTables()
{
    if (!Prompter::confirm(CloseQuestion))
        return;
    QStringList failed, reasons;
    {
        const HourglassCursor hourglass;
        CloseDataSets();
        // One table after another with no window events between them: nothing else can
        // start on the tables, nor close the program, halfway.
        for (const QString &fileName : DataTableFileNames()) {
            emit Status(QStringLiteral("Repairing table ") + fileName);
            if (const QString problem = RepairTable(MainDB, fileName); !problem.isEmpty()) {
                failed << fileName;
                reasons << fileName + QStringLiteral(": ") + problem;
            }
        }
    }
    if (failed.isEmpty()) {
        emit Status(QStringLiteral(" "));
        return;
    }
    emit Status(QStringLiteral("Could not repair ") + failed.join(QStringLiteral(", ")));
    Prompter::error(QStringLiteral("These tables could not be repaired:\n%1\n\nRestore them from a backup.")
                        .arg(reasons.join(QLatin1Char('\n'))));
}
