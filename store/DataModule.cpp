#include "DataModule.h"

#include "core/error.h"
#include "createtables.h"
#include "engine/statement.h"
#include "engine/tablefiles.h"
#include "projecttree.h"
#include "globaloptions.h"

#include <QTreeWidget>


TdmData *dmData = nullptr;

namespace {
// The data sets name their database as the form they were designed on did; names match
// without regard to case, so they reach MainDB once it is named "dbMain".
const QString DataSetDatabaseName = QStringLiteral("DBMain");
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
