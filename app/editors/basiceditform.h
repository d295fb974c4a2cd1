#pragma once

#include "controls/escapelessdialog.h"
#include "engine/memorydata.h"
#include "widgets/errorindicator.h"
#include "widgets/fieldbindings.h"
#include "widgets/validators.h"

#include <QPointer>

#include <memory>

class DataSet;
class QLineEdit;
class QPushButton;
class QStatusBar;

enum TEditMode { emAdd, emEdit, emView };

// The base of the record editors: a modal window over a one-record copy of a table row
// (TempData), in one of three modes (add, edit, view), with change tracking, validators
// that mark the failing controls, the save question on closing, the save of the copy into
// the table through the data module's WorkTable, and the delete.
//
// A concrete editor builds its controls in its constructor (inside ClientArea), binds them
// to TempData's fields through Bindings, adds its validators and display-only fields, and
// fills in the hooks. The window's set-up (FormCreate) runs when the first operation is
// called, once the concrete editor exists. Each window serves one of the four operations:
//     TEditClient(owner).AddRecord();
class TEditForm : public EscapelessDialog {
    Q_OBJECT

public:
    explicit TEditForm(QWidget *Owner = nullptr);

    // Adds a record in the modal window. True when a row was written, or the window
    // closed through Save.
    bool AddRecord();
    // Edits the row of SourceQuery at Bookmark (its record number); the query stays on that
    // row. True when a row was written, or the window closed through Save.
    bool EditRecord(DataSet &SourceQuery, int Bookmark);
    // Shows that row read-only; false, since nothing can be saved.
    bool ViewRecord(DataSet &SourceQuery, int Bookmark);
    // Deletes the row with that key after the question "Delete this record?", without
    // showing the window. True when the row was deleted. A key that no row has is reported
    // and changes nothing.
    bool DeleteRecord(const QString &KeyValue);

    // The lookup-list dialog for FListFile; the click handler of an editor's list buttons.
    virtual void MaintainList(QObject *Sender);

    // Closing by any way (Save, Cancel, the close box) asks, saves or drops the record
    // first; the window stays open when the save does not happen.
    void done(int Result) override;

    TEditMode FEditMode = emAdd;
    bool FValidationFailed = false;
    QString FListFile;
    QString FListCaption;

    MemoryData TempData;
    FieldBindings Bindings;
    class Validators Validators;
    ErrorIndicator ErrorProvider;

    QWidget *ClientArea = nullptr;
    QPushButton *SaveButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QStatusBar *StatusBar1 = nullptr;

protected:
    // The hooks, in the order an operation runs them.
    virtual void OpenTempData();
    virtual void PrepareAdd();
    virtual void LoadRecord();
    // The editor's caption after the mode, with a leading blank (" Client").
    virtual QString GetFormCaption() const = 0;
    // Makes the editor's own kinds of control read-only in view mode.
    virtual void SetViewOnlyControls();
    // Completes a loaded copy: display names, number edits, selections.
    virtual void AfterLoadRecord();
    // Writes the number edits and derived values into TempData; runs on every save.
    virtual void BeforePostRecord();
    // Runs inside the save's transaction, once the record's row is written: what it writes
    // is stored together with the row, or not at all.
    virtual void AfterWriteRecord();
    // Set-up at creation; an override calls the base first.
    virtual void InitForm();
    // The defaults of a new record: text empty, numbers 0, other kinds null.
    virtual void ClearRecord();
    // Validates and stores the record; false when it was not stored (a failed validation,
    // a row that is gone). An engine error is thrown on, the record still marked as changed.
    virtual bool SaveRecord();
    virtual void CancelRecord();
    // Checks Sender with its first validator as it loses the focus.
    virtual void ValidateControl(QWidget *Sender);
    virtual QString GetKeyFieldName() const = 0;
    virtual QString GetTableName() const = 0;

    // A field of TempData that is no column of the table (a client's or project's name
    // shown beside its key): never loaded from the row, never saved, no change.
    void AddDisplayField(const QString &Name, FieldType Type, int Size = 0);
    // A number edit not bound to TempData; the user's typing in it counts as a change.
    void AddNumberEdit(QLineEdit *Edit);
    Validator &AddValidator(std::unique_ptr<Validator> Item);

    // Whether the record would be saved: since the record was started or loaded, a stored
    // field of TempData took another value, or the user typed in a number edit.
    bool RecordChanged() const;
    void SetSaveEnabled(bool Enabled);

    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    enum class CloseCheck { Close, StayOpen, Abandon };

    void FormCreate();
    bool FormCloseQuery();
    CloseCheck CheckSave(bool Ask);
    void SetModeCaption(TEditMode Mode);
    void SetModeButtons(TEditMode Mode);
    void MakeReadOnly();
    void HookEvents();
    void ReportChanges();
    void AppendTempRecord();
    void TempDataAfterInsert();
    void ValidatorsValidateFailed(const Validator &Item);
    bool IsDisplayField(const QString &Name) const;
    // Writes TempData's record into its row of the table in one transaction; false when
    // the row being edited is not there.
    bool WriteRecord();
    bool ShowRecord(DataSet &SourceQuery, int Bookmark, TEditMode Mode);
    void PlaceWindow();

    bool FCreated = false;
    int FBookmark = 0;
    DataSet *FSourceQuery = nullptr;
    QString FKeyValue;
    QList<FieldDef> FDisplayFields;
    QList<QPointer<QLineEdit>> FNumberEdits;
    bool FTempDataModified = false;
    bool FRecordSaved = false;
    int FCloseResult = 0;
};

// A class reference to an editor: makes an editor of one concrete class.
//     TEditFormClass FEditFormClass = &CreateEditForm<TEditClient>;
//     FEditFormClass(this)->AddRecord();
using TEditFormClass = std::unique_ptr<TEditForm> (*)(QWidget *Owner);
template <class T>
std::unique_ptr<TEditForm> CreateEditForm(QWidget *Owner)
{
    return std::make_unique<T>(Owner);
}
