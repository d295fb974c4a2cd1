/*
 * Sets up the projects list page. Init names the project edit form and the join that brings in
 * each project's client name. It also sets the key columns a pick is matched on, the grid columns,
 * the report files and the notes fields, then runs the pick-list base's Init.
 */
#include "listprojectsusercontrol.h"

#include "editors/projectform.h"
#include "gui/help.h"
#include "helptopics.h"

void TListProjects::Init()
{
    setHelpContext(this, HelpTopic::ProjectsPage);
    FEditFormClass = &CreateEditForm<TEditProject>;
    // A project whose client row is missing stays listed, so it can still be edited or deleted.
    FJoinClause = QStringLiteral("LEFT JOIN CLIENT ON CL_PK = PR_CL");
    FClientKeyField = QStringLiteral("PR_CL");
    // A picked project is matched on the row's own key, since each row here is a project; a picked
    // client is matched on PR_CL.
    FProjectKeyField = QStringLiteral("PR_PK");
    Columns = {{QStringLiteral("Client"), QStringLiteral("CL_Name")},
               {QStringLiteral("Name"), QStringLiteral("PR_Name")},
               {QStringLiteral("Code"), QStringLiteral("PR_Code")},
               {QStringLiteral("Start Date"), QStringLiteral("PR_StartDate")},
               {QStringLiteral("End Date"), QStringLiteral("PR_EndDate")},
               {QStringLiteral("Category"), QStringLiteral("PR_Category")},
               {QStringLiteral("Status"), QStringLiteral("PR_Status")},
               {QStringLiteral("Rate"), QStringLiteral("PR_Rate"), Qt::AlignRight},
               {QStringLiteral("Total Cost"), QStringLiteral("PR_TotalCost"), Qt::AlignRight}};
    FReportTitle = QStringLiteral("List Projects Report");
    FReportName = QStringLiteral("listprojectsreportform.frf");
    FNotesFields = {QStringLiteral("CL_Name"), QStringLiteral("PR_Name"), QStringLiteral("PR_Notes")};
    TPickListUserControl::Init();
}
