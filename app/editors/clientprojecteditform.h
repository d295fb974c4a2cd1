#pragma once

#include "editors/basiceditform.h"

class EditButton;
class QLabel;
class TClient;
class TProject;

// The columns of a record that name its client and, optionally, one of that client's
// projects ("TS_CL", "TS_PR").
struct ClientProjectColumns {
    QString ClientKey;
    QString ProjectKey;
};

// The base of the editors of a record that belongs to a client and optionally one of its
// projects (a timesheet, a credit or debit, a vehicle trip). The record shows the client's
// and the project's names (CL_Name, PR_Name, never saved); the box of the client's name
// opens the project picker. Picking a project takes its client too; picking a client keeps
// the record's project only when it is a project of that client.
class TClientProjectEditForm : public TEditForm {
    Q_OBJECT

public:
    // The record's client key and project key, as loaded or as picked.
    QString FClientKey;
    QString FProjectKey;

    // "Client / Parent Project Details"
    EditButton *CL_Name = nullptr;  // display only; changed through the picker
    QLabel *PR_Name = nullptr;

protected:
    TClientProjectEditForm(QWidget *Owner, const EditorDeclaration &Declaration, const ClientProjectColumns &Columns);

    // The group of the two names, across the top of the editor; ClientHint is the hint of
    // the client's box.
    GroupDeclaration NamesGroup(const QString &ClientHint);

    // Shows the names of the loaded record's client and project: empty for a key whose
    // row is gone, while the key itself is kept.
    void AfterLoadRecord() override;
    bool AfterPick(const TProjectTree &Picker) override;

    // The picked project's record object, taken into the record.
    virtual void TakeProject(const QString &ProjectKey, const TProject &Project);
    virtual void TakeClient(const QString &ClientKey, const TClient &Client);

private:
    ClientProjectColumns FColumns;
};
