#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QStatusBar;
struct TLookupList;

// The modal dialog in which the user edits one lookup list: the whole file of the program
// folder in a memo, one entry per line, written back on Save (or on Cancel when the user
// answers Yes). A list file that does not exist yet gets its default entries first.
// Saving is refused, with the reason, when the file could not be read or the memo holds a
// character the file cannot (Windows-1252); an entry longer than the column that stores a
// chosen entry is saved only when the user agrees.
//     TMaintainListForm::Execute(ProjectStatusList());
class TMaintainListForm : public QDialog {
    Q_OBJECT

public:
    explicit TMaintainListForm(QWidget *Owner = nullptr);

    // Creates the dialog for the list file FileName (no folder) shown as ListCaption, shows
    // it modally and frees it.
    static void Execute(const QString &FileName, const QString &ListCaption);
    static void Execute(const TLookupList &List);

    // The list file: FileName in the program folder.
    void SetListFile(const QString &FileName);
    // "Maintain " followed by FListCaption.
    QString GetListCaption() const;

    // Closing by any way saves the list (Save) or asks first (Cancel, the close box) when
    // the memo was changed; a list that cannot be written keeps the dialog open.
    void done(int Result) override;

    QString FFileName;
    QString FListCaption;
    // Why the list could not be read when the dialog opened; empty when it was.
    QString FLoadError;

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *SaveButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QStatusBar *StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    // Whether the dialog may close; a refusal has been shown.
    bool CheckSave(bool Ask);
    bool SaveList();
    // The length of the column a chosen entry of this list is stored in; 0 when unknown.
    int EntryLength() const;
};
