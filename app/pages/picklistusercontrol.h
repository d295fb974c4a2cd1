#pragma once

#include "pages/basiclistusercontrol.h"

class EditButton;

// A list page searched by a client or a project chosen in the project picker. The client
// box's button opens the picker; the two boxes show what was picked and are changed only by
// a pick and by Clear. Only the picked keys reach the condition, as named parameters.
//
// A concrete page declares, besides what every list page does, the columns that hold a
// row's client and project key (FClientKeyField, FProjectKeyField).
class TPickListUserControl : public TListUserControl {
    Q_OBJECT

public:
    QString FClientKey;
    QString FProjectKey;
    EditButton *CL_Name = nullptr;
    QLineEdit *PR_Name = nullptr;

    // Opens the picker; OK takes the chosen client, or the chosen project with its client.
    void CL_NameClickBtn();

    void ApplySearch() override;
    void ClearSearch() override;
    bool HasExtraCriteria() const override;

protected:
    TPickListUserControl(const QString &TableName, QWidget *parent = nullptr);

    QString FClientKeyField;
    QString FProjectKeyField;

    // The conditions of the search in their order, their values set in FWhereParams; a
    // page with criteria of its own adds them after these.
    virtual QStringList SearchCriteria();
};
