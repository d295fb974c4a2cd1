#pragma once

#include "reports/report.h"
#include "widgets/errorindicator.h"

#include <QDialog>

class DateBox;
class EditButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;

// The custom timesheet report: the user picks a client or one of its projects, a range of
// start dates and whether the timesheets are billable, and previews (and from there prints)
// the report of those timesheets by project. The dialog stays open after each report.
class TCustomTimesheetForm : public QDialog {
    Q_OBJECT

public:
    explicit TCustomTimesheetForm(QWidget *owner = nullptr);

    // The picked client (also when a project was picked: its client), and the picked
    // project, empty when a client was picked.
    QString FClientKey;
    QString FProjectKey;

    EditButton *CL_Name;
    QLabel *PR_Name;
    DateBox *TS_StartDate;
    DateBox *TS_EndDate;
    QCheckBox *TS_Billable;
    QPushButton *PrintButton;
    QPushButton *CancelButton;
    QStatusBar *StatusBar1;
    ErrorIndicator JvErrorIndicator1;
    Report Reporter;

    // Picks the client or project through the project picker.
    void CL_NameClickBtn();
    // Checks the input, marking each control that fails, and when all pass opens the
    // report's queries and previews the report.
    void PrintButtonClick();
    // The beginning date's check: the message of the first rule it breaks, else empty.
    QString JvCustomValidator1Validate() const;
    // The report's variables StartDate and EndDate, as short dates.
    bool ReporterGetValue(const QString &ParName, QString *ParValue) const;

private:
    void BuildControls();
    void FormCreate();
    // Runs every check and marks the controls that fail; true when none failed.
    bool ValidateAll();
};
