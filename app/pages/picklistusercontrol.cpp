/*
 * Gives list pages a search by a picked client or project. The constructor adds a client box with
 * a picker button and a read-only project box. The button's handler stores the picked keys and
 * shows their names. SearchCriteria turns the stored keys into conditions, and ApplySearch joins
 * those into the WHERE clause. ClearSearch forgets both keys.
 */
#include "picklistusercontrol.h"

#include "dialogs/projecttreeform.h"
#include "gui/errorguard.h"
#include "widgets/editbutton.h"

#include <QLineEdit>
#include <QToolButton>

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
    const std::optional<TPickedSearch> picked = PickForSearch(this);
    // Cancelling the picker keeps the earlier pick, its keys and its names.
    if (!picked)
        return;
    FClientKey = picked->ClientKey;
    FProjectKey = picked->ProjectKey;
    CL_Name->lineEdit()->setText(picked->ClientName);
    PR_Name->setText(picked->ProjectName);
}

QStringList TPickListUserControl::SearchCriteria()
{
    QStringList criteria;
    if (!FClientKey.isEmpty()) {
        // Example: with FClientKeyField TS_CL this adds (TS_CL = :ClientKey) and binds the picked
        // key to ClientKey.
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
    // Parameters are cleared before SearchCriteria runs, because it and any page override set
    // values while building the list.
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
