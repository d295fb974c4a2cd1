/*
 * Builds and runs the custom timesheet report dialog. The constructor lays out the fields from
 * group declarations and routes the client picker and Print through connectGuarded. It registers
 * the project and timesheet data sets with the Reporter and installs a handler for its variables,
 * then sets the starting values. Picking fills FClientKey, FProjectKey and the two name fields.
 * Print validates, opens the report data through dmData with the keys, dates and billable flag,
 * loads the template and shows the preview, whose StartDate and EndDate come from
 * ReporterGetValue. Dates travel as TDateTime days, with 0 standing for an empty box.
 */
#include "customtimesheet.h"

#include "DataModule.h"
#include "controls/taborder.h"
#include "controls/windowplacement.h"
#include "dialogs/projecttreeform.h"
#include "controls/editorfields.h"
#include "controls/editorlayout.h"
#include "globaloptions.h"
#include "gui/errorguard.h"
#include "gui/help.h"
#include "helptopics.h"
#include "seams/clock.h"
#include "text/datetimetext.h"
#include "widgets/datetimeboxes.h"
#include "widgets/editbutton.h"
#include "widgets/hints.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

constexpr int NameBoxWidth = 300;
constexpr int DateBoxWidth = 130;

const QString ReportTitle = QStringLiteral("Custom Timesheet Report");
// Joined to the reports folder from GlobalOptions each time Print is pressed.
const QString TemplateFile = QStringLiteral("customlisttimesheetsreportform.frf");

// The value of a date box in days; 0 when it is empty.
TDateTime dateOf(const DateBox *box)
{
    // A blank value maps to 0, so every caller tests for 0 to mean no date.
    const Variant value = box->value();
    return value.isBlank() ? 0 : value.toDateTime();
}

}  // namespace

TCustomTimesheetForm::TCustomTimesheetForm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CustomTimesheetForm"));
    setWindowTitle(ReportTitle);
    // A caption bar without buttons: the dialog ends through Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    BuildControls();
    // Picking and printing reach the database and the report, so they run under the guard; Cancel
    // goes straight to reject.
    connectGuarded(CL_Name, &EditButton::buttonClicked, this, [this] { CL_NameClickBtn(); });
    connectGuarded(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The report reaches the data module's two queries under these names; PrintButtonClick opens
    // them before the preview.
    Reporter.registerDataSet(QStringLiteral("ProjectDataset"), &dmData->ProjectData);
    Reporter.registerDataSet(QStringLiteral("TimesheetDataset"), &dmData->TimesheetData);
    Reporter.setVariableHandler(
        [this](const QString &name, QString *value) { return ReporterGetValue(name, value); });
    // FormCreate sets values on controls, so it must follow BuildControls, which creates them.
    FormCreate();
}

void TCustomTimesheetForm::BuildControls()
{
    auto *fields = new QWidget(this);
    // Each field names its caption, object name, kind, width, hint and the member that receives
    // the created control; the pair after each group caption places that group.
    const QList<GroupDeclaration> groups = {
        {QStringLiteral("Client / Parent Project Details"),
         {0, 0},
         {{QStringLiteral("Client:"), QStringLiteral("CL_Name"), FieldKind::Pick, NameBoxWidth,
           QStringLiteral("Name of client."), &CL_Name},
          {QStringLiteral("Project:"), QStringLiteral("PR_Name"), FieldKind::Label, 0,
           QStringLiteral("Name of project."), &PR_Name}}},
        {QStringLiteral("Start Date / Billing Details"),
         {1, 0},
         {{QStringLiteral("Beginning Start Date:"), QStringLiteral("TS_StartDate"), FieldKind::Date, DateBoxWidth,
           QStringLiteral("Start Date of timesheets."), &TS_StartDate},
          {QStringLiteral("Endiing Start Date:"), QStringLiteral("TS_EndDate"), FieldKind::Date, DateBoxWidth,
           QStringLiteral("End Date of timesheets."), &TS_EndDate},
          {QStringLiteral("Billable:"), QStringLiteral("TS_Billable"), FieldKind::Check, 0, QString(), &TS_Billable,
           {.Caption = QStringLiteral("(Yes/No)")}}}}};
    QList<QWidget *> tabStops;
    // The returned controls' tab stops are gathered in order, so Tab follows the declarations.
    for (const auto &control : EditorLayout::layOut(fields, JvErrorIndicator1, groups))
        tabStops << control->tabStops();
    // The date boxes exist only after layOut has stored them in their members.
    TS_StartDate->setCalendarTitle(QStringLiteral("Select Timesheet Start Date"));
    TS_EndDate->setCalendarTitle(QStringLiteral("Select Timesheet End Date"));

    PrintButton = new QPushButton(QStringLiteral("&Print"), this);
    PrintButton->setDefault(true);
    setHint(PrintButton, QStringLiteral("Preview and print the report."));
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    setHint(CancelButton, QStringLiteral("Close the window."));
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(PrintButton, QDialogButtonBox::ActionRole);
    buttons->addButton(CancelButton, QDialogButtonBox::RejectRole);
    StatusBar1 = new QStatusBar(this);
    // The grip would suggest resizing a dialog whose size is fixed below.
    StatusBar1->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addWidget(fields);
    layout->addWidget(buttons);
    layout->addWidget(StatusBar1);
    showHintsIn(StatusBar1);
    // Print and Cancel follow the last field, so Tab moves from the fields to Print.
    chainTabOrder(tabStops << PrintButton << CancelButton);
    // Fixing and centring come last, once every control is in place and the size hint is final.
    setFixedSize(sizeHint());
    centreOnScreen(this);
}

void TCustomTimesheetForm::FormCreate()
{
    setHelpContext(this, HelpTopic::CustomTimesheetReport);
    // The beginning date starts empty, so a user who sets nothing gets the "must be specified"
    // message; the end starts at today from Clock.
    TS_StartDate->setValue(Variant::null());
    TS_EndDate->setValue(Variant::dateTime(DateTimeValue::fromQDateTime(Clock::current().now())));
    TS_Billable->setChecked(true);
    // No project is shown until one is picked.
    PR_Name->clear();
}

void TCustomTimesheetForm::CL_NameClickBtn()
{
    // An empty result means the picker was left without a choice: keys and names stay as they
    // were.
    const std::optional<TPickedSearch> picked = PickForSearch(this);
    if (!picked)
        return;
    // Both keys are replaced together, so picking a client after a project leaves FProjectKey
    // empty.
    FClientKey = picked->ClientKey;
    FProjectKey = picked->ProjectKey;
    CL_Name->lineEdit()->setText(picked->ClientName);
    PR_Name->setText(picked->ProjectName);
    // A client key now exists, so the "Client Name must be specified" mark no longer applies.
    JvErrorIndicator1.clearError(CL_Name);
}

QString TCustomTimesheetForm::JvCustomValidator1Validate() const
{
    // Text that is no date stays in the box: the report never runs over another date.
    if (const QString unreadable = TS_StartDate->inputError(); !unreadable.isEmpty())
        return unreadable;
    // Rules run in order and the first broken one is returned: unreadable text, then empty, then
    // future, then later than the end.
    const TDateTime start = dateOf(TS_StartDate);
    if (start == 0)
        return QStringLiteral("Beginning Start Date must be specified.");
    if (start > DateTimeValue::fromQDateTime(Clock::current().now()))
        return QStringLiteral("Beginning Start Date cannot be in the future.");
    const TDateTime end = dateOf(TS_EndDate);
    // An empty end (0) skips the last rule: start 10 March with no end passes, while with end 5
    // March it fails.
    if (end != 0 && start > end)
        return QStringLiteral("Beginning Start Date cannot be later than the Ending Start Date.");
    return QString();
}

bool TCustomTimesheetForm::ValidateAll()
{
    // The picked key decides which client the report covers, so it is what must be there.
    const QList<QPair<QWidget *, QString>> checks = {
        {CL_Name, FClientKey.isEmpty() ? QStringLiteral("Client Name must be specified.") : QString()},
        {TS_StartDate, JvCustomValidator1Validate()},
        {TS_EndDate, TS_EndDate->inputError()}};
    // Every check runs and every control gets its mark set or cleared, even after an earlier
    // failure; valid only records whether any message was non-empty.
    bool valid = true;
    for (const auto &check : checks) {
        JvErrorIndicator1.setError(check.first, check.second);
        valid = valid && check.second.isEmpty();
    }
    return valid;
}

void TCustomTimesheetForm::PrintButtonClick()
{
    if (!ValidateAll())
        return;
    // An empty end date is passed as 0.
    dmData->OpenReportData(FClientKey, FProjectKey, dateOf(TS_StartDate), dateOf(TS_EndDate),
                           TS_Billable->isChecked());
    Reporter.setTitle(ReportTitle);
    // Folder and file name are joined with no separator, so FReportsFolder has to end with one.
    Reporter.loadFromFile(GlobalOptions->FReportsFolder + TemplateFile);
    // The preview lays the pages out itself, so they are not prepared beforehand.
    Reporter.showPreview(this);
}

bool TCustomTimesheetForm::ReporterGetValue(const QString &ParName, QString *ParValue) const
{
    // Only StartDate and EndDate are answered; any other name returns false and leaves ParValue
    // untouched.
    const DateBox *box = ParName == QLatin1String("StartDate") ? TS_StartDate
                         : ParName == QLatin1String("EndDate") ? TS_EndDate
                                                               : nullptr;
    if (!box)
        return false;
    const TDateTime value = dateOf(box);
    *ParValue = value == 0 ? QString() : DateTimeText::formatDate(value);
    return true;
}
