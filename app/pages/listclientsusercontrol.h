#pragma once

#include "pages/basiclistusercontrol.h"

// The list of clients, searched by the beginning of the client's name and of the contact's.
class TListClients : public TListUserControl {
    Q_OBJECT

public:
    QLineEdit *CL_Name = nullptr;
    QLineEdit *CL_Contact = nullptr;

    void ApplySearch() override;

protected:
    friend class TUserControl;
    TListClients(const QString &TableName, QWidget *parent = nullptr);
    void Init() override;
};
