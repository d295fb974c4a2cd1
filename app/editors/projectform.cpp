#include "projectform.h"

#include "DataModule.h"
#include "businessobject.h"
#include "common.h"
#include "dialogs/projecttreeform.h"
#include "editors/editorlayout.h"
#include "gui/errorguard.h"
#include "gui/help.h"
#include "projecthierarchy.h"
#include "seams/clock.h"
#include "seams/modalrunner.h"
#include "seams/prompter.h"
#include "widgets/datetimeboxes.h"
#include "widgets/editbutton.h"
#include "widgets/hints.h"
#include "widgets/moneyedit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

using namespace EditorLayout;

namespace {

constexpr int WideBox = 220;
constexpr int MediumBox = 150;
constexpr int ShortBox = 90;

const QString ParentRefused =
    QStringLiteral("A project cannot be placed under itself or under one of its own sub-projects.");

// The status a new project starts with.
const QString InProgress = QStringLiteral("IN PROGRESS");

QString text(const TAttribute *attribute)
{
    return attribute->Value.toText();
}

}  // namespace

TEditProject::TEditProject(QWidget *Owner) : TEditForm(Owner)
{
    // The window's name is its placement section.
    setObjectName(QStringLiteral("EditProject"));
    AddDisplayField(QStringLiteral("CL_Name"), FieldType::String, 50);
    AddDisplayField(QStringLiteral("PR_PR_Name"), FieldType::String, 50);
    BuildControls();

    Bindings.bind(CL_Name->lineEdit(), QStringLiteral("CL_Name"));
    Bindings.bind(DBText1, QStringLiteral("PR_PR_Name"));
    Bindings.bind(PR_Name, QStringLiteral("PR_Name"));
    Bindings.bind(PR_Code, QStringLiteral("PR_Code"));
    Bindings.bind(PR_Category, QStringLiteral("PR_Category"));
    Bindings.bind(PR_Status, QStringLiteral("PR_Status"));
    Bindings.bind(PR_StartDate, QStringLiteral("PR_StartDate"));
    Bindings.bind(PR_EndDate, QStringLiteral("PR_EndDate"));
    Bindings.bind(DBMemo1, QStringLiteral("PR_Notes"));
    AddNumberEdit(PR_Rate);
    AddNumberEdit(PR_TotalCost);

    AddValidator(std::make_unique<RequiredFieldValidator>(CL_Name, QStringLiteral("Client must be specified.")));
    AddValidator(std::make_unique<RequiredFieldValidator>(PR_Name, QStringLiteral("Project Name must be specified.")));
    AddValidator(
        std::make_unique<RequiredFieldValidator>(PR_StartDate, QStringLiteral("Start Date must be specified.")));
    // No message: a status missing from the list shows no mark, only the common message.
    AddValidator(
        std::make_unique<CustomValidator>(PR_Status, QString(), [this] { return JvCustomValidator1Validate(); }));

    connectGuarded(CL_Name, &EditButton::buttonClicked, this, [this] { CL_NameClickBtn(); });
}

void TEditProject::BuildControls()
{
    QGroupBox *placeDetails = captionedGroup(QStringLiteral("Client / Parent Project Details"), ClientArea);
    QFormLayout *placeForm = formIn(placeDetails);
    CL_Name = new EditButton(placeDetails);
    CL_Name->setFixedWidth(WideBox + ShortBox);
    setHint(CL_Name, QStringLiteral("Client of the project, or its parent project: press the button to choose."));
    placeForm->addRow(QStringLiteral("Client:"), CL_Name);
    DBText1 = new QLabel(placeDetails);
    QFont bold = DBText1->font();
    bold.setBold(true);
    DBText1->setFont(bold);
    placeForm->addRow(QStringLiteral("Project:"), DBText1);

    QGroupBox *projectDetails = captionedGroup(QStringLiteral("Project Details"), ClientArea);
    QFormLayout *projectForm = formIn(projectDetails);
    PR_Name = addBox(projectForm, QStringLiteral("Name:"), WideBox, QStringLiteral("Name of the project."));
    PR_Code = addBox(projectForm, QStringLiteral("Code:"), ShortBox, QStringLiteral("Project code."));
    PR_Category = addBox(projectForm, QStringLiteral("Category:"), MediumBox,
                         QStringLiteral("Project category e.g. technical support, pre-sales, etc."));
    PR_Status = new QComboBox(projectDetails);
    PR_Status->setFixedWidth(MediumBox);
    setHint(PR_Status, QStringLiteral("Status of the project."));
    AddStatusButton = new QToolButton(projectDetails);
    AddStatusButton->setAutoRaise(true);
    AddStatusButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    setHint(AddStatusButton, QStringLiteral("Maintain the project status."));
    auto *statusRow = new QHBoxLayout;
    statusRow->setSpacing(2);
    statusRow->addWidget(PR_Status);
    statusRow->addWidget(AddStatusButton);
    statusRow->addStretch();
    projectForm->addRow(QStringLiteral("Status:"), statusRow);

    QGroupBox *dateAndRate = captionedGroup(QStringLiteral("Date and Rate Details"), ClientArea);
    QFormLayout *dateForm = formIn(dateAndRate);
    PR_StartDate = new DateBox(dateAndRate);
    PR_StartDate->setFixedWidth(MediumBox);
    dateForm->addRow(QStringLiteral("Start Date:"), PR_StartDate);
    PR_EndDate = new DateBox(dateAndRate);
    PR_EndDate->setFixedWidth(MediumBox);
    dateForm->addRow(QStringLiteral("End Date:"), PR_EndDate);
    PR_Rate = addRow<MoneyEdit>(dateForm, QStringLiteral("Rate:"), ShortBox,
                                QStringLiteral("Hourly rate of the project."));
    PR_TotalCost = addRow<MoneyEdit>(dateForm, QStringLiteral("Total Cost:"), ShortBox,
                                     QStringLiteral("Total cost of the project."));
    alignLabels({placeForm, projectForm});

    QGroupBox *description = captionedGroup(QStringLiteral("Description"), ClientArea);
    DBMemo1 = notesMemoIn(description);
    DBMemo1->setMinimumHeight(DBMemo1->fontMetrics().lineSpacing() * 6);

    auto *grid = new QGridLayout(ClientArea);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(placeDetails, 0, 0, 1, 2);
    grid->addWidget(projectDetails, 1, 0);
    grid->addWidget(dateAndRate, 1, 1);
    grid->addWidget(description, 2, 0, 1, 2);

    // Group by group, then Save and Cancel (which the base window made first).
    chainTabOrder({CL_Name->lineEdit(), CL_Name->button(), PR_Name, PR_Code, PR_Category, PR_Status, AddStatusButton,
                   PR_StartDate, PR_EndDate, PR_Rate, PR_TotalCost, DBMemo1, SaveButton, CancelButton});
}

QString TEditProject::GetFormCaption() const
{
    return QStringLiteral(" Project");
}

void TEditProject::InitForm()
{
    TEditForm::InitForm();
    // A status list that cannot be written or read is reported; the editor opens all the
    // same, with an empty list.
    guarded([this] {
        QStringList statuses = LoadLookupList(ProjectStatusList());
        statuses.sort(Qt::CaseInsensitive);
        PR_Status->addItems(statuses);
    });
    connectGuarded(AddStatusButton, &QToolButton::clicked, this, [this] { MaintainList(AddStatusButton); });
    setHelpContext(this, 7);
}

void TEditProject::MaintainList(QObject *Sender)
{
    FListFile = QLatin1String(ProjectStatusList().FileName);
    FListCaption = QLatin1String(ProjectStatusList().Caption);
    TEditForm::MaintainList(Sender);
}

void TEditProject::ClearRecord()
{
    TEditForm::ClearRecord();
    TempData.setValue(QStringLiteral("PR_StartDate"),
                      Variant::dateTime(DateTimeValue::fromDate(Clock::current().now().date())));
    TempData.setValue(QStringLiteral("PR_Status"), InProgress);
}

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
    PR_Rate->setValue(TempData.fieldValue(QStringLiteral("PR_Rate")).toCurrency());
    PR_TotalCost->setValue(TempData.fieldValue(QStringLiteral("PR_TotalCost")).toCurrency());
}

void TEditProject::CL_NameClickBtn()
{
    TProjectTree picker(this);
    if (ModalRunner::exec(picker) != QDialog::Accepted)
        return;
    bool placed = false;
    if (!picker.FProjectKey.isEmpty()) {
        if (const auto parent = std::dynamic_pointer_cast<TProject>(picker.FSelected))
            placed = PlaceUnderProject(picker.FProjectKey, *parent);
    } else if (const auto client = std::dynamic_pointer_cast<TClient>(picker.FSelected)) {
        PlaceUnderClient(picker.FClientKey, *client);
        placed = true;
    }
    if (placed)
        SetSaveEnabled(true);
}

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
    const QList<TSubProject> subProjects = SubProjectsOf(dmData->MainDB, ownKey);
    const auto isParent = [&ProjectKey](const TSubProject &sub) { return sub.Key == ProjectKey; };
    if (ProjectKey == ownKey || std::any_of(subProjects.cbegin(), subProjects.cend(), isParent)) {
        Prompter::warning(ParentRefused);
        return false;
    }
    FProjectKey = ProjectKey;
    FClientKey = text(Parent.PR_CL);
    TempData.setValue(QStringLiteral("PR_PR"), FProjectKey);
    TempData.setValue(QStringLiteral("PR_PR_Name"), text(Parent.PR_Name));
    TempData.setValue(QStringLiteral("PR_LevelNo"), Parent.PR_LevelNo->Value.toInteger() + 1);
    TempData.setValue(QStringLiteral("CL_Name"), text(Parent.CL_Name));
    TempData.setValue(QStringLiteral("PR_CL"), FClientKey);
    return true;
}

bool TEditProject::JvCustomValidator1Validate() const
{
    return PR_Status->currentIndex() >= 0;
}

void TEditProject::BeforePostRecord()
{
    // A project directly under its client is its own parent.
    if (TempData.fieldValue(QStringLiteral("PR_PR")).isBlank())
        TempData.setValue(QStringLiteral("PR_PR"), TempData.fieldValue(QStringLiteral("PR_PK")));
    TempData.setValue(QStringLiteral("PR_Rate"), PR_Rate->value());
    TempData.setValue(QStringLiteral("PR_TotalCost"), PR_TotalCost->value());
    TEditForm::BeforePostRecord();
}

void TEditProject::AfterWriteRecord()
{
    TEditForm::AfterWriteRecord();
    if (FEditMode != emEdit)
        return;
    const QString clientKey = TempData.fieldValue(QStringLiteral("PR_CL")).toText();
    const qint64 levelNo = TempData.fieldValue(QStringLiteral("PR_LevelNo")).toInteger();
    // Its sub-projects go with it, or they would drop out of the tree.
    if (clientKey != FLoadedClientKey || levelNo != FLoadedLevelNo)
        MoveSubProjects(dmData->MainDB, TempData.fieldValue(QStringLiteral("PR_PK")).toText(), clientKey,
                        int(levelNo));
}

QString TEditProject::GetKeyFieldName() const
{
    return QStringLiteral("PR_PK");
}

QString TEditProject::GetTableName() const
{
    return QStringLiteral("Project");
}
