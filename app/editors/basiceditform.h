#pragma once

#include "controls/escapelessdialog.h"
#include "controls/editorfields.h"
#include "engine/memorydata.h"
#include "widgets/errorindicator.h"
#include "widgets/fieldbindings.h"
#include "widgets/validators.h"

#include <memory>
#include <vector>

class DataSet;
class QComboBox;
class QPushButton;
class QStatusBar;
class TProjectTree;
struct TLookupList;

enum TEditMode { emAdd, emEdit, emView };

// What a record editor is: declared once, by each editor.
struct EditorDeclaration {
    // The window's name, and so its placement section ("EditClient").
    QString Section;
    // The table the editor saves into ("Client") and its key column ("CL_PK").
    QString TableName;
    QString KeyFieldName;
    // Follows the mode word in the window's caption, with a leading blank (" Client").
    QString FormCaption;
    int HelpContext = 0;
    // Fields of the record that are no columns of the table (a client's name shown beside
    // its key): never loaded from the row, never saved, no change.
    QList<FieldDef> DisplayFields = {};
};

// The base of the record editors: a modal window over a one-record copy of a table row
// (TempData), in one of three modes (add, edit, view), with change tracking, validators
// that mark the failing controls, the save question on closing, the save of the copy into
// the table through the data module's WorkTable, and the delete.
//
// A concrete editor passes its declaration to the base and declares its fields in its
// constructor, group by group; the base makes each control as its kind says, binds it to
// its field of TempData, checks it, and puts the controls in the tab order they are
// declared in, Save and Cancel last. The editor adds what is its own: further validators,
// and the hooks.
//     TEditClient::TEditClient(QWidget *Owner) : TEditForm(Owner, ClientEditor)
//     {
//         DeclareFields({
//             {"Client Details", {0, 0}, {
//                 {"Name:", "CL_Name", FieldKind::Text, 220, "Name of client.", &CL_Name,
//                  {.Required = "Client must be specified."}},
//                 {"Rate:", "CL_DefaultRate", FieldKind::Money, 90, "Default hourly rate.", &CL_Rate},
//             }},
//             {"Notes", {0, 1}, {{"", "CL_Notes", FieldKind::Memo, 0, "", &DBMemo1}}},
//         });
//     }
// The window's set-up (FormCreate) runs when the first operation is called, once the
// concrete editor exists. Each window serves one of the four operations:
//     TEditClient(owner).AddRecord();
class TEditForm : public EscapelessDialog {
    Q_OBJECT

public:
    TEditForm(QWidget *Owner, const EditorDeclaration &Declaration);
    ~TEditForm() override;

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

    // The lookup-list dialog for FListFile; what a list button beside a box runs, with
    // FListFile and FListCaption set to the box's declared list when it has one.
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
    // Makes, binds and lays out the editor's fields, group by group, in the tab order they
    // are declared in. Called once, from the editor's constructor.
    void DeclareFields(const QList<GroupDeclaration> &Groups);
    Validator &AddValidator(std::unique_ptr<Validator> Item);
    // Replaces the entries of a declared combo box by those of List (sorted; a missing file
    // gets its defaults first) and shows its field again.
    void LoadChoices(QComboBox *Combo, const TLookupList &List);

    // The hooks, in the order an operation runs them.
    virtual void OpenTempData();
    virtual void PrepareAdd();
    virtual void LoadRecord();
    // The editor's caption after the mode, with a leading blank (" Client").
    virtual QString GetFormCaption() const;
    // Makes the editor's own controls, beyond its declared fields, read-only in view mode.
    virtual void SetViewOnlyControls();
    // Completes a loaded copy: display names, selections.
    virtual void AfterLoadRecord();
    // Writes derived values into TempData; runs on every save.
    virtual void BeforePostRecord();
    // A field of the record took another value, through a control or the editor's own code,
    // after the record was started or loaded: what fills the record then is no change.
    virtual void FieldChanged(const QString &Field);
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
    // Checks Sender as it loses the focus: what it holds that its field cannot take, or
    // else its first validator.
    virtual void ValidateControl(QWidget *Sender);
    virtual QString GetKeyFieldName() const;
    virtual QString GetTableName() const;
    // The table the project picker behind a pick box is told it serves ("Timesheet" takes
    // projects only).
    virtual QString PickerCallerTable() const;
    // Takes what the user chose in the project picker into the record; false when it is
    // refused and nothing changed.
    virtual bool AfterPick(const TProjectTree &Picker);

    // Whether the record would be saved: since the record was started or loaded, a stored
    // field of TempData took another value, or a box holds typing its field cannot take.
    bool RecordChanged() const;
    void SetSaveEnabled(bool Enabled);

    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    enum class CloseCheck { Close, StayOpen, Abandon };

    // Binds a declared field's control, follows its changes, checks it as declared and
    // answers its buttons.
    void HookField(FieldControl &Control);
    void FormCreate();
    bool FormCloseQuery();
    CloseCheck CheckSave(bool Ask);
    void SetModeCaption(TEditMode Mode);
    void SetModeButtons(TEditMode Mode);
    void MakeReadOnly();
    void HookEvents();
    void FocusFirstField();
    void AppendTempRecord();
    void TempDataAfterInsert();
    void ValidatorsValidateFailed(const Validator &Item);
    bool IsDisplayField(const QString &Name) const;
    const FieldControl *FieldControlOf(const QWidget *Control) const;
    QString InputErrorOf(const QWidget *Control) const;
    // Checks a marked control again when what it holds has changed by any way.
    void RefreshMark(QWidget *Control);
    void RefreshMarksOf(const QString &Field);
    void ListButtonClicked(const FieldControl &Control);
    void PickClientOrProject();
    // Writes TempData's record into its row of the table in one transaction; false when
    // the row being edited is not there.
    bool WriteRecord();
    bool ShowRecord(DataSet &SourceQuery, int Bookmark, TEditMode Mode);
    void PlaceWindow();

    EditorDeclaration FDeclaration;
    std::vector<std::unique_ptr<FieldControl>> FFields;
    bool FCreated = false;
    bool FFollowChanges = false;
    int FBookmark = 0;
    DataSet *FSourceQuery = nullptr;
    QString FKeyValue;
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
