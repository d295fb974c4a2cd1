#include "picklistusercontrol.h"

#include "businessobject.h"
#include "dialogs/projecttreeform.h"
#include "gui/errorguard.h"
#include "seams/modalrunner.h"
#include "widgets/editbutton.h"

#include <QLineEdit>
#include <QToolButton>

namespace {
QString text(const TAttribute *attribute)
{
    return attribute ? attribute->Value.toText() : QString();
}
}  // namespace

TPickListUserControl::TPickListUserControl(const QString &TableName, QWidget *parent)
    : TListUserControl(TableName, parent), CL_Name(new EditButton)
{
    CL_Name->setFixedWidth(150);
    CL_Name->setStatusTip(QStringLiteral("The client or project to list: press the button to choose."));
    CL_Name->button()->setAccessibleName(QStringLiteral("Choose client or project"));
    AddSearchControl(QStringLiteral("Client:"), CL_Name);
    PR_Name = AddSearchEdit(QStringLiteral("Project:"));
    // Typed text would never be a criterion: the box shows the picked project only.
    PR_Name->setReadOnly(true);
    connectGuarded(CL_Name, &EditButton::buttonClicked, this, [this] { CL_NameClickBtn(); });
}

void TPickListUserControl::CL_NameClickBtn()
{
    TProjectTree picker(this);
    if (ModalRunner::exec(picker) != QDialog::Accepted)
        return;
    FClientKey = picker.FClientKey;
    FProjectKey = picker.FProjectKey;
    if (!FProjectKey.isEmpty()) {
        const auto project = std::dynamic_pointer_cast<TProject>(picker.FSelected);
        FClientKey = project ? text(project->PR_CL) : QString();
        PR_Name->setText(project ? text(project->PR_Name) : QString());
        CL_Name->lineEdit()->setText(project ? text(project->CL_Name) : QString());
    } else {
        const auto client = std::dynamic_pointer_cast<TClient>(picker.FSelected);
        CL_Name->lineEdit()->setText(client ? text(client->CL_Name) : QString());
        PR_Name->clear();
    }
}

QStringList TPickListUserControl::SearchCriteria()
{
    QStringList criteria;
    if (!FClientKey.isEmpty()) {
        criteria << QStringLiteral("(%1 = :ClientKey)").arg(FClientKeyField);
        FWhereParams.set(QStringLiteral("ClientKey"), FClientKey);
    }
    if (!FProjectKey.isEmpty()) {
        criteria << QStringLiteral("(%1 = :ProjectKey)").arg(FProjectKeyField);
        FWhereParams.set(QStringLiteral("ProjectKey"), FProjectKey);
    }
    return criteria;
}

void TPickListUserControl::ApplySearch()
{
    FWhereParams.clear();
    const QStringList criteria = SearchCriteria();
    FWhereClause.clear();
    for (int i = 0; i < criteria.size(); ++i)
        FWhereClause += (i > 0 ? QStringLiteral(" AND ") : QString()) + criteria[i] + QStringLiteral("\r\n");
    TListUserControl::ApplySearch();
}

void TPickListUserControl::ClearSearch()
{
    CL_Name->lineEdit()->clear();
    FClientKey.clear();
    FProjectKey.clear();
    TListUserControl::ClearSearch();
}

bool TPickListUserControl::HasExtraCriteria() const
{
    return !CL_Name->text().isEmpty();
}
