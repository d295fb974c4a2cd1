/*
 * Edits, views, adds or deletes one record of a declared table through a dialog laid out from
 * field groups. Each operation first runs FormCreate once, which builds the in-memory TempData
 * from the table's fields plus the declared display fields, places the window and fills the list
 * boxes. Controls are bound to TempData. Value changes set the pending-change flag and recheck
 * error marks, and focus leaving a control validates it. Every close goes through done,
 * FormCloseQuery and CheckSave, which may ask the user, run all validators and write TempData into
 * the shared WorkTable inside a transaction.
 */
#include "basiceditform.h"

#include "DataModule.h"
#include "controls/windowplacement.h"
#include "lookuplists.h"
#include "controls/savecancelframe.h"
#include "controls/taborder.h"
#include "core/guid.h"
#include "dialogs/listform.h"
#include "dialogs/projecttreeform.h"
#include "controls/editorlayout.h"
#include "globaloptions.h"
#include "gui/errorguard.h"
#include "gui/help.h"
#include "seams/modalrunner.h"
#include "seams/prompter.h"
#include "widgets/editbutton.h"
#include "widgets/hints.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

#include <algorithm>

namespace {
// The data module's shared WorkTable, opened on one table for one save or delete; closed
// again, with no table name at rest, however the operation ends.
class WorkTableOn {
public:
    explicit WorkTableOn(const QString &tableName) : m_table(dmData->WorkTable)
    {
        // Closed first in case another operation left it open, then switched to this table. The
        // destructor undoes this even when the save or delete throws.
        m_table.close();
        m_table.setTableName(tableName);
        m_table.open();
    }
    ~WorkTableOn()
    {
        m_table.close();
        m_table.setTableName(QString());
    }
    WorkTableOn(const WorkTableOn &) = delete;
    WorkTableOn &operator=(const WorkTableOn &) = delete;
    Table &table() const { return m_table; }

private:
    Table &m_table;
};
const QString SaveQuestion = QStringLiteral("Changes have been made to the record. Do you wish to save them?");
const QString ErrorsExist = QStringLiteral("Save operation not allowed as errors exist.");
const QString RecordNotFound = QStringLiteral("The record could not be found: it may have been deleted.");
const QString DeleteQuestion = QStringLiteral("Delete this record?");

// The control a focus change concerns: a compound box (a date box) rather than the line
// edit inside it that takes its focus.
QWidget *controlOf(QWidget *widget)
{
    // Climbs for as long as the parent uses this widget as its focus proxy. A date box whose inner
    // line edit is its proxy therefore yields the date box, and nested proxies are climbed level
    // by level.
    while (widget->parentWidget() && widget->parentWidget()->focusProxy() == widget)
        widget = widget->parentWidget();
    return widget;
}
}  // namespace

TEditForm::TEditForm(QWidget *Owner, const EditorDeclaration &Declaration)
    : EscapelessDialog(Owner), Bindings(TempData), FDeclaration(Declaration)
{
    // The window's name is its placement section.
    setObjectName(FDeclaration.Section);
    // A placeholder; SetModeCaption replaces it for add, edit and view.
    setWindowTitle(QStringLiteral("EditForm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ClientArea = new QWidget;
    const SaveCancelFrame frame = buildSaveCancelFrame(this, ClientArea);
    SaveButton = frame.Save;
    CancelButton = frame.Cancel;
    StatusBar1 = frame.StatusBar;
    setHint(SaveButton, QStringLiteral("Save the record."));
    setHint(CancelButton, QStringLiteral("Cancel the changes made to the record."));
    // Enter presses Save, whichever control has the focus (Cancel included).
    SaveButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);

    // Made after Bindings' own connection: a control shows its field's new value before its
    // mark is checked again.
    connect(&TempData, &MemoryData::valueChanged, this, [this](const QString &field) {
        // Display fields never mark the record changed, and neither does any change made while
        // TempData is not editing.
        if (TempData.isEditing() && !IsDisplayField(field))
            FTempDataModified = true;
        RefreshMarksOf(field);
        // FFollowChanges turns on only after the record is prepared or loaded, so FieldChanged
        // does not see the initial values.
        if (FFollowChanges)
            FieldChanged(field);
    });
    // A new current record in TempData clears the pending-change flag.
    connect(&TempData, &MemoryData::recordChanged, this, [this] { FTempDataModified = false; });
}

TEditForm::~TEditForm() = default;

// --- Declared fields ---

void TEditForm::DeclareFields(const QList<GroupDeclaration> &Groups)
{
    // The tab order follows the order of the declared fields, then Save, then Cancel.
    FFields = EditorLayout::layOut(ClientArea, ErrorProvider, Groups);
    QList<QWidget *> tabStops;
    for (const auto &control : FFields) {
        HookField(*control);
        tabStops << control->tabStops();
    }
    chainTabOrder(tabStops << SaveButton << CancelButton);
}

void TEditForm::HookField(FieldControl &Control)
{
    QWidget *widget = Control.widget();
    Control.bind(Bindings);
    // Any user edit enables Save and rechecks the control's mark, if it has one.
    Control.watch(this, [this, widget] {
        SetSaveEnabled(true);
        RefreshMark(widget);
    });
    // A required check is added only when the declaration gives the required text and the control
    // exposes a property to test.
    if (const QString &required = Control.declaration().Options.Required;
        !required.isEmpty() && Control.requiredProperty())
        AddValidator(std::make_unique<RequiredFieldValidator>(widget, required, Control.requiredProperty()));
    if (QToolButton *button = Control.listButton())
        connectGuarded(button, &QToolButton::clicked, this, [this, &Control] { ListButtonClicked(Control); });
    // A pick box opens the client/project picker.
    if (auto *pickBox = qobject_cast<EditButton *>(widget))
        connectGuarded(pickBox, &EditButton::buttonClicked, this, [this] { PickClientOrProject(); });
}

void TEditForm::LoadChoices(QComboBox *Combo, const TLookupList &List)
{
    QStringList entries = LoadLookupList(List);
    // Sorted without regard to case and replacing any earlier entries. The refresh lets the combo
    // show its bound value again after the clear.
    entries.sort(Qt::CaseInsensitive);
    Combo->clear();
    Combo->addItems(entries);
    Bindings.refresh(Combo);
}

void TEditForm::ListButtonClicked(const FieldControl &Control)
{
    if (const TLookupList *list = Control.declaration().Options.List) {
        // A control with no list leaves FListFile and FListCaption as the last list set them.
        FListFile = QLatin1String(list->FileName);
        FListCaption = QLatin1String(list->Caption);
    }
    MaintainList(Control.listButton());
}

void TEditForm::PickClientOrProject()
{
    TProjectTree picker(this);
    picker.FCallerTable = PickerCallerTable();
    // Save is enabled only when AfterPick reports a change, and AfterPick returns false here.
    if (ModalRunner::exec(picker) == QDialog::Accepted && AfterPick(picker))
        SetSaveEnabled(true);
}

QString TEditForm::PickerCallerTable() const
{
    return GetTableName();
}

bool TEditForm::AfterPick(const TProjectTree &)
{
    return false;
}

const FieldControl *TEditForm::FieldControlOf(const QWidget *Control) const
{
    // A linear search; null when the widget is not a declared field control.
    for (const auto &control : FFields)
        if (control->widget() == Control)
            return control.get();
    return nullptr;
}

QString TEditForm::InputErrorOf(const QWidget *Control) const
{
    const FieldControl *control = FieldControlOf(Control);
    return control ? control->inputError() : QString();
}

void TEditForm::RefreshMark(QWidget *Control)
{
    // Only controls already marked are rechecked, so typing never adds a new mark. New marks come
    // from leaving a control or from saving.
    if (ErrorProvider.markOf(Control))
        ValidateControl(Control);
}

void TEditForm::RefreshMarksOf(const QString &Field)
{
    // Fields match without regard to case, and every control bound to the field is rechecked.
    for (const auto &control : FFields)
        if (control->field().compare(Field, Qt::CaseInsensitive) == 0)
            RefreshMark(control->widget());
}

// --- The four operations ---

bool TEditForm::AddRecord()
{
    FormCreate();
    OpenTempData();
    PrepareAdd();
    FFollowChanges = true;
    FocusFirstField();
    // True also when the record was saved during a rejecting close. For example, Cancel followed
    // by Yes saves the record, and the result is Rejected but FRecordSaved is set.
    return ModalRunner::exec(*this) == QDialog::Accepted || FRecordSaved;
}

bool TEditForm::EditRecord(DataSet &SourceQuery, int Bookmark)
{
    return ShowRecord(SourceQuery, Bookmark, emEdit);
}

bool TEditForm::ViewRecord(DataSet &SourceQuery, int Bookmark)
{
    return ShowRecord(SourceQuery, Bookmark, emView);
}

bool TEditForm::ShowRecord(DataSet &SourceQuery, int Bookmark, TEditMode Mode)
{
    FormCreate();
    FSourceQuery = &SourceQuery;
    FBookmark = Bookmark;
    // FSourceQuery is reset when this function returns or throws, so the pointer never outlives
    // the call.
    const auto forgetQuery = qScopeGuard([this] { FSourceQuery = nullptr; });
    LoadRecord();
    AfterLoadRecord();
    FFollowChanges = true;
    FEditMode = Mode;
    SetModeCaption(Mode);
    if (Mode == emView)
        MakeReadOnly();
    SetModeButtons(Mode);
    FocusFirstField();
    return ModalRunner::exec(*this) == QDialog::Accepted || FRecordSaved;
}

bool TEditForm::DeleteRecord(const QString &KeyValue)
{
    FormCreate();
    FKeyValue = KeyValue;
    const WorkTableOn workTable(GetTableName());
    Table &table = workTable.table();
    // A missing key is reported and nothing is deleted; the user is never asked.
    if (!table.findKey(FKeyValue)) {
        Prompter::error(RecordNotFound);
        return false;
    }
    if (!Prompter::confirm(DeleteQuestion))
        return false;
    dmData->MainDB.transaction([&table] { table.deleteRecord(); });
    return true;
}

void TEditForm::MaintainList(QObject *)
{
    TMaintainListForm::Execute(FListFile, FListCaption);
}

// --- Creation ---

void TEditForm::FormCreate()
{
    // Runs once per editor object, so the fields, layout hooks and list boxes are built only once.
    if (FCreated)
        return;
    FCreated = true;
    QList<FieldDef> fields = dmData->MainDB.tableDef(GetTableName()).fields;
    for (FieldDef field : std::as_const(FDeclaration.DisplayFields)) {
        // Display fields are numbered after the table's own fields. With 5 table fields, two
        // display fields get 6 and 7.
        field.number = int(fields.size()) + 1;
        fields.append(field);
    }
    TempData.setFields(fields);
    PlaceWindow();
    InitForm();
    // A list that cannot be written or read is reported; the editor opens all the same,
    // with no entries in that box.
    for (const auto &control : FFields)
        if (const TLookupList *list = control->declaration().Options.List)
            guarded([&] { LoadChoices(qobject_cast<QComboBox *>(control->widget()), *list); });
}

void TEditForm::PlaceWindow()
{
    // Where the window goes until it has a placement of its own: its own size, mid-screen.
    adjustSize();
    centreOnScreen(this);
    // A stored placement, if there is one, overrides the centred position.
    GlobalOptions->LoadFormPlacement(this);
}

void TEditForm::InitForm()
{
    // Save stays disabled until the first edit or pick.
    SetSaveEnabled(false);
    HookEvents();
    setHelpContext(this, FDeclaration.HelpContext);
}

void TEditForm::FocusFirstField()
{
    // Controls without tab stops are skipped; the first tab stop of the first control that has one
    // takes the focus.
    for (const auto &control : FFields)
        if (const QList<QWidget *> stops = control->tabStops(); !stops.isEmpty()) {
            stops.first()->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void TEditForm::HookEvents()
{
    // Every child that exists at this point is filtered except push buttons and group boxes, so
    // leaving Save or Cancel validates nothing.
    const QList<QWidget *> widgets = findChildren<QWidget *>();
    for (QWidget *widget : widgets)
        if (!qobject_cast<QPushButton *>(widget) && !qobject_cast<QGroupBox *>(widget))
            widget->installEventFilter(this);
}

bool TEditForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::FocusOut) {
        // Leaving a control, not the window: another window taking the focus is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(Event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            guarded([&] { ValidateControl(controlOf(static_cast<QWidget *>(Watched))); });
    }
    // The event is always passed on and never consumed.
    return EscapelessDialog::eventFilter(Watched, Event);
}

void TEditForm::SetSaveEnabled(bool Enabled)
{
    SaveButton->setEnabled(Enabled);
    // Cancel is always kept enabled, whatever the state of Save.
    CancelButton->setEnabled(true);
}

Validator &TEditForm::AddValidator(std::unique_ptr<Validator> Item)
{
    return Validators.add(std::move(Item));
}

bool TEditForm::IsDisplayField(const QString &Name) const
{
    const QList<FieldDef> &fields = FDeclaration.DisplayFields;
    // Display field names match without regard to case.
    return std::any_of(fields.cbegin(), fields.cend(), [&Name](const FieldDef &field) {
        return field.name.compare(Name, Qt::CaseInsensitive) == 0;
    });
}

// --- Add, edit and view ---

void TEditForm::OpenTempData()
{
    if (!TempData.isOpen())
        TempData.open();
}

void TEditForm::PrepareAdd()
{
    SetModeButtons(emAdd);
    SetModeCaption(emAdd);
    FEditMode = emAdd;
    AppendTempRecord();
}

void TEditForm::AppendTempRecord()
{
    TempData.append();
    TempDataAfterInsert();
}

void TEditForm::TempDataAfterInsert()
{
    ClearRecord();
    // Only a record in insert state gets the new key text.
    if (TempData.state() == MemoryData::State::Insert)
        TempData.setValue(GetKeyFieldName(), newGuidText());
}

void TEditForm::ClearRecord()
{
    for (int i = 0; i < TempData.fieldCount(); ++i) {
        // Field types other than these four keep whatever value they hold.
        switch (TempData.fieldDef(i).type) {
        case FieldType::String:
            TempData.setValue(i, QString());
            break;
        case FieldType::Integer:
            TempData.setValue(i, 0);
            break;
        case FieldType::Float:
            TempData.setValue(i, Variant::real(0));
            break;
        case FieldType::Currency:
            TempData.setValue(i, Currency());
            break;
        default:
            break;
        }
    }
}

void TEditForm::LoadRecord()
{
    DataSet &source = *FSourceQuery;
    // The bookmark is used as a record number in the source.
    source.setRecNo(FBookmark);
    TempData.open();
    // The defaults and a fresh key come first, then the row's values replace them.
    AppendTempRecord();
    for (int i = 0; i < source.fieldCount(); ++i) {
        const QString name = source.fieldDef(i).name;
        const int field = TempData.indexOf(name);
        // Source columns with no field in TempData are skipped, as are display fields, which
        // therefore keep their cleared values.
        if (field >= 0 && !IsDisplayField(name))
            TempData.setValue(field, source.value(i));
    }
    // Posted as the loaded state, then put back into edit so that later changes count as pending.
    TempData.post();
    TempData.edit();
}

void TEditForm::AfterLoadRecord() {}

void TEditForm::SetModeCaption(TEditMode Mode)
{
    // The mode indexes this array directly, so the enum's order must be Add, Edit, View.
    static const char *const words[] = {"Add", "Edit", "View"};
    setWindowTitle(QLatin1String(words[Mode]) + GetFormCaption());
}

void TEditForm::SetModeButtons(TEditMode Mode)
{
    // View hides Save and turns Cancel into OK, so the only way out is a plain close.
    SaveButton->setVisible(Mode != emView);
    CancelButton->setText(Mode == emView ? QStringLiteral("&OK") : QStringLiteral("&Cancel"));
}

void TEditForm::MakeReadOnly()
{
    for (const auto &control : FFields) {
        control->setViewOnly();
        if (QToolButton *button = control->listButton())
            button->setEnabled(false);
    }
    SetViewOnlyControls();
}

void TEditForm::SetViewOnlyControls() {}

QString TEditForm::GetFormCaption() const
{
    return FDeclaration.FormCaption;
}

QString TEditForm::GetKeyFieldName() const
{
    return FDeclaration.KeyFieldName;
}

QString TEditForm::GetTableName() const
{
    return FDeclaration.TableName;
}

// --- Change tracking and validation ---

bool TEditForm::RecordChanged() const
{
    // Input that a control's field cannot take also counts as a change, so closing still asks or
    // refuses instead of silently dropping it.
    return FTempDataModified || std::any_of(FFields.cbegin(), FFields.cend(), [](const auto &control) {
               return !control->inputError().isEmpty();
           });
}

void TEditForm::ValidateControl(QWidget *Sender)
{
    // An input error outranks every validator.
    if (const QString inputError = InputErrorOf(Sender); !inputError.isEmpty()) {
        ErrorProvider.setError(Sender, inputError);
        return;
    }
    // Only the first validator registered for the control is consulted here.
    const Validator *item = Validators.firstFor(Sender);
    // Input put right takes its mark along, also where no validator checks the control.
    if (!item) {
        ErrorProvider.clearError(Sender);
        return;
    }
    // A failing validator with no message clears the mark rather than setting an empty one.
    if (item->validate() || item->errorMessage().isEmpty())
        ErrorProvider.clearError(Sender);
    else
        ErrorProvider.setError(Sender, item->errorMessage());
}

void TEditForm::ValidatorsValidateFailed(const Validator &)
{
    FValidationFailed = true;
}

// --- Closing and saving ---

void TEditForm::done(int Result)
{
    // Kept so that FormCloseQuery can tell Save from Cancel or the close box.
    FCloseResult = Result;
    bool close = false;
    // An error (a write the table refused) ends the close attempt: the window stays open.
    if (guarded([&] { close = FormCloseQuery(); }) && close)
        EscapelessDialog::done(Result);
}

bool TEditForm::FormCloseQuery()
{
    // Accepted (Save) saves without asking; every other result asks first.
    const CloseCheck check = CheckSave(FCloseResult != QDialog::Accepted);
    if (check == CloseCheck::Abandon)
        return false;
    // A placement that cannot be written is reported, but keeps no window open.
    guarded([this] { GlobalOptions->SaveFormPlacement(this); });
    // StayOpen keeps the window open, as a refused save does.
    return check == CloseCheck::Close;
}

TEditForm::CloseCheck TEditForm::CheckSave(bool Ask)
{
    // View mode and an unchanged record close at once, with no question and no write.
    if (FEditMode == emView || !RecordChanged())
        return CloseCheck::Close;
    if (Ask) {
        switch (Prompter::ask(Prompter::Kind::Confirmation, SaveQuestion, Prompter::Buttons::YesNo)) {
        case Prompter::Answer::Yes:
            break;
        case Prompter::Answer::No:
            CancelRecord();
            return CloseCheck::Close;
        // Any other answer, such as dismissing the question, abandons the close and keeps the
        // edits.
        default:
            return CloseCheck::Abandon;
        }
    }
    return SaveRecord() ? CloseCheck::Close : CloseCheck::StayOpen;
}

bool TEditForm::SaveRecord()
{
    // Nothing is written and FRecordSaved is left as it was.
    if (!RecordChanged())
        return true;
    FValidationFailed = false;
    // All marks are cleared, then set again from scratch below.
    ErrorProvider.clearErrors();
    // Every validator runs even after one fails, so all errors are marked at once.
    for (const auto &item : Validators.items()) {
        if (item->validate())
            continue;
        if (item->control() && !item->errorMessage().isEmpty())
            ErrorProvider.setError(item->control(), item->errorMessage());
        ValidatorsValidateFailed(*item);
    }
    // What a box holds that its field cannot take: named, and nothing is saved.
    for (const auto &control : FFields)
        if (const QString inputError = control->inputError(); !inputError.isEmpty()) {
            ErrorProvider.setError(control->widget(), inputError);
            FValidationFailed = true;
        }
    if (FValidationFailed) {
        Prompter::error(ErrorsExist);
        return false;
    }
    // Runs only after validation has passed, just before the write.
    BeforePostRecord();
    if (!WriteRecord()) {
        Prompter::error(RecordNotFound);
        return false;
    }
    // Only a committed write makes the record unchanged.
    TempData.post();
    // TempData is closed after a save, so another add must reopen it; OpenTempData does that.
    TempData.close();
    FRecordSaved = true;
    return true;
}

void TEditForm::BeforePostRecord() {}

void TEditForm::FieldChanged(const QString &) {}

bool TEditForm::WriteRecord()
{
    const WorkTableOn workTable(GetTableName());
    Table &table = workTable.table();
    // Insert state means a new row. Otherwise the row is located by its key, and a missing row
    // returns false, which the caller reports as not found.
    const bool adding = TempData.state() == MemoryData::State::Insert;
    if (!adding && !table.findKey(TempData.fieldValue(GetKeyFieldName())))
        return false;
    dmData->MainDB.transaction([&] {
        if (adding)
            table.append();
        else
            table.edit();
        // Every field of the same name, whatever its case; display fields are no columns.
        for (int i = 0; i < TempData.fieldCount(); ++i) {
            const QString name = TempData.fieldDef(i).name;
            // TempData fields with no matching table column are left out.
            if (!IsDisplayField(name) && table.hasField(name))
                table.setValue(name, TempData.value(i));
        }
        table.post();
        // Runs inside the same transaction as the write.
        AfterWriteRecord();
    });
    return true;
}

void TEditForm::AfterWriteRecord() {}

void TEditForm::CancelRecord()
{
    // Drops the pending changes in TempData; nothing is written.
    TempData.cancel();
}
