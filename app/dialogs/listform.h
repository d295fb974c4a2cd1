#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QStatusBar;
struct TLookupList;

// The modal dialog in which the user edits one lookup list: the whole file of the program
// folder in a memo, one entry per line, written back on Save (or on Cancel when the user
// answers Yes). A list file that does not exist yet gets its default entries first.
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

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *SaveButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QStatusBar *StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void CheckSave(bool Ask);
    void SaveList();
};
