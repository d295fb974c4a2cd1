/*
 * Shows one record's notes read-only under bold client and project names, and prints them through
 * a report. ShowNotes writes the same three values into both the visible controls and the
 * one-record NotesData, then runs the dialog modally. The Print button loads the report layout
 * from the reports folder and previews it. The report gets its data from NotesData, which is
 * registered under the name NotesDataset.
 */
#include "viewnotes.h"

#include "controls/MRXLabel.h"
#include "globaloptions.h"
#include "gui/errorguard.h"
#include "seams/modalrunner.h"
#include "widgets/hints.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {
// The label's own font is copied and made bold, so only these two labels change.
TMRXLabel *boldLabel()
{
    auto *label = new TMRXLabel;
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}
}  // namespace

TViewNotesForm::TViewNotesForm(QWidget *owner)
    : QDialog(owner), CL_Name(boldLabel()), PR_Name(boldLabel()), NotesView(new QPlainTextEdit),
      OKButton(new QPushButton(QStringLiteral("&OK"))), PrintButton(new QPushButton(QStringLiteral("&Print"))),
      StatusBar1(new QStatusBar)
{
    setObjectName(QStringLiteral("ViewNotesForm"));
    setWindowTitle(QStringLiteral("View Notes"));
    NotesView->setReadOnly(true);
    // A fixed-pitch font keeps the columns of the notes text aligned.
    NotesView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    NotesView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    useInfoColours(NotesView);
    OKButton->setDefault(true);
    OKButton->setToolTip(QStringLiteral("Close the view notes window."));
    PrintButton->setToolTip(QStringLiteral("Print the notes."));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connectGuarded(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });

    auto *names = new QGridLayout;
    names->addWidget(new QLabel(QStringLiteral("Client:")), 0, 0);
    names->addWidget(CL_Name, 0, 1);
    names->addWidget(new QLabel(QStringLiteral("Project:")), 1, 0);
    names->addWidget(PR_Name, 1, 1);
    names->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(PrintButton);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(names);
    layout->addWidget(NotesView, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    // These names must match the names ShowNotes passes to setValue.
    NotesData.addField(QStringLiteral("CL_Name"), FieldType::String, 50);
    NotesData.addField(QStringLiteral("PR_Name"), FieldType::String, 50);
    NotesData.addField(QStringLiteral("Notes"), FieldType::Memo);
    // Opened here so that ShowNotes can append its record straight after construction.
    NotesData.open();
    Reporter.setTitle(QStringLiteral("View Notes Report"));
    Reporter.registerDataSet(QStringLiteral("NotesDataset"), &NotesData);
    FormCreate();
}

// Starts the labels and the text empty; ShowNotes fills them after construction.
void TViewNotesForm::FormCreate()
{
    setMinimumSize(480, 420);
    CL_Name->Clear();
    PR_Name->Clear();
    NotesView->clear();
}

void TViewNotesForm::PrintButtonClick()
{
    // The file name is appended with no separator, so FReportsFolder must already end in one.
    Reporter.loadFromFile(GlobalOptions->FReportsFolder + QStringLiteral("notesreportform.frf"));
    Reporter.showPreview(this);
}

void ShowNotes(const QString &ClientName, const QString &ProjectName, const QString &Notes)
{
    TViewNotesForm viewer;
    viewer.CL_Name->setText(ClientName);
    viewer.PR_Name->setText(ProjectName);
    viewer.NotesView->setPlainText(Notes);
    // The record is posted before the dialog runs, so the report finds it when Print is pressed.
    viewer.NotesData.append();
    viewer.NotesData.setValue(QStringLiteral("CL_Name"), ClientName);
    viewer.NotesData.setValue(QStringLiteral("PR_Name"), ProjectName);
    viewer.NotesData.setValue(QStringLiteral("Notes"), Notes);
    viewer.NotesData.post();
    // The dialog's result is not used; OK and the close box end the same way.
    ModalRunner::exec(viewer);
}
