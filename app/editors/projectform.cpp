/*
 * Edits one project record through the field table of TEditForm, and keeps the project's place in
 * the client/project hierarchy consistent. Loading records the client key, the parent key and the
 * level the row had. A pick then sets PR_CL, PR_PR, PR_LevelNo and the names shown in TempData,
 * either directly under a client (level 1) or under another project (the parent's level + 1), and
 * refuses the project itself or any of its sub-projects. Before posting, a blank parent is filled
 * with the project's own key. After an edit is written, the sub-projects are moved when the client
 * or the level differs from the loaded one.
 */
#include "projectform.h"

#include "DataModule.h"
#include "businessobject.h"
#include "helptopics.h"
#include "lookuplists.h"
#include "dialogs/projecttreeform.h"
#include "projecthierarchy.h"
#include "seams/clock.h"
#include "seams/prompter.h"
#include "widgets/datetimeboxes.h"
#include "widgets/editbutton.h"
#include "widgets/moneyedit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>

namespace {

// Widths handed to DeclareFields for the shorter boxes; the client box takes WideBox + ShortBox.
constexpr int MediumBox = 150;
constexpr int ShortBox = 90;

// Ties the editor to the Project table with PR_PK as key, and names its settings section, caption
// and help topic. CL_Name and PR_PR_Name are declared as display fields; AfterLoadRecord and the
// picker fill them into TempData rather than the user typing them.
const EditorDeclaration ProjectEditor{
    .Section = QStringLiteral("EditProject"),
    .TableName = QStringLiteral("Project"),
    .KeyFieldName = QStringLiteral("PR_PK"),
    .FormCaption = QStringLiteral(" Project"),
    .HelpContext = HelpTopic::ProjectEditor,
    .DisplayFields = {{QStringLiteral("CL_Name"), FieldType::String, 50},
                      {QStringLiteral("PR_PR_Name"), FieldType::String, 50}},
};

// Shown by PlaceUnderProject when the picked parent is the project itself or lies in its own
// branch.
const QString ParentRefused =
    QStringLiteral("A project cannot be placed under itself or under one of its own sub-projects.");

// The status a new project starts with.
const QString InProgress = QStringLiteral("IN PROGRESS");

// Text of an attribute of a picked business object; the pointer is dereferenced, so it must not be
// null.
QString text(const TAttribute *attribute)
{
    return attribute->Value.toText();
}

}  // namespace

// Declares four groups, each with a grid position and rows of caption, field name, kind, width,
// hint and the widget pointer to fill. The client box is a Pick field, so its value changes only
// through the picker.
TEditProject::TEditProject(QWidget *Owner) : TEditForm(Owner, ProjectEditor)
{
    using enum FieldKind;
    DeclareFields({
        {"Client / Parent Project Details", {0, 0, 1, 2}, {
            {"Client:", "CL_Name", Pick, WideBox + ShortBox,
             "Client of the project, or its parent project: press the button to choose.", &CL_Name,
             {.Required = "Client must be specified."}},
            {"Project:", "PR_PR_Name", Label, 0, "", &DBText1},
        }},
        {"Project Details", {1, 0}, {
            {"Name:", "PR_Name", Text, WideBox, "Name of the project.", &PR_Name,
             {.Required = "Project Name must be specified."}},
            {"Code:", "PR_Code", Text, ShortBox, "Project code.", &PR_Code},
            {"Category:", "PR_Category", Text, MediumBox, "Project category e.g. technical support, pre-sales, etc.",
             &PR_Category},
            {"Status:", "PR_Status", Choice, MediumBox, "Status of the project.", &PR_Status,
             {.List = &ProjectStatusList(), .ListHint = "Maintain the project status.",
              .ListButton = &AddStatusButton}},
        }},
        {"Date and Rate Details", {1, 1}, {
            {"Start Date:", "PR_StartDate", Date, MediumBox, "", &PR_StartDate,
             {.Required = "Start Date must be specified."}},
            {"End Date:", "PR_EndDate", Date, MediumBox, "", &PR_EndDate},
            {"Rate:", "PR_Rate", Money, ShortBox, "Hourly rate of the project.", &PR_Rate},
            {"Total Cost:", "PR_TotalCost", Money, ShortBox, "Total cost of the project.", &PR_TotalCost},
        }},
        {"Description", {2, 0, 1, 2}, {
            {"", "PR_Notes", Memo, 0, "", &DBMemo1},
        }},
    });
    // No message: a status missing from the list shows no mark, only the common message.
    AddValidator(
        std::make_unique<CustomValidator>(PR_Status, QString(), [this] { return JvCustomValidator1Validate(); }));
}

// The base clear runs first so these defaults are not wiped. A new record starts dated today, read
// from Clock::current(), and with the status InProgress.
void TEditProject::ClearRecord()
{
    TEditForm::ClearRecord();
    TempData.setValue(QStringLiteral("PR_StartDate"),
                      Variant::dateTime(DateTimeValue::fromDate(Clock::current().now().date())));
    TempData.setValue(QStringLiteral("PR_Status"), InProgress);
}

// The base load runs first so that TempData holds the row. The loaded client key and level are
// kept for AfterWriteRecord, which compares against them to decide whether the sub-projects move.
void TEditProject::AfterLoadRecord()
{
    TEditForm::AfterLoadRecord();
    const QString ownKey = TempData.fieldValue(QStringLiteral("PR_PK")).toText();
    FClientKey = TempData.fieldValue(QStringLiteral("PR_CL")).toText();
    FProjectKey = TempData.fieldValue(QStringLiteral("PR_PR")).toText();
    FLoadedClientKey = FClientKey;
    FLoadedLevelNo = TempData.fieldValue(QStringLiteral("PR_LevelNo")).toInteger();
    // The key is not written back as it was on load: a record the user leaves unchanged
    // asks no save question when the editor is cancelled.
    if (!FClientKey.isEmpty())
        TempData.setValue(QStringLiteral("CL_Name"), dmData->GetClientName(FClientKey));
    // A sub-project shows its parent; a project directly under its client is its own parent.
    if (!FProjectKey.isEmpty() && FProjectKey != ownKey)
        TempData.setValue(QStringLiteral("PR_PR_Name"), dmData->GetProjectName(FProjectKey));
}

QString TEditProject::PickerCallerTable() const
{
    // A project goes under a client or under another project.
    return QString();
}

// A picked project takes precedence over a client: with a project key, the selection must be a
// TProject and PlaceUnderProject decides; otherwise the selection must be a TClient. False means
// nothing was placed, for instance when the selected object is of the other type.
bool TEditProject::AfterPick(const TProjectTree &Picker)
{
    if (!Picker.FProjectKey.isEmpty()) {
        // dynamic_pointer_cast yields null when the selection is not a project, and then the pick
        // fails without touching TempData.
        const auto parent = std::dynamic_pointer_cast<TProject>(Picker.FSelected);
        return parent && PlaceUnderProject(Picker.FProjectKey, *parent);
    }
    const auto client = std::dynamic_pointer_cast<TClient>(Picker.FSelected);
    if (client)
        PlaceUnderClient(Picker.FClientKey, *client);
    return client != nullptr;
}

// Clears the parent fields and sets level 1, so the row hangs directly under the client.
// BeforePostRecord later fills the blank PR_PR with the project's own key.
void TEditProject::PlaceUnderClient(const QString &ClientKey, const TClient &Client)
{
    FClientKey = ClientKey;
    FProjectKey.clear();
    TempData.setValue(QStringLiteral("CL_Name"), text(Client.CL_Name));
    TempData.setValue(QStringLiteral("PR_LevelNo"), 1);
    TempData.setValue(QStringLiteral("PR_PR"), QString());
    TempData.setValue(QStringLiteral("PR_PR_Name"), QString());
    TempData.setValue(QStringLiteral("PR_CL"), FClientKey);
}

bool TEditProject::PlaceUnderProject(const QString &ProjectKey, const TProject &Parent)
{
    // Under itself or its own branch, the project would hang from nothing the tree can reach.
    const QString ownKey = TempData.fieldValue(QStringLiteral("PR_PK")).toText();
    // SubProjectsOf is given the project's own key. The picked key is refused when it equals that
    // key or matches any returned entry.
    const QList<TSubProject> subProjects = SubProjectsOf(dmData->MainDB, ownKey);
    const auto isParent = [&ProjectKey](const TSubProject &sub) { return sub.Key == ProjectKey; };
    if (ProjectKey == ownKey || std::any_of(subProjects.cbegin(), subProjects.cend(), isParent)) {
        Prompter::warning(ParentRefused);
        return false;
    }
    FProjectKey = ProjectKey;
    // The client follows the parent's client, so a sub-project placed here always shares its
    // parent's client.
    FClientKey = text(Parent.PR_CL);
    TempData.setValue(QStringLiteral("PR_PR"), FProjectKey);
    TempData.setValue(QStringLiteral("PR_PR_Name"), text(Parent.PR_Name));
    // One level below the parent: a parent at level 2 makes this project level 3.
    TempData.setValue(QStringLiteral("PR_LevelNo"), Parent.PR_LevelNo->Value.toInteger() + 1);
    TempData.setValue(QStringLiteral("CL_Name"), text(Parent.CL_Name));
    TempData.setValue(QStringLiteral("PR_CL"), FClientKey);
    return true;
}

bool TEditProject::JvCustomValidator1Validate() const
{
    // currentIndex is -1 when no item of the status list is current, which fails the custom
    // validator.
    return PR_Status->currentIndex() >= 0;
}

void TEditProject::BeforePostRecord()
{
    // A project directly under its client is its own parent.
    if (TempData.fieldValue(QStringLiteral("PR_PR")).isBlank())
        TempData.setValue(QStringLiteral("PR_PR"), TempData.fieldValue(QStringLiteral("PR_PK")));
    // The blank-parent fill runs before the base post, so the filled key is part of what is saved.
    TEditForm::BeforePostRecord();
}

void TEditProject::AfterWriteRecord()
{
    TEditForm::AfterWriteRecord();
    // Only an edit of an existing row can carry sub-projects, and the base write has already saved
    // the project itself. Example: loaded at level 1 under client A and moved under a level-2
    // project of client B, the row now holds client B and level 3. Both differ from what was
    // loaded, so the sub-projects are moved with client B and level 3.
    if (FEditMode != emEdit)
        return;
    const QString clientKey = TempData.fieldValue(QStringLiteral("PR_CL")).toText();
    const qint64 levelNo = TempData.fieldValue(QStringLiteral("PR_LevelNo")).toInteger();
    // Its sub-projects go with it, or they would drop out of the tree.
    if (clientKey != FLoadedClientKey || levelNo != FLoadedLevelNo)
        MoveSubProjects(dmData->MainDB, TempData.fieldValue(QStringLiteral("PR_PK")).toText(), clientKey,
                        int(levelNo));
}
