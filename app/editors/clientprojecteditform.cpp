/*
 * Gives the editors of client-owned records a client and a project that are shown by name. Two
 * display-only name fields are added to each declaration; they are filled from the keys when a
 * record loads and from the project picker when the user picks. Each key is held twice, in the
 * record's column (named by ClientProjectColumns) and in FClientKey or FProjectKey, and
 * TakeProject and TakeClient set both.
 */
#include "clientprojecteditform.h"

#include "DataModule.h"
#include "businessobject.h"
#include "dialogs/projecttreeform.h"
#include "widgets/editbutton.h"

#include <QLabel>

namespace {

const QString ClientName = QStringLiteral("CL_Name");
const QString ProjectName = QStringLiteral("PR_Name");

EditorDeclaration WithNames(EditorDeclaration Declaration)
{
    // These are prepended in reverse, so CL_Name comes first and PR_Name second, both ahead of any
    // display fields the editor declares itself, such as the ledger's GL_Amount.
    Declaration.DisplayFields.prepend({ProjectName, FieldType::String, 50});
    Declaration.DisplayFields.prepend({ClientName, FieldType::String, 50});
    return Declaration;
}

}  // namespace

TClientProjectEditForm::TClientProjectEditForm(QWidget *Owner, const EditorDeclaration &Declaration,
                                               const ClientProjectColumns &Columns)
    : TEditForm(Owner, WithNames(Declaration)), FColumns(Columns)
{
}

GroupDeclaration TClientProjectEditForm::NamesGroup(const QString &ClientHint)
{
    constexpr int NameBoxWidth = 310;
    // The client's box is a Pick field, whose picker's choice arrives in AfterPick. The project's
    // name is a Label, so it changes only through a pick.
    return {QStringLiteral("Client / Parent Project Details"), {0, 0, 1, 2},
            {{QStringLiteral("Client:"), ClientName, FieldKind::Pick, NameBoxWidth, ClientHint, &CL_Name},
             {QStringLiteral("Project:"), ProjectName, FieldKind::Label, 0, QString(), &PR_Name}}};
}

void TClientProjectEditForm::AfterLoadRecord()
{
    TEditForm::AfterLoadRecord();
    // The keys are read as text. An empty key means the record has no client or no project, and it
    // leaves that name field untouched.
    FClientKey = TempData.fieldValue(FColumns.ClientKey).toText();
    FProjectKey = TempData.fieldValue(FColumns.ProjectKey).toText();
    if (!FClientKey.isEmpty())
        TempData.setValue(ClientName, dmData->GetClientName(FClientKey));
    if (!FProjectKey.isEmpty())
        TempData.setValue(ProjectName, dmData->GetProjectName(FProjectKey));
}

bool TClientProjectEditForm::AfterPick(const TProjectTree &Picker)
{
    // A non-empty project key means a project was picked. A selection that is not a TProject is
    // refused: the result is false and the record is unchanged.
    if (!Picker.FProjectKey.isEmpty()) {
        const auto project = std::dynamic_pointer_cast<TProject>(Picker.FSelected);
        if (project)
            TakeProject(Picker.FProjectKey, *project);
        return project != nullptr;
    }
    // Otherwise a client was picked, with the same refusal for anything that is not a TClient.
    const auto client = std::dynamic_pointer_cast<TClient>(Picker.FSelected);
    if (client)
        TakeClient(Picker.FClientKey, *client);
    return client != nullptr;
}

void TClientProjectEditForm::TakeProject(const QString &ProjectKey, const TProject &Project)
{
    // The record takes the project's own client. For example, picking project P of client C on a
    // record of client D sets the keys to P and C.
    FProjectKey = ProjectKey;
    FClientKey = Project.PR_CL->Value.toText();
    TempData.setValue(FColumns.ProjectKey, FProjectKey);
    TempData.setValue(ProjectName, Project.PR_Name->Value.toText());
    TempData.setValue(ClientName, Project.CL_Name->Value.toText());
    TempData.setValue(FColumns.ClientKey, FClientKey);
}

void TClientProjectEditForm::TakeClient(const QString &ClientKey, const TClient &Client)
{
    // A project of the client the record had belongs to that client alone: the record
    // would otherwise name one client and bill the project of another.
    if (ClientKey != TempData.fieldValue(FColumns.ClientKey).toText()) {
        FProjectKey.clear();
        TempData.setValue(FColumns.ProjectKey, QString());
        TempData.setValue(ProjectName, QString());
    }
    FClientKey = ClientKey;
    TempData.setValue(ClientName, Client.CL_Name->Value.toText());
    TempData.setValue(FColumns.ClientKey, FClientKey);
}
