/*
 * Describes the columns of the five tracker tables and creates each table's file on demand. Small
 * builders turn a name with a type or width into a field definition. table() numbers the fields in
 * list order and adds the settings stored with the table. DataTableDefinition maps a main file
 * name to one of the five builders, and CreateDataTable uses that definition to make the file only
 * when the name is known and the file is absent.
 */
#include "createtables.h"

#include "engine/database.h"
#include "engine/tablefiles.h"

namespace {
// A string column of the given width; its number stays 0 until table() numbers the list.
FieldDef text(const char *name, int size, bool required = false)
{
    return {QString::fromLatin1(name), FieldType::String, size, required, 0};
}

// A column whose type alone sets its storage, so it has no width and is never required.
FieldDef column(const char *name, FieldType type)
{
    return {QString::fromLatin1(name), type, 0, false, 0};
}

// Takes the fields by value and numbers that copy from 1 in the order given, so list order is
// column order: in the timesheet table TS_PK is 1, TS_Billable 10, TS_TotalAmount 11 and TS_IN 15.
TableDef table(const char *name, const char *key, int locale, int secondNumber, const char *description,
               QList<FieldDef> fields)
{
    // secondNumber becomes the second entry of the "numbers" setting: 1 gives "1,1" and 0 gives
    // "1,0".
    TableDef def;
    def.name = QString::fromLatin1(name);
    def.keyField = QString::fromLatin1(key);
    def.locale = locale;
    def.description = QString::fromLatin1(description);
    for (int i = 0; i < fields.size(); ++i)
        fields[i].number = i + 1;
    def.fields = fields;
    // Recorded with the table for whoever reads the file; nothing in the program uses them.
    def.settings = {{QStringLiteral("sort"), QStringLiteral("0")},
                    {QStringLiteral("numbers"), QStringLiteral("1,%1").arg(secondNumber)},
                    {QStringLiteral("block size"), QStringLiteral("512")},
                    {QStringLiteral("last autoinc"), QStringLiteral("-1")}};
    return def;
}

// The key and the columns TS_CL, TS_PR and TS_IN are 40 characters wide, the same width every
// table here gives its key.
TableDef timesheetTable()
{
    return table("timesheet", "TS_PK", 0, 1, "Timesheet",
                 {text("TS_PK", 40, true), column("TS_StartDate", FieldType::Date),
                  column("TS_StartTime", FieldType::Time), column("TS_EndDate", FieldType::Date),
                  column("TS_EndTime", FieldType::Time), column("TS_TotalDuration", FieldType::DateTime),
                  column("TS_TotalPause", FieldType::DateTime), column("TS_TotalInterrupt", FieldType::DateTime),
                  column("TS_Rate", FieldType::Currency), column("TS_Billable", FieldType::Boolean),
                  column("TS_TotalAmount", FieldType::Currency), column("TS_Notes", FieldType::Memo),
                  text("TS_CL", 40), text("TS_PR", 40), text("TS_IN", 40)});
}

TableDef clientTable()
{
    return table("client", "CL_PK", 3081, 0, "Client",
                 {text("CL_PK", 40, true), text("CL_Name", 50, true), text("CL_Code", 10), text("CL_Contact", 30),
                  text("CL_Email", 30), text("CL_Phone", 20), text("CL_Mobile", 20), text("CL_Fax", 20),
                  column("CL_DefaultRate", FieldType::Currency), column("CL_Notes", FieldType::Memo),
                  text("CL_AddressLine1", 50), text("CL_AddressLIne2", 50), text("CL_Suburb", 30),
                  text("CL_PostCode", 10), text("CL_State", 10)});
}

TableDef projectTable()
{
    return table("project", "PR_PK", 0, 1, "Project",
                 {text("PR_PK", 40, true), text("PR_Code", 20), text("PR_Name", 50, true),
                  column("PR_StartDate", FieldType::Date), column("PR_EndDate", FieldType::Date),
                  column("PR_Rate", FieldType::Currency), column("PR_TotalCost", FieldType::Currency),
                  text("PR_Status", 20), text("PR_Category", 20), column("PR_LevelNo", FieldType::Integer),
                  text("PR_CL", 40), text("PR_PR", 40), column("PR_Notes", FieldType::Memo)});
}

TableDef accountTable()
{
    return table("account", "GL_PK", 3081, 0, "Expense Account",
                 {text("GL_PK", 40, true), text("GL_Type", 10), text("GL_Category", 50),
                  column("GL_Date", FieldType::Date), column("GL_Description", FieldType::Memo),
                  column("GL_CreditAmount", FieldType::Currency), column("GL_DebitAmount", FieldType::Currency),
                  text("GL_PaymentType", 20), text("GL_ReferenceNo", 20), column("GL_Notes", FieldType::Memo),
                  text("GL_CL", 40), text("GL_PR", 40), text("GL_TS", 40)});
}

TableDef vehicleTable()
{
    return table("vehicle", "VE_PK", 3081, 0, "Vehicle",
                 {text("VE_PK", 40, true), text("VE_PlateNumber", 20), column("VE_StartDate", FieldType::Date),
                  column("VE_EndDate", FieldType::Date), column("VE_OdometreStart", FieldType::Integer),
                  column("VE_OdometreEnd", FieldType::Integer), text("VE_TripType", 20),
                  column("VE_TripDescription", FieldType::Memo), column("VE_Notes", FieldType::Memo),
                  text("VE_CL", 40), text("VE_PR", 40)});
}
}  // namespace

const QStringList &DataTableFileNames()
{
    // Built once and returned by reference; code that pairs these names by position with names
    // derived from this list relies on the order staying the same.
    static const QStringList names = {QStringLiteral("client.dat"), QStringLiteral("project.dat"),
                                      QStringLiteral("timesheet.dat"), QStringLiteral("account.dat"),
                                      QStringLiteral("vehicle.dat")};
    return names;
}

TableDef DataTableDefinition(const QString &fileName)
{
    // The comparison is exact and case-sensitive, so "Client.dat" falls through to the empty
    // definition below.
    if (fileName == QLatin1String("timesheet.dat"))
        return timesheetTable();
    if (fileName == QLatin1String("client.dat"))
        return clientTable();
    if (fileName == QLatin1String("project.dat"))
        return projectTable();
    if (fileName == QLatin1String("account.dat"))
        return accountTable();
    if (fileName == QLatin1String("vehicle.dat"))
        return vehicleTable();
    // A default definition with an empty name, which CreateDataTable treats as an unknown file.
    return TableDef();
}

void CreateDataTable(const QString &Folder, const QString &FileName)
{
    // The definition is looked up first so that an unknown name returns before the folder is
    // touched; an existing file is left as it is, with its rows and whatever columns it has.
    const TableDef def = DataTableDefinition(FileName);
    if (def.name.isEmpty() || TableFiles::exists(Folder, FileName))
        return;
    Database::createTableFile(Folder, def);
}
