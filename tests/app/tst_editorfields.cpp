/*
 * Tests each kind of editor field by driving two declared editors, one for timesheets and one for
 * vehicle trips, against the seeded tables of an AppFixture. Each test first queues a script under
 * a dialog name with fixture->dialogs. When the editor opens, that script types into the controls,
 * clicks buttons, checks what they show and then returns Rejected. After AddRecord, EditRecord or
 * ViewRecord returns, the test checks the stored rows and the prompter's texts. A third editor
 * declares a field whose kind does not match its member's control class, to show that
 * DeclareFields refuses it.
 */
#include "DataModule.h"
#include "appfixture.h"
#include "businessobject.h"
#include "lookuplists.h"
#include "controls/projecttreeview.h"
#include "core/error.h"
#include "dialogs/listform.h"
#include "dialogs/projecttreeform.h"
#include "editors/basiceditform.h"
#include "globaloptions.h"
#include "text/datetimetext.h"
#include "typing.h"
#include "widgets/datetimeboxes.h"
#include "widgets/editbutton.h"
#include "widgets/moneyedit.h"
#include "widgets/numberedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

// The kinds of control the editors of timesheets and vehicle trips are declared with, each
// through a small editor over its table: how each kind stores, loads, checks and shows.

namespace {

// Prompt text expected once whenever Save is clicked while any control carries an error mark.
const QString ErrorsExist = QStringLiteral("Save operation not allowed as errors exist.");

// Every row of a table, as its list page's query holds them.
Query rowsOf(const QString &table)
{
    // Opened on the "dbMain" connection before returning, so callers can pass it with row 0
    // straight to EditRecord or ViewRecord.
    Query query(QStringLiteral("dbMain"));
    query.setSql(QStringLiteral("SELECT * FROM %1").arg(table));
    query.open();
    return query;
}

// Converts hours and minutes into a day-fraction TDateTime. The product stays in qint64 before the
// division, so large durations cannot overflow int. For example, hours(36) gives 129,600,000 ms,
// which is a day and a half.
TDateTime hours(qint64 h, qint64 m = 0)
{
    return double((h * 60 + m) * 60000) / DateTimeValue::MSecsPerDay;
}

// FormCaption keeps its leading space; sheetLoadsEachKind expects the title "Edit Timesheet" when
// a row is edited.
const EditorDeclaration SheetDeclaration{
    .Section = QStringLiteral("EditTimesheet"),
    .TableName = QStringLiteral("Timesheet"),
    .KeyFieldName = QStringLiteral("TS_PK"),
    .FormCaption = QStringLiteral(" Timesheet"),
    .HelpContext = 8,
    .DisplayFields = {{QStringLiteral("CL_Name"), FieldType::String, 50},
                      {QStringLiteral("PR_Name"), FieldType::String, 50},
                      {QStringLiteral("TS_EndDateTime"), FieldType::DateTime, 0},
                      {QStringLiteral("Kind"), FieldType::String, 10}},
};

// A timesheet editor: a pick box, labels, a date with a time beside it, durations, money,
// a check box and a fixed choice; the client, the duration, the choice and the notes are
// required.
class SheetEditor : public TEditForm {
public:
    // Each row gives a label, a column, a kind, a width, an empty string, the address of the
    // member to fill and options. DeclareFields must set every member pointer below, because the
    // tests use them right after construction.
    SheetEditor() : TEditForm(nullptr, SheetDeclaration)
    {
        using enum FieldKind;
        DeclareFields({
            {"Client / Parent Project Details", {0, 0, 1, 2}, {
                {"Client:", "CL_Name", Pick, 300, "", &Client, {.Required = "Client must be specified."}},
                {"Project:", "PR_Name", Label, 0, "", &Project},
            }},
            {"Time Details", {1, 0}, {
                {"Start Date:", "TS_StartDate", Date, 120, "", &StartDate},
                {"", "TS_StartTime", Time, 100, "", &StartTime, {.SameRow = true}},
                {"Duration:", "TS_TotalDuration", Duration, 80, "", &TotalDuration,
                 {.Required = "Duration must be specified."}},
                {"Pause:", "TS_TotalPause", Duration, 80, "", &TotalPause},
                {"End Date:", "TS_EndDateTime", Label, 0, "", &End},
            }},
            {"Timesheet Details", {1, 1}, {
                {"Rate:", "TS_Rate", Money, 90, "", &Rate},
                {"Billable:", "TS_Billable", Check, 0, "", &Billable, {.Caption = "(Yes/No)"}},
                {"Amount:", "TS_TotalAmount", Label, 0, "", &Amount},
                {"Kind:", "Kind", Choice, 90, "", &Kind,
                 {.Required = "Kind must be chosen.", .Items = {"DEBIT", "CREDIT"}}},
            }},
            {"Notes", {2, 0, 1, 2}, {
                {"", "TS_Notes", Memo, 0, "", &Notes, {.Required = "Notes must be given."}},
            }},
        });
    }

    EditButton *Client = nullptr;
    QLabel *Project = nullptr;
    DateBox *StartDate = nullptr;
    TimeEdit *StartTime = nullptr;
    DurationEdit *TotalDuration = nullptr;
    DurationEdit *TotalPause = nullptr;
    QLabel *End = nullptr;
    MoneyEdit *Rate = nullptr;
    QCheckBox *Billable = nullptr;
    QLabel *Amount = nullptr;
    QComboBox *Kind = nullptr;
    QPlainTextEdit *Notes = nullptr;

protected:
    // End shows TS_EndDateTime, which is the stored end date plus the stored end time as day
    // values. For example, 2 March plus 20:45 is the date-time that sheetLoadsEachKind expects in
    // End.
    void AfterLoadRecord() override
    {
        TempData.setValue(QStringLiteral("TS_EndDateTime"),
                          Variant::dateTime(TempData.fieldValue(QStringLiteral("TS_EndDate")).toDateTime()
                                            + TempData.fieldValue(QStringLiteral("TS_EndTime")).toDateTime()));
    }
    // Runs after the project tree picker closes. It copies the chosen key into TS_PR and the
    // project's names into the fields that Client and Project show, so picking "Site" displays
    // "Acme" and "Site".
    bool AfterPick(const TProjectTree &Picker) override
    {
        const auto project = std::dynamic_pointer_cast<TProject>(Picker.FSelected);
        TempData.setValue(QStringLiteral("TS_PR"), Picker.FProjectKey);
        TempData.setValue(QStringLiteral("PR_Name"), project->PR_Name->Value);
        TempData.setValue(QStringLiteral("CL_Name"), project->CL_Name->Value);
        return true;
    }
};

// Has no DisplayFields and is shared by TripEditor and MisdeclaredEditor.
const EditorDeclaration TripDeclaration{
    .Section = QStringLiteral("EditVehicle"),
    .TableName = QStringLiteral("Vehicle"),
    .KeyFieldName = QStringLiteral("VE_PK"),
    .FormCaption = QStringLiteral(" Vehicle"),
    .HelpContext = 10,
};

// A vehicle trip editor: whole numbers, an editable combo box with its lookup list, memos.
class TripEditor : public TEditForm {
public:
    // The trip type combo takes its entries from TripTypeList(), and its ListButton member is
    // filled with the button that opens MaintainListForm for that list.
    TripEditor() : TEditForm(nullptr, TripDeclaration)
    {
        using enum FieldKind;
        DeclareFields({
            {"Vehicle Trip Details", {0, 0}, {
                {"Plate Number:", "VE_PlateNumber", Text, 120, "", &Plate},
                {"Odometer Start:", "VE_OdometreStart", WholeNumber, 90, "", &OdometerStart},
                {"Odometer End:", "VE_OdometreEnd", WholeNumber, 90, "", &OdometerEnd},
                {"Trip Type:", "VE_TripType", EditableCombo, 150, "", &TripType,
                 {.List = &TripTypeList(), .ListHint = "Maintain the trip type category.",
                  .ListButton = &TripTypeButton}},
                {"Description:", "VE_TripDescription", Memo, 220, "", &Description},
            }},
            {"Notes", {0, 1}, {{"", "VE_Notes", Memo, 0, "", &Notes}}},
        });
    }

    QLineEdit *Plate = nullptr;
    NumberEdit *OdometerStart = nullptr;
    NumberEdit *OdometerEnd = nullptr;
    QComboBox *TripType = nullptr;
    QToolButton *TripTypeButton = nullptr;
    QPlainTextEdit *Description = nullptr;
    QPlainTextEdit *Notes = nullptr;
};

// Declares a text field into a date box.
class MisdeclaredEditor : public TEditForm {
public:
    // Declaring a Text field into a DateBox member makes DeclareFields throw Error, which
    // controlOfAnotherClassIsRefused expects.
    MisdeclaredEditor() : TEditForm(nullptr, TripDeclaration)
    {
        DeclareFields({{"Trip", {0, 0}, {{"Plate:", "VE_PlateNumber", FieldKind::Text, 90, "", &Plate}}}});
    }
    DateBox *Plate = nullptr;
};

}  // namespace

class EditorFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sheetStoresEachKind();
    void sheetLoadsEachKind();
    void requiredCheckOfEachKind();
    void tripStoresWhatWasTyped();
    void tripInputItsFieldCannotTake_data();
    void tripInputItsFieldCannotTake();
    void viewMakesEveryKindReadOnly();
    void controlOfAnotherClassIsRefused();

private:
    // The script's name must match the editor's Section, because the dialog is cast with
    // static_cast to Editor without a check. Returning Rejected only ends the modal run; what
    // AddRecord and the other calls return depends on what the script clicked.
    template <class Editor>
    void script(const QString &name, const std::function<void(Editor &)> &inside);
    void insertSheet();

    std::unique_ptr<AppFixture> fixture;
};

// The en_AU locale makes typed dates read day first, so "2/3/2026" is 2 March. Currency strings
// then match QLocale() in the checks.
void EditorFieldsTest::init()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_AU")));
    // Each test gets a fresh fixture seeded with client {C1} "Acme" and its project {P1} "Site",
    // which serves as its own PR_PR at level 1.
    fixture = std::make_unique<AppFixture>();
    fixture->insert("client", {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    fixture->insert("project", {{"PR_PK", "{P1}"}, {"PR_Name", "Site"}, {"PR_CL", "{C1}"}, {"PR_PR", "{P1}"},
                                {"PR_LevelNo", 1}});
}

void EditorFieldsTest::cleanup()
{
    // Checked before the fixture is reset, so a test fails if fixture->leftOvers() is not empty.
    QCOMPARE(fixture->leftOvers(), QStringList());
    fixture.reset();
}

template <class Editor>
void EditorFieldsTest::script(const QString &name, const std::function<void(Editor &)> &inside)
{
    fixture->dialogs.queue(name, [inside](QDialog &dialog) {
        inside(static_cast<Editor &>(dialog));
        return int(QDialog::Rejected);
    });
}

// The row has no rate, pause, kind or project, so a loaded editor shows Rate as 0.00, an empty
// pause and no kind chosen. Its 12345000 scaled amount is shown as 1234.50.
void EditorFieldsTest::insertSheet()
{
    fixture->insert("timesheet", {{"TS_PK", "{T1}"},
                                  {"TS_StartDate", Variant::dateTime(DateTimeValue::encodeDate(2026, 3, 1))},
                                  {"TS_EndDate", Variant::dateTime(DateTimeValue::encodeDate(2026, 3, 2))},
                                  {"TS_EndTime", Variant::dateTime(DateTimeValue::encodeTime(20, 45))},
                                  {"TS_TotalDuration", Variant::dateTime(hours(36))},
                                  {"TS_TotalAmount", Currency::fromScaled(12345000)},
                                  {"TS_Billable", false},
                                  {"TS_Notes", "Long day"}});
}

void EditorFieldsTest::sheetStoresEachKind()
{
    // Runs when the Client button opens the project tree. QCOMPARE returns from void functions
    // only, so this int-returning handler aborts with qFatal instead.
    fixture->dialogs.queue(QStringLiteral("TProjectTree"), [](QDialog &dialog) {
        auto &picker = static_cast<TProjectTree &>(dialog);
        if (picker.FCallerTable != QLatin1String("Timesheet"))
            qFatal("the picker serves the editor's table");
        // Selecting "Site" and clicking Button1 closes the picker and leads to AfterPick.
        picker.ProjectTree->setCurrentItem(picker.ProjectTree->findItems("Site", Qt::MatchRecursive).first());
        picker.Button1->click();
        return int(QDialog::Rejected);
    });
    script<SheetEditor>("EditTimesheet", [](SheetEditor &e) {
        e.Client->button()->click();
        QCOMPARE(e.Client->text(), QStringLiteral("Acme"));
        QCOMPARE(e.Project->text(), QStringLiteral("Site"));
        typeInto(e.StartDate->lineEdit(), QStringLiteral("2/3/2026"));
        typeInto(e.StartTime->lineEdit(), QStringLiteral("9:15"));
        // A duration beyond 24 hours is stored whole, as hours(25, 30).
        typeInto(e.TotalDuration->lineEdit(), QStringLiteral("25:30"));
        // "0:00" is stored as zero, not as an empty value.
        typeInto(e.TotalPause->lineEdit(), QStringLiteral("0:00"));
        // The comma is taken as the decimal point: "80,5" is stored as scaled 805000, which is
        // 80.5.
        typeInto(e.Rate, QStringLiteral("80,5"));
        e.Billable->click();
        e.Kind->setFocus();
        // Typing "D" in the focused combo selects DEBIT, which satisfies Kind's required check.
        QTest::keyClicks(e.Kind, QStringLiteral("D"));
        QTest::keyClicks(e.Notes, QStringLiteral("Fixed"));
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    SheetEditor editor;
    // AddRecord is true only because the script saved; the dialog closing at the Save click shows
    // the save succeeded.
    QVERIFY(editor.AddRecord());

    const ResultSet rows = dmData->MainDB.select(QStringLiteral("SELECT * FROM timesheet"));
    QCOMPARE(rows.rows.size(), 1);
    // Looks up a column by name in the single stored row.
    const auto value = [&](const char *name) { return rows.rows.first().at(rows.indexOf(QLatin1String(name))); };
    QCOMPARE(value("TS_PR").toText(), QStringLiteral("{P1}"));
    QCOMPARE(value("TS_StartDate").toDateTime(), DateTimeValue::encodeDate(2026, 3, 2));
    QCOMPARE(value("TS_StartTime").toDateTime(), DateTimeValue::encodeTime(9, 15));
    QCOMPARE(value("TS_TotalDuration").toDateTime(), hours(25, 30));
    QCOMPARE(value("TS_TotalPause"), Variant::dateTime(0));  // no pause, not an unknown one
    QCOMPARE(value("TS_Rate").toCurrency(), Currency::fromScaled(805000));
    QCOMPARE(value("TS_Billable"), Variant(true));
    QCOMPARE(value("TS_Notes").toText(), QStringLiteral("Fixed"));
}

void EditorFieldsTest::sheetLoadsEachKind()
{
    insertSheet();
    script<SheetEditor>("EditTimesheet", [](SheetEditor &e) {
        QCOMPARE(e.windowTitle(), QStringLiteral("Edit Timesheet"));
        QCOMPARE(e.focusWidget(), e.Client->lineEdit());
        // 36 hours is shown as 36:00 rather than wrapping to 12:00.
        QCOMPARE(e.TotalDuration->text(), QStringLiteral("36:00"));  // a day and a half keeps its day
        // A missing pause is shown blank, while a stored zero is a real value.
        QCOMPARE(e.TotalPause->text(), QString());
        QVERIFY(!e.Billable->isChecked());
        QCOMPARE(e.Rate->text(), QStringLiteral("0.00"));
        QCOMPARE(e.Amount->text(), QLocale().toCurrencyString(1234.5, QString(), 2));
        QCOMPARE(e.End->text(), DateTimeText::formatDateTime(DateTimeValue::encodeDate(2026, 3, 2)
                                                             + DateTimeValue::encodeTime(20, 45)));
        QCOMPARE(e.Kind->currentIndex(), -1);
        // Save stays disabled until something is changed; loading a row does not count as a
        // change.
        QVERIFY(!e.SaveButton->isEnabled());
        e.CancelButton->click();  // loading is no change
        QVERIFY(!e.isVisible());
    });
    Query list = rowsOf(QStringLiteral("timesheet"));
    SheetEditor editor;
    // Cancelling makes EditRecord return false.
    QVERIFY(!editor.EditRecord(list, 0));
}

void EditorFieldsTest::requiredCheckOfEachKind()
{
    script<SheetEditor>("EditTimesheet", [](SheetEditor &e) {
        // An unreadable date gets its own message in place of a required-field message.
        typeInto(e.StartDate->lineEdit(), QStringLiteral("abc"));
        e.SaveButton->click();
        const QList<QPair<QWidget *, QString>> marks{
            {e.Client, "Client must be specified."},
            {e.StartDate, "\"abc\" is not a date such as 31/12/2026."},
            {e.TotalDuration, "Duration must be specified."},
            {e.Kind, "Kind must be chosen."},
            {e.Notes, "Notes must be given."}};
        for (const auto &[control, message] : marks)
            QCOMPARE(e.ErrorProvider.errorOf(control), message);
        // Equal sizes mean no other control, such as Pause, Rate or Billable, is marked.
        QCOMPARE(e.ErrorProvider.markedControls().size(), marks.size());
        // The date's mark stands clear of the time beside it.
        QVERIFY(e.ErrorProvider.markOf(e.StartDate)->x() > e.StartTime->geometry().right());
    });
    SheetEditor editor;
    // A refused save keeps the editor open until the script ends. The prompt appears once and no
    // row is written.
    QVERIFY(!editor.AddRecord());
    QCOMPARE(fixture->prompter.texts(), QStringList{ErrorsExist});
    QCOMPARE(fixture->count("timesheet"), 0);
}

void EditorFieldsTest::tripStoresWhatWasTyped()
{
    const QString listFile = GlobalOptions->FAppFolder + QStringLiteral("triptype.txt");
    // The list file is absent before the editor opens; the combo must still hold the sorted,
    // non-empty list that ReadListFile gives for that path.
    QVERIFY(!QFile::exists(listFile));
    QString listShown;
    fixture->dialogs.queue(QStringLiteral("MaintainListForm"), [&listShown](QDialog &dialog) {
        auto &list = static_cast<TMaintainListForm &>(dialog);
        listShown = list.FFileName + QLatin1Char('|') + list.FListCaption;
        list.CancelButton->click();
        return int(QDialog::Rejected);
    });
    script<TripEditor>("EditVehicle", [](TripEditor &e) {
        QStringList entries;
        for (int i = 0; i < e.TripType->count(); ++i)
            entries << e.TripType->itemText(i);
        QStringList sorted = ReadListFile(GlobalOptions->FAppFolder + QStringLiteral("triptype.txt"));
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(entries, sorted);
        QVERIFY(!entries.isEmpty());
        // Opens MaintainListForm, whose file name and caption are recorded for the check after
        // AddRecord.
        e.TripTypeButton->click();
        // A new record's whole-number field starts at 0.
        QCOMPARE(e.OdometerStart->text(), QStringLiteral("0"));
        typeInto(e.Plate, QStringLiteral("ABC 123"));
        typeInto(e.OdometerStart, QStringLiteral("12000"));
        typeInto(e.OdometerEnd, QStringLiteral("12150"));
        typeInto(e.TripType->lineEdit(), QStringLiteral("site visit"));
        // Return in the editable combo saves the record instead of adding "site visit" as an
        // entry, so the entry count stays the same.
        QTest::keyClick(e.TripType->lineEdit(), Qt::Key_Return);  // Enter saves; it adds no entry
        QVERIFY(!e.isVisible());
        QCOMPARE(e.TripType->count(), entries.size());
    });
    TripEditor editor;
    QVERIFY(editor.AddRecord());
    QCOMPARE(listShown, listFile + QStringLiteral("|Trip Types"));
    const ResultSet rows = dmData->MainDB.select(
        QStringLiteral("SELECT VE_PlateNumber, VE_OdometreStart, VE_OdometreEnd, VE_TripType FROM vehicle"));
    QCOMPARE(rows.rows.size(), 1);
    // Odometer readings come back as qint64, and the trip type comes back exactly as typed.
    QCOMPARE(rows.rows.first(), (QList<Variant>{QStringLiteral("ABC 123"), qint64(12000), qint64(12150),
                                                QStringLiteral("site visit")}));
}

void EditorFieldsTest::tripInputItsFieldCannotTake_data()
{
    // Each row targets either OdometerEnd or the trip type. An empty mark means the input must be
    // stored unchanged.
    QTest::addColumn<bool>("reading");  // else the trip type
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("mark");  // empty: stored
    // Exactly 20 characters, the length the trip type column holds according to the rows'
    // messages.
    const QString twenty = QStringLiteral("Client site visiting");
    // 2147483647 is the top of the accepted range, and one past it is refused rather than wrapped.
    QTest::newRow("the largest reading") << true << "2147483647" << "";
    QTest::newRow("a reading past the largest, never wrapped")
        << true << "2147483648" << "\"2147483648\" is not a whole number from 0 to 2147483647.";
    QTest::newRow("a negative reading") << true << "-5" << "\"-5\" is not a whole number from 0 to 2147483647.";
    QTest::newRow("a trip type as long as its column") << false << twenty << "";
    QTest::newRow("a trip type longer than its column")
        << false << twenty + "s" << "\"Client site visitings\" is longer than the 20 characters Trip Type can hold.";
}

void EditorFieldsTest::tripInputItsFieldCannotTake()
{
    QFETCH(bool, reading);
    QFETCH(QString, typed);
    QFETCH(QString, mark);
    script<TripEditor>("EditVehicle", [&](TripEditor &e) {
        // OdometerEnd is itself the line edit, while the trip type is typed into the combo's line
        // edit. The error mark sits on the combo itself.
        QLineEdit *box = reading ? static_cast<QLineEdit *>(e.OdometerEnd) : e.TripType->lineEdit();
        QWidget *control = reading ? static_cast<QWidget *>(e.OdometerEnd) : e.TripType;
        typeInto(box, typed);
        // A focus-out event alone triggers the check, so the mark appears before Save is clicked.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(control, &leave);
        QCOMPARE(e.ErrorProvider.errorOf(control), mark);  // named as the box is left
        e.SaveButton->click();
        // When an input is refused, the editor stays open and keeps the text as typed, neither
        // cleared nor clamped.
        QCOMPARE(e.isVisible(), !mark.isEmpty());
        QCOMPARE(box->text(), typed);
    });
    TripEditor editor;
    // The result, the prompt and the row count all follow whether the row expects a mark.
    QCOMPARE(editor.AddRecord(), mark.isEmpty());
    QCOMPARE(fixture->prompter.texts(), mark.isEmpty() ? QStringList() : QStringList{ErrorsExist});
    QCOMPARE(fixture->count("vehicle"), mark.isEmpty() ? 1 : 0);
    if (mark.isEmpty()) {
        const ResultSet rows = dmData->MainDB.select(QStringLiteral("SELECT VE_OdometreEnd, VE_TripType FROM vehicle"));
        // A reading is compared as an integer and a trip type as text.
        QCOMPARE(rows.rows.first().at(reading ? 0 : 1), reading ? Variant(typed.toLongLong()) : Variant(typed));
    }
}

// Viewing makes text controls read-only but disables picker buttons, the calendar button, check
// boxes and combos. Notes stays enabled while read-only.
void EditorFieldsTest::viewMakesEveryKindReadOnly()
{
    insertSheet();
    // The trip's stored values must still appear while viewing, as checked in the second script.
    fixture->insert("vehicle", {{"VE_PK", "{V1}"}, {"VE_OdometreStart", 100}, {"VE_TripType", "Business"}});
    script<SheetEditor>("EditTimesheet", [](SheetEditor &e) {
        QVERIFY(!e.Client->button()->isEnabled());
        QVERIFY(e.StartDate->isReadOnly() && !e.StartDate->calendarButton()->isEnabled());
        QVERIFY(e.StartTime->isReadOnly() && e.TotalDuration->isReadOnly() && e.TotalPause->isReadOnly());
        QVERIFY(e.Rate->isReadOnly());
        QVERIFY(!e.Billable->isEnabled() && !e.Kind->isEnabled());
        QVERIFY(e.Notes->isReadOnly() && e.Notes->isEnabled());
        e.CancelButton->click();
    });
    script<TripEditor>("EditVehicle", [](TripEditor &e) {
        QCOMPARE(e.OdometerStart->text(), QStringLiteral("100"));
        QCOMPARE(e.TripType->currentText(), QStringLiteral("Business"));
        QVERIFY(e.OdometerStart->isReadOnly() && e.Plate->isReadOnly());
        QVERIFY(!e.TripType->isEnabled() && !e.TripTypeButton->isEnabled());
        QVERIFY(e.Description->isReadOnly() && e.Notes->isReadOnly());
        e.CancelButton->click();
    });
    Query sheets = rowsOf(QStringLiteral("timesheet"));
    // ViewRecord returns false after Cancel, and neither view shows a prompt.
    QVERIFY(!SheetEditor().ViewRecord(sheets, 0));
    Query trips = rowsOf(QStringLiteral("vehicle"));
    QVERIFY(!TripEditor().ViewRecord(trips, 0));
    QVERIFY(fixture->prompter.texts().isEmpty());
}

void EditorFieldsTest::controlOfAnotherClassIsRefused()
{
    // The Error must come from the constructor, meaning DeclareFields checks each member's control
    // class against its field kind.
    QVERIFY_THROWS_EXCEPTION(Error, MisdeclaredEditor());
}

// The .moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(EditorFieldsTest)
#include "tst_editorfields.moc"
