/*
 * Converts the previous version's tables by running one ConversionStep per table. Each step holds
 * a source query, a destination table, the key column that names a row in errors, and a mapping
 * built at the first source row. The mapping helpers look each source column up once and return
 * closures that read the current row at every call, so the step fills each destination column from
 * them row by row. Project levels come from the type code, or else from a walk up the parent links
 * through m_lookups, which also serves the client checks. Unusual projects are reported through
 * the sink's log.
 */
#include "dataconversion.h"

#include "core/guid.h"
#include "sourcerow.h"

#include <QSet>

namespace {
using Value = std::function<Variant()>;

Value text(const SourceRow &row, const QString &column)
{
    const int c = row.column(column);
    // The index is found once, at the first row; each call reads the row's value at that moment,
    // and the row is captured by reference, so it must outlive the mapping.
    return [&row, c] { return Variant(row.text(c)); };
}

Value dateTime(const SourceRow &row, const QString &column)
{
    const int c = row.column(column);
    return [&row, c] { return row.dateTime(c); };
}

Value currency(const SourceRow &row, const QString &column)
{
    const int c = row.column(column);
    return [&row, c] { return Variant(row.currency(c)); };
}

Value integer(const SourceRow &row, const QString &column)
{
    const int c = row.column(column);
    return [&row, c] { return Variant(row.integer(c)); };
}

Value constant(const Variant &value)
{
    // The value is copied into the closure, so every row gets the same one.
    return [value] { return value; };
}

Value emptyText()
{
    return constant(Variant(QString()));
}

Value newKey()
{
    // A fresh key at each call, so each destination row gets its own and the source key is not
    // kept.
    return [] { return Variant(newGuidText()); };
}

const QStringList SourceTables = {QStringLiteral("CLIENT"),  QStringLiteral("PROJECT"), QStringLiteral("TIMESHEET"),
                                  QStringLiteral("EXPENSE"), QStringLiteral("VEHICLE"), QStringLiteral("CODE")};
const QStringList DestinationTables = {QStringLiteral("client"), QStringLiteral("PROJECT"), QStringLiteral("TIMESHEET"),
                                       QStringLiteral("Account"), QStringLiteral("Vehicle")};
}  // namespace

DataConversion::DataConversion(Database &source, Database &destination, ConversionSink sink)
    : m_source(source, SourceTables, TableFolder::Tables::MayLack),
      m_destination(destination, DestinationTables, TableFolder::Tables::MustHoldAll),
      m_sink(std::move(sink)),
      m_lookups(source, m_sink.writeLog)
{
    // The previous version's folder is only ever read.
    source.setReadOnly(true);
}

void DataConversion::run(const ConversionStep &step)
{
    step.run(m_source, m_destination, m_sink);
}

DataConversion::Value DataConversion::clientCode(const SourceRow &row, const QString &projectIdColumn)
{
    const int c = row.column(projectIdColumn);
    // A member so the closure can reach GetClientCode through this; each call passes the row's
    // current text in projectIdColumn to it.
    return [this, &row, c] { return Variant(GetClientCode(row.text(c))); };
}

void DataConversion::ConvertClients()
{
    run({QStringLiteral("CLIENT"), {QStringLiteral("SELECT * FROM CLIENT"), QStringLiteral("ORDER BY NAME ASC")},
         QStringLiteral("client"), QStringLiteral("CLIENTID"), [](const SourceRow &row) -> QList<ColumnMapping> {
             // CL_PK takes the source CLIENTID, so clients keep their keys and the PR_CL values
             // the project step copies from CLIENTID match them; columns with no source
             // counterpart get empty text or a default Currency.
             return {
                 {QStringLiteral("CL_PK"), text(row, QStringLiteral("CLIENTID"))},
                 {QStringLiteral("CL_Name"), text(row, QStringLiteral("NAME"))},
                 {QStringLiteral("CL_Contact"), text(row, QStringLiteral("CONTACTNAME"))},
                 {QStringLiteral("CL_Email"), text(row, QStringLiteral("CONTACTEMAIL"))},
                 {QStringLiteral("CL_Phone"), text(row, QStringLiteral("CONTACTNO"))},
                 {QStringLiteral("CL_Mobile"), emptyText()},
                 {QStringLiteral("CL_Fax"), emptyText()},
                 {QStringLiteral("CL_DefaultRate"), constant(Variant(Currency()))},
                 {QStringLiteral("CL_Notes"), text(row, QStringLiteral("NOTES"))},
                 {QStringLiteral("CL_AddressLine1"), text(row, QStringLiteral("ADDRESS"))},
                 {QStringLiteral("CL_AddressLine2"), emptyText()},
                 {QStringLiteral("CL_Suburb"), text(row, QStringLiteral("SUBURB"))},
                 {QStringLiteral("CL_PostCode"), text(row, QStringLiteral("POSTCODE"))},
                 {QStringLiteral("CL_State"), text(row, QStringLiteral("STATE"))},
             };
         }});
}

void DataConversion::ConvertProjects()
{
    run({QStringLiteral("PROJECT"), {QStringLiteral("SELECT * FROM PROJECT"), QStringLiteral("ORDER BY NAME ASC")},
         QStringLiteral("PROJECT"), QStringLiteral("PROJECTID"), [this](const SourceRow &row) -> QList<ColumnMapping> {
             // PR_PK and PR_Code both take PROJECTID and PR_PR takes LINKPROJECTID, so parent
             // links keep matching the converted keys; the mapping captures this for projectLevel.
             return {
                 {QStringLiteral("PR_PK"), text(row, QStringLiteral("PROJECTID"))},
                 {QStringLiteral("PR_Code"), text(row, QStringLiteral("PROJECTID"))},
                 {QStringLiteral("PR_Name"), text(row, QStringLiteral("NAME"))},
                 {QStringLiteral("PR_StartDate"), dateTime(row, QStringLiteral("STARTDATE"))},
                 {QStringLiteral("PR_EndDate"), dateTime(row, QStringLiteral("ENDDATE"))},
                 {QStringLiteral("PR_Rate"), currency(row, QStringLiteral("RATE"))},
                 {QStringLiteral("PR_TotalCost"), constant(Variant(Currency()))},
                 {QStringLiteral("PR_Status"), text(row, QStringLiteral("STATUS"))},
                 {QStringLiteral("PR_Category"), emptyText()},
                 {QStringLiteral("PR_LevelNo"), projectLevel(row)},
                 {QStringLiteral("PR_CL"), text(row, QStringLiteral("CLIENTID"))},
                 {QStringLiteral("PR_PR"), text(row, QStringLiteral("LINKPROJECTID"))},
                 {QStringLiteral("PR_Notes"), text(row, QStringLiteral("DESCRIPTION"))},
             };
         }});
}

DataConversion::Value DataConversion::projectLevel(const SourceRow &row)
{
    const int type = row.column(QStringLiteral("TYPEID"));
    const int id = row.column(QStringLiteral("PROJECTID"));
    const int client = row.column(QStringLiteral("CLIENTID"));
    // All four columns are looked up here, at the first row, even though rows of type P or S read
    // only the type.
    const int link = row.column(QStringLiteral("LINKPROJECTID"));
    return [this, &row, type, id, client, link] {
        const QString typeId = row.text(type);
        // The two types of the previous version, compared exactly: a project and a sub-project.
        if (typeId == QLatin1String("P"))
            return Variant(1);
        // Any other type, including an empty one, takes its level from the hierarchy walk, and
        // each such project adds a line to the log.
        if (typeId == QLatin1String("S"))
            return Variant(2);
        const QString projectId = row.text(id);
        const Place place = placeInHierarchy({typeId, row.text(link), row.text(client)}, projectId);
        const QString line = QStringLiteral("Project %1 has the type \"%2\", neither P nor S").arg(projectId, typeId);
        // Example: project X of type "Q" whose parent Y is a top "P" project, both with an
        // existing client, gets level 2 and the line "Project X has the type "Q", neither P nor S:
        // level 2 from its place in the hierarchy".
        m_sink.writeLog(place.outOfTree.isEmpty()
                            ? line + QStringLiteral(": level %1 from its place in the hierarchy").arg(place.level)
                            : line + QStringLiteral(", and will not show in the project tree: ") + place.outOfTree);
        return Variant(place.level);
    };
}

DataConversion::Place DataConversion::placeInHierarchy(SourceLookups::Project project, const QString &projectId)
{
    // Up the parents to the top of the client, as the tracker's tree links them: a project
    // shows there when its client exists and it holds its own key as its parent, or when
    // its parent shows. The level comes from the first "P" or "S" project on the way, else
    // from the top, where the walk ends; it ends there too at a link that leads nowhere.
    std::optional<int> level;
    QSet<QString> seen;
    QString id = projectId;
    // above counts the steps up from the start project; a "P" that many steps up puts the start at
    // level above+1, an "S" at above+2, since a sub-project is itself at level 2. Example: X (type
    // "Q") whose parent is of type "S" meets it at above 1, giving level 3.
    for (int above = 0;; ++above) {
        if (!level && project.typeId == QLatin1String("P"))
            level = above + 1;
        if (!level && project.typeId == QLatin1String("S"))
            level = above + 2;
        const bool itself = id == projectId;
        // An out-of-tree place keeps the level from a P or S already met, else the depth walked so
        // far, and carries the reason shown in the log.
        auto outOfTree = [&](const QString &why) { return Place{level.value_or(above + 1), why}; };
        // The project the walk is at, in the words of the one it started from.
        auto who = [&] { return itself ? QStringLiteral("it") : QStringLiteral("project %1 above it").arg(id); };
        auto whose = [&](const QString &what, const QString &key) {
            return itself ? QStringLiteral("its %1 %2").arg(what, key)
                          : QStringLiteral("the %1 %2 of project %3 above it").arg(what, key, id);
        };
        // Each project on the way, not only the start, must name an existing client; the first one
        // that fails ends the walk.
        if (project.clientId.isEmpty())
            return outOfTree(who() + QStringLiteral(" names no client"));
        if (!m_lookups.clientExists(project.clientId))
            return outOfTree(whose(QStringLiteral("client"), project.clientId) + QStringLiteral(" does not exist"));
        // A project linked to its own key is the top; with no P or S on the way, a start whose top
        // is two steps up gets level 3.
        if (project.linkProjectId == id)
            return Place{level.value_or(above + 1), QString()};
        if (project.linkProjectId.isEmpty())
            return outOfTree(who() + QStringLiteral(" names no parent"));
        seen.insert(id);
        // seen holds every key walked so far, so X → Y → X is caught at Y before X is visited
        // again; a self-link never gets here, having been taken as the top above.
        if (seen.contains(project.linkProjectId))
            return outOfTree(QStringLiteral("its parents form a loop"));
        const std::optional<SourceLookups::Project> parent = m_lookups.project(project.linkProjectId);
        if (!parent)
            return outOfTree(whose(QStringLiteral("parent"), project.linkProjectId) +
                             QStringLiteral(" does not exist"));
        id = project.linkProjectId;
        // project is a by-value copy, so it can be replaced by each parent in turn.
        project = *parent;
    }
}

void DataConversion::ConvertTimesheets()
{
    // No ORDER BY here, so timesheets come in the source's order; TIMESHEETID only names rows in
    // errors, since TS_PK is a new key.
    run({QStringLiteral("TIMESHEET"), {QStringLiteral("SELECT * FROM TIMESHEET")}, QStringLiteral("TIMESHEET"),
         QStringLiteral("TIMESHEETID"), [this](const SourceRow &row) -> QList<ColumnMapping> {
             // The whole date-time goes into the date and the time column; each keeps its part.
             return {
                 {QStringLiteral("TS_PK"), newKey()},
                 {QStringLiteral("TS_StartDate"), dateTime(row, QStringLiteral("STARTTIME"))},
                 {QStringLiteral("TS_StartTime"), dateTime(row, QStringLiteral("STARTTIME"))},
                 {QStringLiteral("TS_EndDate"), dateTime(row, QStringLiteral("ENDTIME"))},
                 {QStringLiteral("TS_EndTime"), dateTime(row, QStringLiteral("ENDTIME"))},
                 {QStringLiteral("TS_TotalDuration"), dateTime(row, QStringLiteral("DURATION"))},
                 {QStringLiteral("TS_TotalPause"), dateTime(row, QStringLiteral("PAUSETIME"))},
                 {QStringLiteral("TS_TotalInterrupt"), constant(Variant::dateTime(0))},
                 {QStringLiteral("TS_Rate"), constant(Variant(Currency()))},
                 {QStringLiteral("TS_Billable"), constant(Variant(true))},
                 {QStringLiteral("TS_Notes"), text(row, QStringLiteral("DESCRIPTION"))},
                 {QStringLiteral("TS_CL"), clientCode(row, QStringLiteral("PROJECTID"))},
                 {QStringLiteral("TS_PR"), text(row, QStringLiteral("LINKPROJECTID"))},
                 {QStringLiteral("TS_IN"), emptyText()},
             };
         }});
}

void DataConversion::ConvertExpenses()
{
    run({QStringLiteral("EXPENSE"), {QStringLiteral("SELECT * FROM EXPENSE")}, QStringLiteral("Account"),
         QStringLiteral("EXPENSEID"), [this](const SourceRow &row) -> QList<ColumnMapping> {
             const int credit = row.column(QStringLiteral("CREDITAMOUNT"));
             const int debit = row.column(QStringLiteral("DEBITAMOUNT"));
             const int category = row.column(QStringLiteral("CATEGORYCODE"));
             const int payment = row.column(QStringLiteral("PAYTYPECODE"));
             // Any credit makes an income entry, else any debit an expense; a row with
             // neither looks its category up with an empty type.
             auto codeType = [&row, credit, debit] {
                 // Example: credit 10 and debit 5 give INCCAT, since credit is tested first;
                 // credit 0 and debit 5 give EXPCAT; both 0 give the empty type.
                 return row.currency(credit) != Currency() ? QStringLiteral("INCCAT")
                     : row.currency(debit) != Currency()   ? QStringLiteral("EXPCAT")
                                                           : QString();
             };
             // GL_Type is "CREDIT" only for INCCAT, so a row with neither amount becomes "DEBIT";
             // codeType runs once for the type and once for the category of each row.
             return {
                 {QStringLiteral("GL_PK"), newKey()},
                 {QStringLiteral("GL_Type"),
                  [codeType] { return Variant(codeType() == QLatin1String("INCCAT") ? "CREDIT" : "DEBIT"); }},
                 {QStringLiteral("GL_Category"),
                  [this, &row, category, codeType] { return Variant(GetCode(row.integer(category), codeType())); }},
                 {QStringLiteral("GL_Date"), dateTime(row, QStringLiteral("EXPDATE"))},
                 {QStringLiteral("GL_Description"), text(row, QStringLiteral("DESCRIPTION"))},
                 {QStringLiteral("GL_CreditAmount"), currency(row, QStringLiteral("CREDITAMOUNT"))},
                 {QStringLiteral("GL_DebitAmount"), currency(row, QStringLiteral("DEBITAMOUNT"))},
                 {QStringLiteral("GL_PaymentType"),
                  [this, &row, payment] { return Variant(GetCode(row.integer(payment), QStringLiteral("PAYTYPE"))); }},
                 {QStringLiteral("GL_ReferenceNo"), text(row, QStringLiteral("REFERENCENO"))},
                 {QStringLiteral("GL_Notes"), emptyText()},
                 {QStringLiteral("GL_CL"), clientCode(row, QStringLiteral("PROJECTID"))},
                 {QStringLiteral("GL_PR"), text(row, QStringLiteral("LINKPROJECTID"))},
                 {QStringLiteral("GL_TS"), emptyText()},
             };
         }});
}

void DataConversion::ConvertVehicles()
{
    run({QStringLiteral("VEHICLE"), {QStringLiteral("SELECT * FROM VEHICLE")}, QStringLiteral("Vehicle"),
         QStringLiteral("TRIPID"), [this](const SourceRow &row) -> QList<ColumnMapping> {
             // TRIPDATE fills both the start and end date, the integer in TRIPTYPECODE goes with
             // "TRIPTYPE" to GetCode, and TRIPID only names rows in errors, since VE_PK is new.
             const int tripType = row.column(QStringLiteral("TRIPTYPECODE"));
             return {
                 {QStringLiteral("VE_PK"), newKey()},
                 {QStringLiteral("VE_PlateNumber"), emptyText()},
                 {QStringLiteral("VE_StartDate"), dateTime(row, QStringLiteral("TRIPDATE"))},
                 {QStringLiteral("VE_EndDate"), dateTime(row, QStringLiteral("TRIPDATE"))},
                 {QStringLiteral("VE_OdometreStart"), integer(row, QStringLiteral("START"))},
                 {QStringLiteral("VE_OdometreEnd"), integer(row, QStringLiteral("END"))},
                 {QStringLiteral("VE_TripType"),
                  [this, &row, tripType] { return Variant(GetCode(row.integer(tripType), QStringLiteral("TRIPTYPE"))); }},
                 {QStringLiteral("VE_TripDescription"), text(row, QStringLiteral("DESCRIPTION"))},
                 {QStringLiteral("VE_Notes"), emptyText()},
                 {QStringLiteral("VE_CL"), clientCode(row, QStringLiteral("PROJECTID"))},
                 {QStringLiteral("VE_PR"), text(row, QStringLiteral("LINKPROJECTID"))},
             };
         }});
}
