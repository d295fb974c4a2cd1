/*
 * Edits one vehicle trip row on top of TClientProjectEditForm, which handles the client and
 * project keys VE_CL and VE_PR. It adds only the field layout and the defaults of a new record.
 * The trip type is an editable combo backed by the trip-type list, with a button to maintain that
 * list. A cleared record starts and ends today.
 */
#include "vehicleform.h"

#include "helptopics.h"
#include "lookuplists.h"
#include "seams/clock.h"
#include "widgets/datetimeboxes.h"
#include "widgets/numberedit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// Widths for DeclareFields; the date boxes take ShortBox + 10.
constexpr int MediumBox = 150;
constexpr int ShortBox = 110;

const EditorDeclaration VehicleEditor{
    .Section = QStringLiteral("EditVehicle"),
    .TableName = QStringLiteral("Vehicle"),
    .KeyFieldName = QStringLiteral("VE_PK"),
    .FormCaption = QStringLiteral(" Vehicle"),
    .HelpContext = HelpTopic::VehicleEditor,
};

}  // namespace

// The row fields VE_OdometreStart and VE_OdometreEnd are bound to the widgets VE_OdometerStart and
// VE_OdometerEnd, so the two spellings must stay paired as written.
TEditVehicle::TEditVehicle(QWidget *Owner)
    : TClientProjectEditForm(Owner, VehicleEditor, {QStringLiteral("VE_CL"), QStringLiteral("VE_PR")})
{
    using enum FieldKind;
    DeclareFields({
        NamesGroup("Client of the trip, or its project: press the button to choose."),
        {"Vehicle Trip Details", {1, 0}, {
            {"Plate Number:", "VE_PlateNumber", Text, ShortBox, "", &VE_PlateNumber},
            {"Start Date:", "VE_StartDate", Date, ShortBox + 10, "", &VE_StartDate},
            {"End Date:", "VE_EndDate", Date, ShortBox + 10, "", &VE_EndDate},
            {"Odometer Start:", "VE_OdometreStart", WholeNumber, ShortBox, "", &VE_OdometerStart},
            {"Odometer End:", "VE_OdometreEnd", WholeNumber, ShortBox, "", &VE_OdometerEnd},
            {"Trip Type:", "VE_TripType", EditableCombo, MediumBox, "", &VE_TripType,
             {.List = &TripTypeList(), .ListHint = "Maintain the trip type category.",
              .ListButton = &TripTypeButton}},
            {"Description:", "VE_TripDescription", Memo, WideBox, "", &VE_TripDescription},
        }},
        {"Notes", {1, 1}, {
            {"", "VE_Notes", Memo, 0, "", &VE_Notes},
        }},
    });
}

void TEditVehicle::ClearRecord()
{
    TClientProjectEditForm::ClearRecord();
    // After the base clear, both dates get the same day, read once from Clock::current().
    const Variant today = Variant::dateTime(DateTimeValue::fromDate(Clock::current().now().date()));
    TempData.setValue(QStringLiteral("VE_StartDate"), today);
    TempData.setValue(QStringLiteral("VE_EndDate"), today);
}
