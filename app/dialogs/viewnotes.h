#pragma once

#include "engine/memorydata.h"
#include "reports/report.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class TMRXLabel;

// The notes of one record, read-only, under the names of its client and project, with a
// print of them through the notes report.
class TViewNotesForm : public QDialog {
    Q_OBJECT

public:
    explicit TViewNotesForm(QWidget *owner = nullptr);

    TMRXLabel *CL_Name;
    TMRXLabel *PR_Name;
    QPlainTextEdit *NotesView;
    QPushButton *OKButton;
    QPushButton *PrintButton;
    QStatusBar *StatusBar1;
    // The one record the report prints: CL_Name, PR_Name, Notes.
    MemoryData NotesData;
    Report Reporter;

    void PrintButtonClick();

private:
    void FormCreate();
};

// Shows the viewer modally with these names and notes.
void ShowNotes(const QString &ClientName, const QString &ProjectName, const QString &Notes);
