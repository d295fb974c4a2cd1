/*
 * Tests the shared editor window TEditForm through TestEditor, a small subclass over the client
 * table. It covers the Save and Cancel paths with each answer to the save question, and the form
 * of new keys. It covers when Save is enabled, Enter on Cancel, column matching regardless of
 * case, and the load and post hooks. It also covers a retry after a failed write, a row deleted
 * during editing, validators, DeleteRecord, view mode and saved window placement. run queues a
 * handler under "EditClient" that plays the test's script while the editor is modal, then reports
 * the result, the caption, and whether the window was still visible. init gives each test a fresh
 * AppFixture, and cleanup requires every queued dialog and answer to have been used.
 */
#include "DataModule.h"
#include "appfixture.h"
#include "typing.h"
#include "editors/basiceditform.h"
#include "globaloptions.h"
#include "ini/inifile.h"
#include "widgets/moneyedit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>

namespace {

const QString SaveQuestion = QStringLiteral("Changes have been made to the record. Do you wish to save them?");
const QString ErrorsExist = QStringLiteral("Save operation not allowed as errors exist.");
const QString RecordNotFound = QStringLiteral("The record could not be found: it may have been deleted.");
// The key of the one row insertExisting writes. It is also the default key for column.
const QString ExistingKey = QStringLiteral("{00000000-0000-0000-0000-000000000001}");

// "EditClient" is the name the handlers are queued under and the ini section used for placement.
// The leading space in FormCaption gives captions such as "Edit Test" and "View Test".
const EditorDeclaration TestDeclaration{
    .Section = QStringLiteral("EditClient"),
    .TableName = QStringLiteral("client"),
    .KeyFieldName = QStringLiteral("CL_PK"),
    .FormCaption = QStringLiteral(" Test"),
    .HelpContext = 6,
    .DisplayFields = {{QStringLiteral("PR_Name"), FieldType::String, 50}},
};

// A small editor over the client table, as a concrete editor declares one: text boxes, a
// money box, a memo, a display-only field, and (unless left out) two validators on the name.
class TestEditor : public TEditForm {
public:
    explicit TestEditor(bool withValidators = true) : TEditForm(nullptr, TestDeclaration)
    {
        using enum FieldKind;
        // DeclareFields builds the boxes and stores them through the member pointers, which start
        // as nullptr. The tests then drive them as Name, Contact, Address2, Rate and Notes.
        DeclareFields({{"Test", {0, 0}, {
            {"Name:", "CL_Name", Text, 200, "", &Name},
            {"Contact:", "CL_Contact", Text, 200, "", &Contact},
            {"", "CL_AddressLine2", Text, 200, "", &Address2},
            {"Rate:", "CL_DefaultRate", Money, 90, "", &Rate},
            {"Notes:", "CL_Notes", Memo, 200, "", &Notes},
        }}});
        if (withValidators) {
            AddValidator(std::make_unique<RequiredFieldValidator>(Name, QStringLiteral("Name required.")));
            // The lambda reads Name when the validator runs, so only the text "Nobody" fails it.
            // An empty name passes this one and is caught by the required-field validator.
            AddValidator(std::make_unique<CustomValidator>(Name, QStringLiteral("Nobody is no name."), [this] {
                return Name->text() != QLatin1String("Nobody");
            }));
        }
    }

    QLineEdit *Name = nullptr;
    QLineEdit *Contact = nullptr;
    QLineEdit *Address2 = nullptr;
    MoneyEdit *Rate = nullptr;
    QPlainTextEdit *Notes = nullptr;
    // Counted so hooksRunInTheirOrder can check how often each hook ran and when.
    int AfterLoadCalls = 0;
    int BeforePostCalls = 0;

protected:
    void AfterLoadRecord() override { ++AfterLoadCalls; }
    void BeforePostRecord() override { ++BeforePostCalls; }
};

enum class Mode { Add, Edit, View };
enum class Change { Untouched, Valid, Invalid };
enum class Button { Save, Cancel };
enum class Answer { NotAsked, Yes, No, Dismissed };

// What one scripted run of the window saw.
struct Run {
    bool result = false;
    // Read right after the script ends, before the handler returns. It is true when the script's
    // last click did not close the window.
    bool stillOpen = false;
    QString caption;
};

// The client row with the key, as a query holds it.
Query clientRows(const QString &extraColumns = QString())
{
    Query query(QStringLiteral("dbMain"));
    // extraColumns is appended after c.*, so a test can add computed columns such as PR_Name. Row
    // 0 is the first client by name.
    query.setSql(QStringLiteral("SELECT c.*%1 FROM client c ORDER BY CL_Name").arg(extraColumns));
    query.open();
    return query;
}

Variant column(const QString &name, const QString &key = ExistingKey)
{
    Query query(QStringLiteral("dbMain"));
    query.setSql(QStringLiteral("SELECT * FROM client WHERE CL_PK = :key"));
    query.setParam(QStringLiteral("key"), key);
    query.open();
    // With no row for the key, this gives a null Variant, which is what a deleted or never-written
    // row compares against.
    return query.isEmpty() ? Variant() : query.fieldValue(name);
}

}  // namespace

// The enums need metatypes to be used as columns with QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Button)
Q_DECLARE_METATYPE(Answer)

class BasicEditFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void closePaths_data();
    void closePaths();
    void newKeyIsAnUpperCaseBracedGuid();
    void saveStaysDisabledUntilAChange();
    void enterOnCancelPressesSave();
    void fieldsMapByNameWithoutCase();
    void hooksRunInTheirOrder();
    void failedWriteThenGoodOneWritesOnce_data();
    void failedWriteThenGoodOneWritesOnce();
    void saveOfARowThatIsGone();
    void controlWithTwoValidators();
    void deleteRecord_data();
    void deleteRecord();
    void viewMode();
    void placementPerEditorSection();

private:
    Run run(TestEditor &editor, Mode mode, const std::function<void(TestEditor &)> &script,
            const QString &extraColumns = QString());
    void insertExisting();

    std::unique_ptr<AppFixture> fixture;
};

void BasicEditFormTest::init()
{
    // The locale is set before the fixture is built, so money boxes show "12.34" with a point.
    QLocale::setDefault(QLocale(QStringLiteral("en_AU")));
    fixture = std::make_unique<AppFixture>();
}

void BasicEditFormTest::cleanup()
{
    QCOMPARE(fixture->leftOvers(), QStringList());
    fixture.reset();
}

void BasicEditFormTest::insertExisting()
{
    // The column is written as "CL_AddressLIne2", in that case, for fieldsMapByNameWithoutCase to
    // match against the declared "CL_AddressLine2". The rate 123400 shows as 12.34 in
    // hooksRunInTheirOrder.
    fixture->insert(QStringLiteral("client"), {{QStringLiteral("CL_PK"), ExistingKey},
                                               {QStringLiteral("CL_Name"), QStringLiteral("Old")},
                                               {QStringLiteral("CL_Contact"), QStringLiteral("Jo")},
                                               {QStringLiteral("CL_AddressLIne2"), QStringLiteral("Line two")},
                                               {QStringLiteral("CL_DefaultRate"), Currency::fromScaled(123400)}});
}

// Shows the editor in mode (edit and view on the first client row), runs script inside it,
// and tells what came of it.
Run BasicEditFormTest::run(TestEditor &editor, Mode mode, const std::function<void(TestEditor &)> &script,
                           const QString &extraColumns)
{
    Run seen;
    // seen and editor are captured by reference. That holds because the handler runs inside
    // AddRecord, EditRecord or ViewRecord, before run returns. Rejected only counts if the script
    // left the window open.
    fixture->dialogs.queue(QStringLiteral("EditClient"), [&](QDialog &dialog) {
        seen.caption = dialog.windowTitle();
        script(editor);
        seen.stillOpen = dialog.isVisible();
        return int(QDialog::Rejected);
    });
    if (mode == Mode::Add) {
        seen.result = editor.AddRecord();
    } else {
        Query rows = clientRows(extraColumns);
        // Edit and View open row 0 of the query. The tests insert at most one client before this,
        // so that row is ExistingKey's.
        seen.result = mode == Mode::Edit ? editor.EditRecord(rows, 0) : editor.ViewRecord(rows, 0);
    }
    return seen;
}

void BasicEditFormTest::closePaths_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Change>("change");
    QTest::addColumn<Button>("button");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("storedName");  // the name in the table afterwards; empty: no new row
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<QStringList>("shown");

    const QStringList none;
    const QStringList question{SaveQuestion};
    const QStringList errors{ErrorsExist};
    const QStringList questionAndErrors{SaveQuestion, ErrorsExist};

    const auto row = [](const char *name, Mode mode, Change change, Button button, Answer answer,
                        const char *storedName, bool result, bool stillOpen, const QStringList &shown) {
        QTest::newRow(name) << mode << change << button << answer << QString::fromLatin1(storedName) << result
                            << stillOpen << shown;
    };
    using enum Mode;
    using enum Change;
    using enum Button;
    using enum Answer;
    // A new record counts as changed from the start (its key and defaults).
    row("add, Save", Add, Valid, Save, NotAsked, "New", true, false, none);
    // An empty name fails the required validator, so Save shows the errors message and the window
    // stays open with no row written.
    row("add, Save, invalid", Add, Invalid, Save, NotAsked, "", false, true, errors);
    row("add untouched, Cancel, No", Add, Untouched, Cancel, No, "", false, false, question);
    // A new record counts as changed from the start, so Cancel asks the question. Yes then tries
    // to save an empty name, adds the errors message, and stays open.
    row("add untouched, Cancel, Yes", Add, Untouched, Cancel, Yes, "", false, true, questionAndErrors);
    row("add, Cancel, Yes", Add, Valid, Cancel, Yes, "New", true, false, question);
    row("add, Cancel, Yes, invalid", Add, Invalid, Cancel, Yes, "", false, true, questionAndErrors);
    row("add, Cancel, No", Add, Valid, Cancel, No, "", false, false, question);
    // Dismissed is queued as Prompter's Cancel: the window stays open and nothing is written.
    row("add, Cancel, dismissed", Add, Valid, Cancel, Dismissed, "", false, true, question);

    row("edit untouched, Cancel", Edit, Untouched, Cancel, NotAsked, "Old", false, false, none);
    // Save is disabled on an unchanged record, so the click does nothing and the window is still
    // open.
    row("edit untouched, Save disabled", Edit, Untouched, Save, NotAsked, "Old", false, true, none);
    row("edit, Save", Edit, Valid, Save, NotAsked, "New", true, false, none);
    row("edit, Save, invalid", Edit, Invalid, Save, NotAsked, "Old", false, true, errors);
    row("edit, Cancel, Yes", Edit, Valid, Cancel, Yes, "New", true, false, question);
    row("edit, Cancel, Yes, invalid", Edit, Invalid, Cancel, Yes, "Old", false, true, questionAndErrors);
    row("edit, Cancel, No", Edit, Valid, Cancel, No, "Old", false, false, question);
    row("edit, Cancel, dismissed", Edit, Valid, Cancel, Dismissed, "Old", false, true, question);

    // In view mode the Cancel button reads OK, no question is asked, and the result is false.
    row("view, OK", View, Untouched, Cancel, NotAsked, "Old", false, false, none);
}

void BasicEditFormTest::closePaths()
{
    QFETCH(Mode, mode);
    QFETCH(Change, change);
    QFETCH(Button, button);
    QFETCH(Answer, answer);
    QFETCH(QString, storedName);
    if (mode != Mode::Add)
        insertExisting();
    const int rowsBefore = fixture->count(QStringLiteral("client"));
    // An answer is queued only for rows that expect a question. An answer left unused fails
    // cleanup's leftOvers check.
    if (answer != Answer::NotAsked)
        fixture->prompter.queue(answer == Answer::Yes  ? Prompter::Answer::Yes
                                : answer == Answer::No ? Prompter::Answer::No
                                                       : Prompter::Answer::Cancel);
    TestEditor editor;
    const Run seen = run(editor, mode, [&](TestEditor &e) {
        if (change != Change::Untouched) {
            // Invalid means an empty name. Contact is typed in both cases, so the record is
            // changed even apart from the name.
            typeInto(e.Name, change == Change::Valid ? QStringLiteral("New") : QString());
            typeInto(e.Contact, QStringLiteral("Jo"));
        }
        (button == Button::Save ? e.SaveButton : e.CancelButton)->click();
    });

    QTEST(seen.result, "result");
    QTEST(seen.stillOpen, "stillOpen");
    QTEST(fixture->prompter.texts(), "shown");
    if (mode == Mode::Add) {
        // For Add, a row is counted only when a name is expected to be stored, and that name is
        // read from the first row by name.
        QCOMPARE(fixture->count(QStringLiteral("client")), rowsBefore + (storedName.isEmpty() ? 0 : 1));
        if (!storedName.isEmpty())
            QCOMPARE(clientRows().fieldValue(QStringLiteral("CL_Name")), Variant(storedName));
    } else {
        QCOMPARE(fixture->count(QStringLiteral("client")), rowsBefore);
        // For Edit and View, no row is added or lost, and the name under ExistingKey is "New" only
        // when the save went through.
        QCOMPARE(column(QStringLiteral("CL_Name")), Variant(storedName));
    }
}

void BasicEditFormTest::newKeyIsAnUpperCaseBracedGuid()
{
    TestEditor editor;
    run(editor, Mode::Add, [](TestEditor &e) {
        typeInto(e.Name, QStringLiteral("New"));
        e.SaveButton->click();
    });
    const QString key = clientRows().fieldValue(QStringLiteral("CL_PK")).toText();
    // Braces around uppercase hexadecimal groups of 8, 4, 4, 4 and 12 digits.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                 .match(key)
                 .hasMatch(),
             qPrintable(key));
}

void BasicEditFormTest::saveStaysDisabledUntilAChange()
{
    insertExisting();
    TestEditor editor;
    const Run seen = run(editor, Mode::Edit, [](TestEditor &e) {
        QVERIFY(!e.SaveButton->isEnabled());
        // Return in a text box would press the default button, but with Save disabled the window
        // stays up.
        QTest::keyClick(e.Name, Qt::Key_Return);  // Enter presses nothing while Save is off
        QVERIFY(e.isVisible());
        // A key typed in the memo is enough to enable Save.
        QTest::keyClicks(e.Notes, QStringLiteral("x"));
        QVERIFY(e.SaveButton->isEnabled());
    });
    QCOMPARE(seen.caption, QStringLiteral("Edit Test"));
    QVERIFY2(seen.stillOpen, "nothing closed the window");
}

void BasicEditFormTest::enterOnCancelPressesSave()
{
    TestEditor editor;
    const Run seen = run(editor, Mode::Add, [](TestEditor &e) {
        typeInto(e.Name, QStringLiteral("New"));
        // Return on the focused Cancel button presses Save: the record is saved and no question is
        // asked.
        QTest::keyClick(e.CancelButton, Qt::Key_Return);
    });
    QVERIFY(seen.result);
    QVERIFY(!seen.stillOpen);
    QCOMPARE(fixture->count(QStringLiteral("client")), 1);
}

void BasicEditFormTest::fieldsMapByNameWithoutCase()
{
    insertExisting();
    TestEditor editor;
    const Run seen = run(editor, Mode::Edit, [](TestEditor &e) {
        // The declared "CL_AddressLine2" loads from "CL_AddressLIne2", so fields match columns
        // regardless of letter case.
        QCOMPARE(e.Address2->text(), QStringLiteral("Line two"));  // the column is "CL_AddressLIne2"
        QVERIFY2(e.TempData.fieldValue(QStringLiteral("PR_Name")).isNull(), "display fields are not loaded");
        e.TempData.setValue(QStringLiteral("PR_Name"), QStringLiteral("never saved"));
        typeInto(e.Address2, QStringLiteral("New line"));
        e.SaveButton->click();
    }, QStringLiteral(", 'Shown only' AS PR_Name"));
    QVERIFY(seen.result);
    QCOMPARE(column(QStringLiteral("CL_AddressLIne2")), Variant(QStringLiteral("New line")));
    QCOMPARE(column(QStringLiteral("CL_Name")), Variant(QStringLiteral("Old")));
    // Columns that were null stay null after a save. That includes CL_Notes, whose memo box was
    // loaded empty and never touched.
    for (const char *empty : {"CL_Code", "CL_Email", "CL_Notes", "CL_Fax"})
        QVERIFY2(column(QLatin1String(empty)).isNull(), empty);
    QCOMPARE(column(QStringLiteral("CL_DefaultRate")), Variant(Currency::fromScaled(123400)));
}

void BasicEditFormTest::hooksRunInTheirOrder()
{
    insertExisting();
    TestEditor editor;
    run(editor, Mode::Edit, [](TestEditor &e) {
        // Loading posts the copy without the save's hook.
        QCOMPARE(e.AfterLoadCalls, 1);
        QCOMPARE(e.BeforePostCalls, 0);
        // The stored 123400 shows as 12.34 under the en_AU locale set in init.
        QCOMPARE(e.Rate->text(), QStringLiteral("12.34"));
        typeInto(e.Contact, QStringLiteral("Kim"));
        e.SaveButton->click();
        QCOMPARE(e.BeforePostCalls, 1);
    });
    // Loading the rate into the money box and saving it back leaves the stored value exactly as it
    // was.
    QCOMPARE(column(QStringLiteral("CL_DefaultRate")), Variant(Currency::fromScaled(123400)));
    QCOMPARE(column(QStringLiteral("CL_Contact")), Variant(QStringLiteral("Kim")));
}

void BasicEditFormTest::failedWriteThenGoodOneWritesOnce_data()
{
    QTest::addColumn<bool>("duplicateKey");  // else: a required column left empty
    QTest::newRow("duplicate key") << true;
    QTest::newRow("required column") << false;
}

void BasicEditFormTest::failedWriteThenGoodOneWritesOnce()
{
    QFETCH(bool, duplicateKey);
    insertExisting();
    QStringList crashes;
    // Failed writes are collected into crashes rather than shown. The test expects one there and
    // no prompter message.
    fixture->expectCrash(crashes);
    // No validators, so an empty name reaches the database in the required-column case.
    TestEditor editor(false);
    const Run seen = run(editor, Mode::Add, [&](TestEditor &e) {
        typeInto(e.Contact, QStringLiteral("Jo"));
        if (duplicateKey) {
            typeInto(e.Name, QStringLiteral("Second"));
            // The new record takes the existing row's key, so the first insert collides with it.
            e.TempData.setValue(QStringLiteral("CL_PK"), ExistingKey);
        }
        e.SaveButton->click();
        QVERIFY2(e.isVisible(), "a failed write keeps the window open");
        // The cause goes away; the record itself is not touched again, the duplicate's case.
        if (duplicateKey)
            dmData->MainDB.execute(QStringLiteral("DELETE FROM client"));
        else
            typeInto(e.Name, QStringLiteral("Second"));
        e.SaveButton->click();
    });
    QCOMPARE(crashes.size(), 1);
    QVERIFY(seen.result);
    QVERIFY(!seen.stillOpen);
    // The duplicate case ends with just the new row, because the old one was deleted. The
    // required-column case ends with the old row plus the new one.
    QCOMPARE(fixture->count(QStringLiteral("client")), duplicateKey ? 1 : 2);
    QCOMPARE(fixture->count(QStringLiteral("client WHERE CL_Name = 'Second'")), 1);
    QVERIFY(fixture->prompter.texts().isEmpty());
}

void BasicEditFormTest::saveOfARowThatIsGone()
{
    insertExisting();
    TestEditor editor;
    const Run seen = run(editor, Mode::Edit, [](TestEditor &e) {
        // The row goes away while the editor is open. Saving then reports RecordNotFound, keeps
        // the window open, and inserts nothing in its place.
        dmData->MainDB.execute(QStringLiteral("DELETE FROM client"));
        typeInto(e.Name, QStringLiteral("New"));
        e.SaveButton->click();
    });
    QVERIFY(seen.stillOpen);
    QVERIFY(!seen.result);
    QCOMPARE(fixture->prompter.texts(), QStringList{RecordNotFound});
    QCOMPARE(fixture->count(QStringLiteral("client")), 0);
}

void BasicEditFormTest::controlWithTwoValidators()
{
    TestEditor editor;
    run(editor, Mode::Add, [](TestEditor &e) {
        // A FocusOut with TabFocusReason counts as leaving the box, which runs only the first
        // validator on it.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e.Name, &leave);
        QCOMPARE(e.ErrorProvider.errorOf(e.Name), QStringLiteral("Name required."));

        typeInto(e.Name, QStringLiteral("Nobody"));
        QApplication::sendEvent(e.Name, &leave);
        QVERIFY2(e.ErrorProvider.errorOf(e.Name).isEmpty(), "leaving runs only the first validator");

        // ActiveWindowFocusReason does not count as leaving, so the empty name raises no error
        // here.
        QFocusEvent otherWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        typeInto(e.Name, QString());
        QApplication::sendEvent(e.Name, &otherWindow);
        QVERIFY2(e.ErrorProvider.errorOf(e.Name).isEmpty(), "another window taking the focus is no exit");

        typeInto(e.Name, QStringLiteral("Nobody"));
        // Save runs every validator. The second fails on "Nobody", and Name is the only control
        // marked.
        e.SaveButton->click();
        QCOMPARE(e.ErrorProvider.errorOf(e.Name), QStringLiteral("Nobody is no name."));
        QCOMPARE(e.ErrorProvider.markedControls(), QList<QWidget *>{e.Name});
    });
    QCOMPARE(fixture->prompter.texts(), QStringList{ErrorsExist});
    QCOMPARE(fixture->count(QStringLiteral("client")), 0);
}

void BasicEditFormTest::deleteRecord_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("Yes") << ExistingKey << Answer::Yes << true << QStringList{"Delete this record?"};
    QTest::newRow("No") << ExistingKey << Answer::No << false << QStringList{"Delete this record?"};
    // No question is asked for a key with no row, or for an empty key; the record-not-found
    // message is shown instead.
    QTest::newRow("unknown key") << "{00000000-0000-0000-0000-000000000009}" << Answer::NotAsked << false
                                 << QStringList{RecordNotFound};
    QTest::newRow("empty key") << "" << Answer::NotAsked << false << QStringList{RecordNotFound};
}

void BasicEditFormTest::deleteRecord()
{
    QFETCH(QString, key);
    QFETCH(Answer, answer);
    QFETCH(bool, deleted);
    insertExisting();
    if (answer != Answer::NotAsked)
        fixture->prompter.queue(answer == Answer::Yes ? Prompter::Answer::Yes : Prompter::Answer::No);
    TestEditor editor;
    QCOMPARE(editor.DeleteRecord(key), deleted);
    QCOMPARE(fixture->count(QStringLiteral("client")), deleted ? 0 : 1);
    QTEST(fixture->prompter.texts(), "shown");
    // DeleteRecord works without showing the editor, and WorkTable is closed again afterwards.
    QVERIFY2(fixture->dialogs.shown().isEmpty(), "the window is never shown");
    QVERIFY(!dmData->WorkTable.isOpen());
}

void BasicEditFormTest::viewMode()
{
    insertExisting();
    QStringList lines;
    // 200 lines is enough that the memo has to scroll for Ctrl+End to reach the last line.
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Note line %1").arg(i);
    dmData->MainDB.execute(QStringLiteral("UPDATE client SET CL_Notes = :notes"), {{"notes", lines.join('\n')}});
    TestEditor editor;
    const Run seen = run(editor, Mode::View, [](TestEditor &e) {
        QVERIFY(!e.SaveButton->isVisible());
        QCOMPARE(e.CancelButton->text(), QStringLiteral("&OK"));
        QVERIFY(e.Name->isReadOnly() && e.Rate->isReadOnly());
        // Long notes are read to their end from the keyboard, not greyed out.
        QVERIFY(e.Notes->isReadOnly() && e.Notes->isEnabled());
        QTest::keyClick(e.Notes, Qt::Key_End, Qt::ControlModifier);
        QVERIFY2(e.Notes->verticalScrollBar()->value() > 0, "scrolled down");
        QCOMPARE(e.Notes->textCursor().block().text(), QStringLiteral("Note line 200"));
        // cursorRect inside the viewport shows that the view followed the cursor to the last line.
        QVERIFY2(e.Notes->viewport()->rect().contains(e.Notes->cursorRect()), "the last line is in view");
        // A read-only memo takes no typing, though it still has focus and scrolls.
        QTest::keyClicks(e.Notes, QStringLiteral("x"));
        QVERIFY(!e.Notes->toPlainText().contains(QLatin1Char('x')));
        e.CancelButton->click();
    });
    QCOMPARE(seen.caption, QStringLiteral("View Test"));
    QVERIFY(!seen.result);
    QVERIFY(!seen.stillOpen);
}

void BasicEditFormTest::placementPerEditorSection()
{
    {
        // The inner scope ends ini before the editor is built, so the editor reads Left 123 and
        // Top 77.
        IniFile ini(GlobalOptions->FIniFileName);
        ini.writeInteger(QStringLiteral("EditClient"), QStringLiteral("Left"), 123);
        ini.writeInteger(QStringLiteral("EditClient"), QStringLiteral("Top"), 77);
    }
    TestEditor editor;
    // Cancelling a new record asks the save question, and No closes without saving.
    fixture->prompter.queue(Prompter::Answer::No);
    run(editor, Mode::Add, [](TestEditor &e) {
        QCOMPARE(e.pos(), QPoint(123, 77));
        e.move(140, 90);
        e.CancelButton->click();
    });
    const IniFile ini(GlobalOptions->FIniFileName);
    QCOMPARE(ini.readInteger(QStringLiteral("EditClient"), QStringLiteral("Left"), 0), 140);
    QCOMPARE(ini.readInteger(QStringLiteral("EditClient"), QStringLiteral("Top"), 0), 90);
    // Closing writes the window's position and its width to the same section.
    QCOMPARE(ini.readInteger(QStringLiteral("EditClient"), QStringLiteral("Width"), 0), editor.width());
}

QTEST_MAIN(BasicEditFormTest)
#include "tst_basiceditform.moc"
