/*
 * Sets up the timesheets list page, which adds a start date box and an end date box to the
 * pick-list search. The constructor places the date boxes in the search area. Init sets a fixed
 * field list and joins, the key columns, the grid columns and the duration fields. SearchCriteria,
 * HasExtraCriteria and ClearSearch each call the pick-list base's version and add the two dates to
 * it. The base's ApplySearch joins all criteria with AND, so the dates narrow any picked client or
 * project.
 */
#include "listtimesheetsusercontrol.h"

#include "editors/timesheetform.h"
#include "gui/help.h"
#include "helptopics.h"
#include "widgets/datetimeboxes.h"

#include <QGroupBox>

const QString TListTimesheets::Fields = QStringLiteral(
    "PR_NAME, CL_NAME, TS_PK, TS_StartDate, TS_StartTime, TS_EndDate, TS_EndTime, TS_TotalDuration, "
    "TS_TotalPause, TS_TotalInterrupt, TS_Rate, TS_Billable, TS_Notes, TS_CL, TS_PR, TS_IN, PR_PK, PR_Code, "
    "PR_StartDate, PR_EndDate, PR_Rate, PR_TotalCost, PR_Status, PR_Category, PR_LevelNo, PR_CL, PR_PR, "
    "PR_Notes, CL_PK, CL_Contact, CL_Email, CL_Phone, CL_Mobile, CL_Fax, CL_DefaultRate, CL_Notes, "
    "CL_AddressLine1, CL_AddressLIne2, CL_Suburb, CL_PostCode, CL_State, TS_TotalAmount");
const QString TListTimesheets::Joins =
    QStringLiteral("LEFT JOIN PROJECT ON PR_PK = TS_PR\r\nLEFT JOIN CLIENT ON CL_PK = TS_CL");

namespace {
DateBox *newDateBox(QWidget *parent, const QString &calendarTitle)
{
    auto *box = new DateBox(parent);
    box->setPickOnly(true);
    box->setCalendarTitle(calendarTitle);
    box->setFixedWidth(100);
    box->setStatusTip(QStringLiteral("Press F4 or the arrow to choose the date in a calendar."));
    return box;
}

QString yesOrNo(const Variant &value)
{
    // Example: a value that toBool reads as true shows Yes in the Billable column; anything else,
    // null included, shows No.
    return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
}
}  // namespace

TListTimesheets::TListTimesheets(const QString &TableName, QWidget *parent)
    : TPickListUserControl(TableName, parent),
      TS_StartDate(newDateBox(SearchBox, QStringLiteral("Select Start Date"))),
      TS_EndDate(newDateBox(SearchBox, QStringLiteral("Select End Date")))
{
    AddSearchControl(QStringLiteral("Start Date:"), TS_StartDate, 1);
    AddSearchControl(QStringLiteral("End Date:"), TS_EndDate, 1);
}

void TListTimesheets::Init()
{
    setHelpContext(this, HelpTopic::TimesheetsPage);
    FEditFormClass = &CreateEditForm<TEditTimesheet>;
    FFieldList = Fields;
    FJoinClause = Joins;
    FClientKeyField = QStringLiteral("TS_CL");
    FProjectKeyField = QStringLiteral("TS_PR");
    Columns = {{QStringLiteral("Client"), QStringLiteral("CL_NAME")},
               {QStringLiteral("Project"), QStringLiteral("PR_NAME")},
               {QStringLiteral("Start Date"), QStringLiteral("TS_StartDate")},
               {QStringLiteral("Start Time"), QStringLiteral("TS_StartTime")},
               {QStringLiteral("End Date"), QStringLiteral("TS_EndDate")},
               {QStringLiteral("End Time"), QStringLiteral("TS_EndTime")},
               {QStringLiteral("Duration"), QStringLiteral("TS_TotalDuration")},
               {QStringLiteral("Pause"), QStringLiteral("TS_TotalPause")},
               {QStringLiteral("Interrupt"), QStringLiteral("TS_TotalInterrupt")},
               {QStringLiteral("Rate"), QStringLiteral("TS_Rate"), Qt::AlignRight},
               {QStringLiteral("Billable"), QStringLiteral("TS_Billable"), Qt::AlignLeft, &yesOrNo},
               {QStringLiteral("Total Amount"), QStringLiteral("TS_TotalAmount")}};
    // These date-time fields hold lengths of time, not moments.
    FDurationFields = {QStringLiteral("TS_TotalDuration"), QStringLiteral("TS_TotalPause"),
                       QStringLiteral("TS_TotalInterrupt")};
    FReportTitle = QStringLiteral("List Timesheets Report");
    FReportName = QStringLiteral("listtimesheetsreportform.frf");
    FNotesFields = {QStringLiteral("CL_NAME"), QStringLiteral("PR_NAME"), QStringLiteral("TS_Notes")};
    TPickListUserControl::Init();
}

// The dates are bound as day numbers: the stored dates are day numbers too, so the range
// means the same in every locale.
QStringList TListTimesheets::SearchCriteria()
{
    QStringList criteria = TPickListUserControl::SearchCriteria();
    // Each box adds its condition only when it holds a date; with both empty, only the client and
    // project criteria remain.
    if (const Variant start = TS_StartDate->value(); !start.isNull()) {
        // Example: start 1 March and end 31 March list a period from 2 to 5 March, but not one
        // from 28 February to 2 March.
        criteria << QStringLiteral("TS_STARTDATE >= :StartDate");
        FWhereParams.set(QStringLiteral("StartDate"), start);
    }
    if (const Variant end = TS_EndDate->value(); !end.isNull()) {
        criteria << QStringLiteral("TS_ENDDATE <= :EndDate");
        FWhereParams.set(QStringLiteral("EndDate"), end);
    }
    return criteria;
}

bool TListTimesheets::HasExtraCriteria() const
{
    // True when the client box shows a pick or either date box holds a date.
    return TPickListUserControl::HasExtraCriteria() || !TS_StartDate->value().isNull()
           || !TS_EndDate->value().isNull();
}

void TListTimesheets::ClearSearch()
{
    // A null Variant empties each box, which is the state SearchCriteria skips.
    TS_StartDate->setValue(Variant());
    TS_EndDate->setValue(Variant());
    TPickListUserControl::ClearSearch();
}
