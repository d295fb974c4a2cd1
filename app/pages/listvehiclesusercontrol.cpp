#include "listvehiclesusercontrol.h"

#include "editors/vehicleform.h"
#include "gui/help.h"
#include "helptopics.h"

void TListVehicles::Init()
{
    setHelpContext(this, HelpTopic::VehiclesPage);
    FEditFormClass = &CreateEditForm<TEditVehicle>;
    // A trip whose client or project is gone stays listed, so it can still be edited or deleted.
    FJoinClause = QStringLiteral("LEFT JOIN PROJECT ON PR_PK = VE_PR\r\nLEFT JOIN CLIENT ON CL_PK = VE_CL");
    FClientKeyField = QStringLiteral("VE_CL");
    FProjectKeyField = QStringLiteral("VE_PR");
    Columns = {{QStringLiteral("Client"), QStringLiteral("CL_Name")},
               {QStringLiteral("Project"), QStringLiteral("PR_Name")},
               {QStringLiteral("Plate Number"), QStringLiteral("VE_PlateNumber")},
               {QStringLiteral("Trip Type"), QStringLiteral("VE_TripType")},
               {QStringLiteral("Start Date"), QStringLiteral("VE_StartDate")},
               {QStringLiteral("End Date"), QStringLiteral("VE_EndDate")},
               {QStringLiteral("Odometer Start"), QStringLiteral("VE_OdometreStart")},
               {QStringLiteral("Odometer End"), QStringLiteral("VE_OdometreEnd")}};
    FReportTitle = QStringLiteral("List Vehicles Report");
    FReportName = QStringLiteral("listvehiclesreportform.frf");
    FNotesFields = {QStringLiteral("CL_Name"), QStringLiteral("PR_Name"), QStringLiteral("VE_Notes")};
    TPickListUserControl::Init();
}
