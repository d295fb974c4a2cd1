/*
 * Drives the options dialog through a scripted test fixture. Each test queues a script that runs
 * inside the modal TOptionsForm, where it clicks and types into the controls and then closes the
 * dialog. Afterwards the test compares the settings file on disk and the GlobalOptions values with
 * what was expected. Shown captures the seven values the controls display so a whole data row
 * compares at once, and iniWith rebuilds the exact bytes Save writes. Questions the dialog asks
 * are answered from the fixture's prompter queue, and cleanup fails the test if the fixture
 * reports anything left over.
 */
#include "appfixture.h"
#include "dialogs/options.h"
#include "filebytes.h"
#include "globaloptions.h"
#include "gui/help.h"
#include "typing.h"
#include "widgets/datetimeboxes.h"
#include "scriptedprompter.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using DateTimeValue::encodeTime;

namespace {

// The exact text of the question asked when the dialog closes with unsaved edits; tests compare
// the prompter's recorded texts against it.
const QString DiscardQuestion = QStringLiteral("There were changes made, do you wish to discard them?");

// What the dialog's controls show, in the order of the settings file's keys.
struct Shown {
    // The spin box value is an integer; the other fields are the texts and check states the
    // controls show, so a cut-off read as 17:30 compares as 17:30:00.
    int refreshRate;
    QString cutoff;
    bool confirmExit;
    QString rounding;
    bool autoStopOnExit;
    bool autoStop;
    bool autoBackup;

    // Defaulted equality lets QCOMPARE and QTEST compare a whole Shown at once.
    bool operator==(const Shown &) const = default;
};

// Reads the controls in field order, which is not their number order: DBCheckBox3 feeds
// autoStopOnExit, DBCheckBox2 feeds autoStop and DBCheckBox4 feeds autoBackup.
Shown shownBy(const TOptionsForm &dialog)
{
    return {dialog.DBAdvSpinEdit1->value(), dialog.ODDBTimePicker1->text(),  dialog.DBCheckBox1->isChecked(),
            dialog.DBComboBox1->currentText(), dialog.DBCheckBox3->isChecked(), dialog.DBCheckBox2->isChecked(),
            dialog.DBCheckBox4->isChecked()};
}

// QTest finds this overload by argument-dependent lookup to print both sides of a failed Shown
// comparison; it returns a qstrdup copy because QTest frees the string with delete[].
char *toString(const Shown &shown)
{
    return qstrdup(QStringLiteral("refresh %1, cutoff %2, confirm %3, rounding %4, stop on exit %5, stop %6, backup %7")
                       .arg(shown.refreshRate)
                       .arg(shown.cutoff)
                       .arg(shown.confirmExit)
                       .arg(shown.rounding)
                       .arg(shown.autoStopOnExit)
                       .arg(shown.autoStop)
                       .arg(shown.autoBackup)
                       .toUtf8());
}

// QSpinBox keeps its line edit protected, so the editor is found as a child by type, which lets
// typeInto replace the spin box text.
QLineEdit *editOf(QSpinBox *spin)
{
    return spin->findChild<QLineEdit *>();
}

// The settings file as Save writes it for the program folder, with its TIMER lines.
QByteArray iniWith(const QByteArray &timerLines)
{
    // The DATA section comes first, then a blank line, then the caller's TIMER lines; tests
    // compare against this byte for byte, so key order and newlines all matter.
    const QByteArray app = GlobalOptions->FAppFolder.toUtf8();
    return "[DATA]\nBackup Location=" + app + "Backup/\nData Location=" + app + "Data/\n\n[TIMER]\n" + timerLines;
}

// The TIMER lines Save writes when nothing differs from the defaults, in the fixed key order;
// closing_data derives its edited form by replacing only the Confirm Exit line.
const QByteArray DefaultTimer("Refresh Rate=5\nCutoff Time=30/12/1899 18:00:00\nConfirm Exit=0\nRounding=0\n"
                              "Auto Stop On Exit=1\nAuto Stop=1\nAuto Backup=0\n");

// The three ways a test ends the dialog: the Save button, the Cancel button, or the window's
// close().
enum class Close { Save, Cancel, CloseBox };

}  // namespace

// Registered so Shown and Close can serve as data-table columns read by QFETCH and QTEST.
Q_DECLARE_METATYPE(Shown)
Q_DECLARE_METATYPE(Close)

class TestOptionsForm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnTheSettingsFileAsItStands_data();
    void opensOnTheSettingsFileAsItStands();
    void everyEditRoundTripsThroughTheFile();
    void closing_data();
    void closing();
    void escapeOnTheDiscardQuestionKeepsTheEdits();
    void untouchedValuesAreWrittenBackUnchanged_data();
    void untouchedValuesAreWrittenBackUnchanged();
    void refusedInputIsMarkedAndNothingIsWritten_data();
    void refusedInputIsMarkedAndNothingIsWritten();
    void unwritableFileKeepsTheDialogAndTheSettings();
    void everyControlIsNamed();

private:
    // Opens the dialog as the main window does, with script inside it.
    void open(const std::function<void(TOptionsForm &)> &script);
    // The settings file path the dialog reads and writes, taken from GlobalOptions on each call.
    QString ini() const { return GlobalOptions->FIniFileName; }

    // Rebuilt by init before every test function and data row, so each row starts with a new
    // fixture.
    std::unique_ptr<AppFixture> fixture;
};

void TestOptionsForm::init()
{
    // Every expected control text below is written for this one default locale.
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    fixture = std::make_unique<AppFixture>();
}

void TestOptionsForm::cleanup()
{
    // Gone by the end of this test, also when the comparison fails.
    const std::unique_ptr<AppFixture> done = std::move(fixture);
    // Fails the test if the fixture reports anything left over once the test has run.
    QCOMPARE(done->leftOvers(), QStringList());
}

void TestOptionsForm::open(const std::function<void(TOptionsForm &)> &script)
{
    // ModalRunner::exec below hands the running dialog to the script queued under OptionsForm;
    // each script closes the dialog itself and checks isVisible, and Rejected is simply the
    // handler's return value.
    fixture->dialogs.queue(QStringLiteral("OptionsForm"), [script](QDialog &dialog) {
        script(static_cast<TOptionsForm &>(dialog));
        return int(QDialog::Rejected);
    });
    // A stack dialog: it and its controls are gone when open returns, so checks on GlobalOptions
    // and on the file come after the call.
    TOptionsForm dialog;
    ModalRunner::exec(dialog);
}

void TestOptionsForm::opensOnTheSettingsFileAsItStands_data()
{
    QTest::addColumn<QByteArray>("timer");
    QTest::addColumn<Shown>("shown");
    // With no file, every control shows its default, and Cancel must not create the file.
    QTest::newRow("no file: defaults") << QByteArray() << Shown{5, "18:00:00", false, "0", true, true, false};
    QTest::newRow("every key") << QByteArray("Refresh Rate=12\nCutoff Time=17:30\nConfirm Exit=1\nRounding=6\n"
                                             "Auto Stop On Exit=0\nAuto Stop=0\nAuto Backup=1\n")
                               << Shown{12, "17:30:00", true, "6", false, false, true};
    // Key names match regardless of case, 0x0A reads as 10, 2 counts as checked, an unreadable
    // Auto Stop keeps its default, missing keys take theirs, and a cut-off that carries a date
    // shows only its time.
    QTest::newRow("other forms") << QByteArray("refresh rate=0x0A\nCUTOFF TIME=01/02/2026 16:45:00\nConfirm Exit=2\n"
                                               "Rounding=7\nAuto Stop=abc\n")
                                 << Shown{10, "16:45:00", true, "7", true, true, false};
    // Values outside the spin box arrows' range and a negative rounding are shown as the file
    // holds them, not clamped.
    QTest::newRow("outside what the controls offer") << QByteArray("Refresh Rate=120\nRounding=-15\n")
                                                     << Shown{120, "18:00:00", false, "-15", true, true, false};
}

// The dialog reads the file again as it opens: a value written there by hand while the
// program runs is shown, and is in force in the program from then on.
void TestOptionsForm::opensOnTheSettingsFileAsItStands()
{
    QFETCH(QByteArray, timer);
    // Only a non-empty row writes a file, so the defaults row starts with none.
    if (!timer.isEmpty())
        writeBytes(ini(), "[TIMER]\n" + timer);
    open([](TOptionsForm &dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Tallibar Options"));
        QCOMPARE(dialog.PageControl->currentWidget(), dialog.General);
        QCOMPARE(helpContextOf(dialog.DBCheckBox1), 22);
        QTEST(shownBy(dialog), "shown");
        // Showing the file's values must not count as an edit, so Cancel closes without the
        // discard question.
        QVERIFY(!dialog.IsModified());
        dialog.ButtonCancel->click();
        QVERIFY(!dialog.isVisible());
    });
    QFETCH(Shown, shown);
    QCOMPARE(GlobalOptions->FRefreshRate, shown.refreshRate);
    QCOMPARE(GlobalOptions->FConfirmExit, shown.confirmExit);
    // Opening and cancelling never writes: the file exists afterwards only when the row wrote it
    // beforehand.
    QCOMPARE(QFile::exists(ini()), !timer.isEmpty());
}

void TestOptionsForm::everyEditRoundTripsThroughTheFile()
{
    open([](TOptionsForm &dialog) {
        dialog.DBCheckBox1->click();
        typeInto(editOf(dialog.DBAdvSpinEdit1), QStringLiteral("12"));
        typeInto(dialog.DBComboBox1->lineEdit(), QStringLiteral("45"));
        dialog.DBCheckBox2->click();
        typeInto(dialog.ODDBTimePicker1->lineEdit(), QStringLiteral("17:30"));
        dialog.DBCheckBox3->click();
        dialog.DBCheckBox4->click();
        dialog.ButtonSave->click();
        QVERIFY(!dialog.isVisible());
    });
    // The cut-off, typed as a time alone, is written with a date part, and the whole file must
    // match in the fixed key order.
    const QByteArray timer("Refresh Rate=12\nCutoff Time=30/12/1899 17:30:00\nConfirm Exit=1\nRounding=45\n"
                           "Auto Stop On Exit=0\nAuto Stop=0\nAuto Backup=1\n");
    QCOMPARE(readBytes(ini()), iniWith(timer));
    // encodeTime(17, 30) is the same day-fraction form as the 0.75 the refusal test checks for
    // 18:00.
    QCOMPARE(GlobalOptions->FCutoffTime, encodeTime(17, 30));
    QCOMPARE(GlobalOptions->FRounding, 45);

    // What was saved is what the next opening shows; a pick from the list counts as well.
    open([](TOptionsForm &dialog) {
        QCOMPARE(shownBy(dialog), (Shown{12, "17:30:00", true, "45", false, false, true}));
        dialog.DBComboBox1->setFocus();
        // From 45, the Down arrow moves the combo box to its list entry 0, and Save takes that
        // pick just as it takes typed text.
        QTest::keyClick(dialog.DBComboBox1, Qt::Key_Down);
        QCOMPARE(dialog.DBComboBox1->currentText(), QStringLiteral("0"));
        dialog.ButtonSave->click();
    });
    QCOMPARE(GlobalOptions->FRounding, 0);
}

void TestOptionsForm::closing_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<Close>("close");
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<QByteArray>("written");  // the TIMER lines; empty when no file is written
    // The edited file differs from the default only in Confirm Exit, because closing toggles
    // DBCheckBox2 twice and leaves it where it was.
    const QByteArray edited = QByteArray(DefaultTimer).replace("Confirm Exit=0", "Confirm Exit=1");
    const QByteArray untouched = DefaultTimer;
    const QByteArray none;
    // Answer Ok stands for no question at all: closing queues nothing for it and expects the
    // prompter to have shown no text.
    QTest::newRow("untouched, Cancel") << false << Close::Cancel << Prompter::Answer::Ok << none;
    QTest::newRow("untouched, close box") << false << Close::CloseBox << Prompter::Answer::Ok << none;
    // Save writes the file even when nothing was changed.
    QTest::newRow("untouched, Save writes") << false << Close::Save << Prompter::Answer::Ok << untouched;
    QTest::newRow("Save") << true << Close::Save << Prompter::Answer::Ok << edited;
    QTest::newRow("Cancel, discard") << true << Close::Cancel << Prompter::Answer::Yes << none;
    QTest::newRow("close box, discard") << true << Close::CloseBox << Prompter::Answer::Yes << none;
    // No to the discard question keeps the edits, and this Cancel then ends with the file written
    // exactly as Save would write it.
    QTest::newRow("Cancel, keep") << true << Close::Cancel << Prompter::Answer::No << edited;
}

void TestOptionsForm::closing()
{
    QFETCH(bool, edited);
    QFETCH(Close, close);
    QFETCH(Prompter::Answer, answer);
    QFETCH(QByteArray, written);
    // Only rows that expect the discard question queue an answer for it.
    if (answer != Prompter::Answer::Ok)
        fixture->prompter.queue(answer);
    open([&](TOptionsForm &dialog) {
        if (edited) {
            // Set back to where it was, it is still a change.
            dialog.DBCheckBox2->click();
            dialog.DBCheckBox2->click();
            dialog.DBCheckBox1->click();
        }
        if (close == Close::CloseBox)
            dialog.close();
        else
            (close == Close::Save ? dialog.ButtonSave : dialog.ButtonCancel)->click();
        QVERIFY(!dialog.isVisible());
    });
    QCOMPARE(readBytes(ini()), written.isEmpty() ? QByteArray() : iniWith(written));
    // Confirm Exit turns on only when an edited dialog wrote the file; rows that discard leave
    // GlobalOptions untouched.
    QCOMPARE(GlobalOptions->FConfirmExit, !written.isEmpty() && edited);
    QCOMPARE(fixture->prompter.texts(), answer == Prompter::Answer::Ok ? QStringList() : QStringList{DiscardQuestion});
}

// The discard question is answered by Yes or No alone: Escape, like its close box, leaves
// the dialog open with the edits, neither discarded nor saved.
void TestOptionsForm::escapeOnTheDiscardQuestionKeepsTheEdits()
{
    // Cancel answers the first discard question and Yes answers the second, in the order they are
    // asked.
    fixture->prompter.queue(Prompter::Answer::Cancel);
    fixture->prompter.queue(Prompter::Answer::Yes);
    open([this](TOptionsForm &dialog) {
        dialog.DBCheckBox1->click();
        dialog.ButtonCancel->click();
        const ScriptedPrompter::Shown question = fixture->prompter.shown().constLast();
        QCOMPARE(question.text, DiscardQuestion);
        // The question's own buttons must turn a dismissal into Cancel, so the queued Cancel
        // stands for a real Escape.
        QCOMPARE(Prompter::dismissedAnswer(question.buttons), Prompter::Answer::Cancel);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.DBCheckBox1->isChecked());
        QVERIFY(!QFile::exists(ini()));
        dialog.ButtonCancel->click();
        QVERIFY(!dialog.isVisible());
    });
    QVERIFY(!QFile::exists(ini()));
    // The discarded edit never reached GlobalOptions.
    QVERIFY(!GlobalOptions->FConfirmExit);
}

void TestOptionsForm::untouchedValuesAreWrittenBackUnchanged_data()
{
    QTest::addColumn<QByteArray>("refreshRate");
    QTest::addColumn<int>("arrow");  // 0: none pressed
    QTest::addColumn<QByteArray>("written");
    // Rows with no arrow check that out-of-range file values are written back as read; the stepped
    // rows check where one press lands: 120 down gives 60, and 0 up gives 1.
    QTest::newRow("0 kept") << QByteArray("0") << 0 << QByteArray("0");
    QTest::newRow("120 kept") << QByteArray("120") << 0 << QByteArray("120");
    QTest::newRow("-3 kept") << QByteArray("-3") << 0 << QByteArray("-3");
    QTest::newRow("120 stepped down") << QByteArray("120") << int(Qt::Key_Down) << QByteArray("60");
    QTest::newRow("0 stepped up") << QByteArray("0") << int(Qt::Key_Up) << QByteArray("1");
}

// A value outside what the controls offer (the refresh arrows run from 1 to 60) is shown
// and stays what the file says until the user changes it; so does a cut-off that carries
// a date.
void TestOptionsForm::untouchedValuesAreWrittenBackUnchanged()
{
    QFETCH(QByteArray, refreshRate);
    QFETCH(int, arrow);
    // The cut-off carries its own date so that the check below can see it survive Save untouched.
    writeBytes(ini(), "[TIMER]\nRefresh Rate=" + refreshRate + "\nCutoff Time=01/02/2026 16:45:00\n");
    open([arrow, refreshRate](TOptionsForm &dialog) {
        QCOMPARE(dialog.DBAdvSpinEdit1->text(), QString::fromLatin1(refreshRate));
        dialog.DBCheckBox1->click();
        // A step from outside 1 to 60 lands on the nearer end.
        if (arrow)
            QTest::keyClick(dialog.DBAdvSpinEdit1, Qt::Key(arrow));
        dialog.ButtonSave->click();
        QVERIFY(!dialog.isVisible());
    });
    QFETCH(QByteArray, written);
    const QByteArray saved = readBytes(ini());
    // The surrounding newlines are part of the search, so Refresh Rate=1 cannot match a longer
    // value such as 120.
    QVERIFY2(saved.contains("\nRefresh Rate=" + written + "\n"), saved);
    QVERIFY2(saved.contains("\nCutoff Time=01/02/2026 16:45:00\n"), saved);
    QCOMPARE(GlobalOptions->FRefreshRate, written.toInt());
}

void TestOptionsForm::refusedInputIsMarkedAndNothingIsWritten_data()
{
    // An empty refresh leaves the spin box as it opened; marked holds the object names of the
    // controls expected to be marked, in sorted order.
    QTest::addColumn<QString>("refresh");  // empty: left as it was
    QTest::addColumn<QString>("rounding");
    QTest::addColumn<QString>("cutoff");
    QTest::addColumn<QStringList>("marked");
    // Rounding must be a whole number that is not negative and fits its range; letters, a
    // fraction, eleven nines, an empty box and -15 are each refused.
    QTest::newRow("letters") << "" << "abc" << "18:00" << QStringList{"DBComboBox1"};
    QTest::newRow("fraction") << "" << "1.5" << "18:00" << QStringList{"DBComboBox1"};
    QTest::newRow("too big") << "" << "99999999999" << "18:00" << QStringList{"DBComboBox1"};
    QTest::newRow("empty rounding") << "" << "" << "18:00" << QStringList{"DBComboBox1"};
    QTest::newRow("negative rounding") << "" << "-15" << "18:00" << QStringList{"DBComboBox1"};
    QTest::newRow("emptied cut-off") << "" << "5" << "" << QStringList{"ODDBTimePicker1"};
    QTest::newRow("unreadable cut-off") << "" << "5" << "half past" << QStringList{"ODDBTimePicker1"};
    QTest::newRow("both") << "" << "x" << "" << QStringList{"DBComboBox1", "ODDBTimePicker1"};
    // 0 and 61 lie just outside the 1 to 60 that Save accepts for the refresh rate.
    QTest::newRow("refresh rate 0") << "0" << "5" << "18:00" << QStringList{"DBAdvSpinEdit1"};
    QTest::newRow("refresh rate 61") << "61" << "5" << "18:00" << QStringList{"DBAdvSpinEdit1"};
}

void TestOptionsForm::refusedInputIsMarkedAndNothingIsWritten()
{
    QFETCH(QString, refresh);
    QFETCH(QString, rounding);
    QFETCH(QString, cutoff);
    QFETCH(QStringList, marked);
    // Refused on Save, and again on Cancel when the user keeps the changes; then discarded.
    fixture->prompter.queue(Prompter::Answer::No);
    fixture->prompter.queue(Prompter::Answer::Yes);
    open([&](TOptionsForm &dialog) {
        dialog.DBCheckBox1->click();
        if (!refresh.isEmpty()) {
            typeInto(editOf(dialog.DBAdvSpinEdit1), refresh);
            // The spin box shows out-of-range text as typed; it is refused only on Save.
            QCOMPARE(dialog.DBAdvSpinEdit1->text(), refresh);
        }
        typeInto(dialog.DBComboBox1->lineEdit(), rounding);
        typeInto(dialog.ODDBTimePicker1->lineEdit(), cutoff);
        // Starting from General shows that a refusal switches to ProjectTimer, the page that holds
        // the marked controls.
        dialog.PageControl->setCurrentWidget(dialog.General);
        dialog.ButtonSave->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.PageControl->currentWidget(), dialog.ProjectTimer);
        QStringList names;
        for (const QWidget *control : dialog.ErrorProvider.markedControls())
            names << control->objectName();
        // Sorted so the comparison does not depend on the order in which the controls were marked.
        names.sort();
        QCOMPARE(names, marked);
        dialog.ButtonCancel->click();
        // Keeping the changes re-runs the refused Save, which is why the dialog is still open
        // after the first Cancel.
        QVERIFY(dialog.isVisible());
        dialog.ButtonCancel->click();
        QVERIFY(!dialog.isVisible());
    });
    QVERIFY(!QFile::exists(ini()));
    QVERIFY(!GlobalOptions->FConfirmExit);
    // 0.75 is 18:00 as a fraction of a day, so the refused cut-off never replaced the stored one.
    QCOMPARE(GlobalOptions->FCutoffTime, 0.75);
    const QStringList texts = fixture->prompter.texts();
    // In order: the refusal, the discard question, the same refusal again, and the discard
    // question again; the refusal holds one newline per marked control.
    QCOMPARE(texts.size(), 4);
    QVERIFY(texts.at(0).startsWith(QStringLiteral("The options cannot be saved:")));
    QCOMPARE(texts.at(0).count(QLatin1Char('\n')), marked.size());
    QCOMPARE(texts.mid(1), (QStringList{DiscardQuestion, texts.at(0), DiscardQuestion}));
}

void TestOptionsForm::unwritableFileKeepsTheDialogAndTheSettings()
{
    writeBytes(ini(), "[TIMER]\nRefresh Rate=7\n");
    QString crash;
    // The fixture records in crash the error report raised by the failed write, so the test can
    // check it afterwards.
    fixture->expectCrash(crash);
    open([this](TOptionsForm &dialog) {
        // The file turns into something that cannot be written while the dialog is open.
        QVERIFY(QFile::remove(ini()));
        QVERIFY(QDir().mkdir(ini()));
        dialog.DBCheckBox1->click();
        dialog.ButtonSave->click();
        // The failed Save keeps the dialog open with its edit and changes no GlobalOptions value.
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.DBCheckBox1->isChecked());
        QVERIFY(!GlobalOptions->FConfirmExit);
        QCOMPARE(GlobalOptions->FRefreshRate, 7);

        // Once the file can be written again, the same Save goes through.
        QVERIFY(QDir().rmdir(ini()));
        dialog.ButtonSave->click();
        QVERIFY(!dialog.isVisible());
    });
    QCOMPARE(crash, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(ini()));
    QVERIFY(GlobalOptions->FConfirmExit);
    // Refresh Rate 7 was read before the file was removed, so Save writes it back from the dialog,
    // not from disk.
    QVERIFY(readBytes(ini()).contains("\nRefresh Rate=7\n"));
}

void TestOptionsForm::everyControlIsNamed()
{
    open([](TOptionsForm &dialog) {
        QStringList unnamed;
        for (QWidget *control : dialog.findChildren<QWidget *>()) {
            // Popups (a combo box's list) are windows of their own, named by their owners.
            if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy() || control->window() != &dialog)
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            // A control fails when it has no accessible interface or when its Name is empty or
            // blank; the failure message lists each one by class and object name.
            if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << QString::fromLatin1(control->metaObject()->className()) + u' ' + control->objectName();
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
    });
}

// QTEST_MAIN supplies main and the application object; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestOptionsForm)
#include "tst_optionsform.moc"
