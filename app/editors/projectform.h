#pragma once

#include "editors/basiceditform.h"

class DateBox;
class EditButton;
class MoneyEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TClient;
class TProject;

// The editor of one project: name, code, category, status, dates, hourly rate, total cost,
// description, and its place in the hierarchy. The client box's button opens the project
// picker: a client puts the project directly under that client (level 1), a project makes
// it that project's sub-project (the parent's client, the parent's level + 1). A project
// cannot be placed under itself or one of its own sub-projects, and its sub-projects move
// with it to another client or level. A client, a name, a start date and a status from the
// status list are required.
class TEditProject : public TEditForm {
    Q_OBJECT

public:
    explicit TEditProject(QWidget *Owner = nullptr);

    // The client key of the record, from the load or the picker.
    QString FClientKey;
    // The parent key from the load, or the project key the picker returned.
    QString FProjectKey;

    // "Client / Parent Project Details"
    EditButton *CL_Name = nullptr;  // CL_Name, display only; changed through the picker
    QLabel *DBText1 = nullptr;      // PR_PR_Name, the parent project's name
    // "Project Details"
    QLineEdit *PR_Name = nullptr;
    QLineEdit *PR_Code = nullptr;
    QLineEdit *PR_Category = nullptr;
    QComboBox *PR_Status = nullptr;
    QToolButton *AddStatusButton = nullptr;
    // "Date and Rate Details"
    DateBox *PR_StartDate = nullptr;
    DateBox *PR_EndDate = nullptr;
    MoneyEdit *PR_Rate = nullptr;
    MoneyEdit *PR_TotalCost = nullptr;
    // "Description"
    QPlainTextEdit *DBMemo1 = nullptr;  // PR_Notes

protected:
    void AfterLoadRecord() override;
    void BeforePostRecord() override;
    void AfterWriteRecord() override;
    void ClearRecord() override;
    QString PickerCallerTable() const override;
    bool AfterPick(const TProjectTree &Picker) override;

private:
    void PlaceUnderClient(const QString &ClientKey, const TClient &Client);
    // False, with a warning and nothing changed, when the parent would be the project
    // itself or one of its sub-projects.
    bool PlaceUnderProject(const QString &ProjectKey, const TProject &Parent);
    bool JvCustomValidator1Validate() const;

    // Where the loaded project stood, to tell whether a save moves its sub-projects.
    QString FLoadedClientKey;
    qint64 FLoadedLevelNo = 0;
};
