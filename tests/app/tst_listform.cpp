/*
 * Drives the list maintenance dialog against real list files in the application folder. Every case
 * opens the dialog through Execute, with a queued handler that runs the case's script inside it.
 * The cases cover byte-exact round trips and line-end normalisation, and the defaults written for
 * a missing list. They also cover the save question on Cancel, tab order, read and write failures,
 * characters an 8-bit file cannot hold, and entries longer than the column that stores them.
 * Prompter answers are queued before the dialog opens and every message shown is checked
 * afterwards. A fresh AppFixture is made for each test, and cleanup requires it to report no
 * leftovers.
 */
#include "accessibility.h"
#include "appfixture.h"
#include "lookuplists.h"
#include "dialogs/listform.h"
#include "editors/clientform.h"
#include "filebytes.h"
#include "globaloptions.h"
#include "gui/help.h"
#include "tabchain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The question text itself contains a CRLF, so comparisons with the prompter's texts must match it
// exactly.
const QString SaveQuestion =
    QStringLiteral("Changes have been made to the list. Do you wish to save \r\nthese changes?");

QString listPath(const QString &fileName)
{
    return GlobalOptions->FAppFolder + fileName;
}

QByteArray bytesOf(const QString &fileName)
{
    QFile file(listPath(fileName));
    // A missing file reads as the marker "<missing>" rather than as empty bytes, so a list that
    // was never written cannot pass as the empty file the "empty file" row expects.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

enum class Close { Save, Cancel };

}  // namespace

Q_DECLARE_METATYPE(Close)

class ListFormTest : public QObject {
    Q_OBJECT

private slots:
    // Each test function gets its own fixture, so files, queued answers and collected messages
    // never carry over between tests.
    void init() { fixture = std::make_unique<AppFixture>(); }
    void cleanup();

    void bytesRoundTrip_data();
    void bytesRoundTrip();
    void missingListGetsExactlyTheDefaults_data();
    void missingListGetsExactlyTheDefaults();
    void closing_data();
    void closing();
    void tabMovesToTheButtons();
    void failedReadRefusesToSave();
    void failedWriteKeepsTheDialogOpen();
    void charactersTheFileCannotHoldAreNamed();
    void entryLongerThanItsColumn_data();
    void entryLongerThanItsColumn();
    void manyOrVeryLongEntriesKeepTheQuestionSmall_data();
    void manyOrVeryLongEntriesKeepTheQuestionSmall();
    void editorOpensItsList();

private:
    // Opens the dialog on the list file as the main window does, with script inside it.
    void open(const QString &fileName, const QString &caption, const std::function<void(TMaintainListForm &)> &script);

    std::unique_ptr<AppFixture> fixture;
};

void ListFormTest::cleanup()
{
    // Gone by the end of this test, also when the comparison fails.
    const std::unique_ptr<AppFixture> done = std::move(fixture);
    // Moving the fixture into a local first means it is destroyed even when QCOMPARE returns early
    // on a failed comparison.
    QCOMPARE(done->leftOvers(), QStringList());
}

void ListFormTest::open(const QString &fileName, const QString &caption,
                        const std::function<void(TMaintainListForm &)> &script)
{
    // The handler stands in for the dialog's modal run: it casts the dialog, runs the script on
    // the open window and reports Rejected. The Save and Cancel buttons in each script decide what
    // is written.
    fixture->dialogs.queue(QStringLiteral("MaintainListForm"), [script](QDialog &dialog) {
        script(static_cast<TMaintainListForm &>(dialog));
        return int(QDialog::Rejected);
    });
    // Execute must come after the handler is queued, since it is what brings up the dialog the
    // handler acts on.
    TMaintainListForm::Execute(fileName, caption);
}

void ListFormTest::bytesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("euro sign and an empty line")
        << QByteArray("TAXI\r\n\r\n\x80uro\r\n") << QByteArray("TAXI\r\n\r\n\x80uro\r\n");
    QTest::newRow("empty last entry") << QByteArray("A\r\n\r\n") << QByteArray("A\r\n\r\n");
    QTest::newRow("one empty entry") << QByteArray("\r\n") << QByteArray("\r\n");
    QTest::newRow("empty file") << QByteArray() << QByteArray();
    QTest::newRow("blanks kept") << QByteArray(" A \r\nA\r\nA\r\n") << QByteArray(" A \r\nA\r\nA\r\n");
    // Lone LF and lone CR both become CRLF on save, and the last entry gains a CRLF though the
    // file had none.
    QTest::newRow("other line ends") << QByteArray("A\nB\rC") << QByteArray("A\r\nB\r\nC\r\n");
}

void ListFormTest::bytesRoundTrip()
{
    QFETCH(QByteArray, stored);
    // The file is written before the dialog opens so the dialog reads these bytes; saving without
    // typing must write them back byte for byte.
    writeBytes(listPath(QStringLiteral("triptype.txt")), stored);
    open(QStringLiteral("triptype.txt"), QStringLiteral("Trip Types"), [](TMaintainListForm &dialog) {
        dialog.SaveButton->click();
    });
    QTEST(bytesOf(QStringLiteral("triptype.txt")), "saved");
}

void ListFormTest::missingListGetsExactlyTheDefaults_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("defaults");
    QTest::newRow("project status")
        << "projectstatus.txt" << "Project Status List"
        << QByteArray("PENDING\r\nIN PROGRESS\r\nCANCELLED\r\nSUSPENDED\r\nNOT YET STARTED\r\n");
    QTest::newRow("payment types")
        << "paymenttype.txt" << "Payment Types"
        << QByteArray("CHEQUE\r\nCASH\r\nCOMPANY CHEQUE\r\nCREDIT CARD\r\nCOMPANY ACCOUNT\r\nDIRECT DEBIT\r\n");
    QTest::newRow("credit categories") << "crcategories.txt" << "Credit Categories"
                                       << QByteArray("REFUND\r\nSALARY\r\nCONSULTING FEE\r\n");
    QTest::newRow("debit categories")
        << "drcategories.txt" << "Debit Categories"
        << QByteArray("TRANSPORT - TAXI\r\nTRANSPORT - TRAIN\r\nTRANSPORT - AIR\r\nTRANSPORT - SEA\r\n"
                      "TRANSPORT - RAIL\r\nSOFTWARE\r\nHARDWARE\r\nBOOKS\r\n");
    QTest::newRow("trip types") << "triptype.txt" << "Trip Types"
                                << QByteArray("SALES CALL\r\nSUPPORT\r\nCONFERENCE\r\nSEMINAR\r\n");
}

void ListFormTest::missingListGetsExactlyTheDefaults()
{
    QFETCH(QString, fileName);
    QFETCH(QString, caption);
    QFETCH(QByteArray, defaults);
    // The fixture starts with no list file, so the dialog has to supply the defaults itself.
    QVERIFY(!QFileInfo::exists(listPath(fileName)));
    open(fileName, caption, [&](TMaintainListForm &dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Maintain ") + caption);
        QCOMPARE(helpContextOf(&dialog), 24);
        QCOMPARE(controlsWithoutAccessibleName(dialog).join(", "), QString());
        // The editor shows entries separated by plain LF, so CRLF in the expected file bytes is
        // turned into LF before comparing.
        const QString shown = QString::fromLatin1(defaults).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QCOMPARE(dialog.Memo1->toPlainText(), shown);
        dialog.CancelButton->click();  // nothing typed: no question
        QVERIFY(!dialog.isVisible());
    });
    // The defaults are on disk even though the dialog was left with Cancel.
    QCOMPARE(bytesOf(fileName), defaults);
    QVERIFY(fixture->prompter.texts().isEmpty());
}

void ListFormTest::closing_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<Close>("close");
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("shown");
    const QByteArray before("A\r\nB\r\n");
    const QByteArray edited("A\r\nB\r\nC\r\n");
    // "Save untouched" writes the file again, yet its bytes are unchanged.
    QTest::newRow("Save untouched rewrites") << false << Close::Save << Prompter::Answer::Ok << before << QStringList();
    QTest::newRow("Save") << true << Close::Save << Prompter::Answer::Ok << edited << QStringList();
    QTest::newRow("Cancel untouched") << false << Close::Cancel << Prompter::Answer::Ok << before << QStringList();
    QTest::newRow("Cancel, Yes") << true << Close::Cancel << Prompter::Answer::Yes << edited
                                 << QStringList{SaveQuestion};
    QTest::newRow("Cancel, No") << true << Close::Cancel << Prompter::Answer::No << before
                                << QStringList{SaveQuestion};
}

void ListFormTest::closing()
{
    QFETCH(bool, typed);
    QFETCH(Close, close);
    QFETCH(Prompter::Answer, answer);
    writeBytes(listPath(QStringLiteral("paymenttype.txt")), "A\r\nB\r\n");
    // Ok serves as the marker for "no question expected", so nothing is queued and any unexpected
    // question would show up in the prompter's texts.
    if (answer != Prompter::Answer::Ok)
        fixture->prompter.queue(answer);
    open(QStringLiteral("paymenttype.txt"), QStringLiteral("Payment Types"), [&](TMaintainListForm &dialog) {
        if (typed) {
            // The cursor goes to the end first so the typed C lands after the last CRLF-terminated
            // entry and saves as a third entry.
            dialog.Memo1->moveCursor(QTextCursor::End);
            QTest::keyClicks(dialog.Memo1, QStringLiteral("C"));
        }
        (close == Close::Save ? dialog.SaveButton : dialog.CancelButton)->click();
        QVERIFY(!dialog.isVisible());
    });
    QTEST(bytesOf(QStringLiteral("paymenttype.txt")), "stored");
    QTEST(fixture->prompter.texts(), "shown");
}

// Tab leaves the list for Save and Cancel; it never types a tab into an entry.
void ListFormTest::tabMovesToTheButtons()
{
    writeBytes(listPath(QStringLiteral("triptype.txt")), "SALES CALL\r\n");
    open(QStringLiteral("triptype.txt"), QStringLiteral("Trip Types"), [](TMaintainListForm &dialog) {
        // The dialog is made active before focus is set, so QApplication::focusWidget reports
        // where Tab moved focus.
        QApplication::setActiveWindow(&dialog);
        dialog.Memo1->setFocus();
        QCOMPARE(tabChain(&dialog), (QList<QWidget *>{dialog.Memo1, dialog.SaveButton, dialog.CancelButton}));
        dialog.Memo1->moveCursor(QTextCursor::Start);
        QTest::keyClick(dialog.Memo1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.SaveButton);
        // The text is unchanged after Tab, so no tab character was inserted into the entry.
        QCOMPARE(dialog.Memo1->toPlainText(), QStringLiteral("SALES CALL\n"));
        // Shift+Tab from Save returns focus to the list, so the chain runs both ways.
        QTest::keyClick(dialog.SaveButton, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), dialog.Memo1);
        dialog.SaveButton->click();
    });
    QCOMPARE(bytesOf(QStringLiteral("triptype.txt")), QByteArray("SALES CALL\r\n"));
}

// A list that cannot be read is never saved over: Save names the reason and the dialog
// stays open; Cancel leaves without a question, since nothing could be saved.
void ListFormTest::failedReadRefusesToSave()
{
    // A list in a folder that does not exist cannot be read.
    open(QStringLiteral("gone/list.txt"), QStringLiteral("Gone"), [](TMaintainListForm &dialog) {
        // Opening a path in a missing folder still shows the dialog; the first message shown is
        // the read error.
        QVERIFY2(dialog.isVisible(), "an unreadable list still opens the dialog");
        QTest::keyClicks(dialog.Memo1, QStringLiteral("typed"));
        dialog.SaveButton->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Memo1->toPlainText(), QStringLiteral("typed"));
        dialog.CancelButton->click();
        QVERIFY(!dialog.isVisible());
    });
    const QStringList errors = fixture->prompter.texts();
    // There are exactly two messages: the read error from opening and the refusal from Save.
    // Cancel adds none.
    QCOMPARE(errors.size(), 2);
    QVERIFY(errors.at(0).startsWith(QStringLiteral("Cannot open file")));
    // The refusal repeats the original read error after its own line, joined by CRLF.
    QCOMPARE(errors.at(1), QStringLiteral("The list could not be read, so it is not saved.\r\n") + errors.at(0));
}

// A list read but not written (its folder went away meanwhile) keeps the dialog open with
// the user's text; Cancel then asks again.
void ListFormTest::failedWriteKeepsTheDialogOpen()
{
    // The list lives in its own subfolder so the script can delete the folder after the dialog has
    // read the file.
    QVERIFY(QDir().mkpath(listPath(QStringLiteral("lists"))));
    writeBytes(listPath(QStringLiteral("lists/list.txt")), "A\r\n");
    QStringList crashes;
    // The failed file creation is reported through expectCrash, which collects it in crashes
    // rather than the prompter.
    fixture->expectCrash(crashes);
    // This No answers the save question that Cancel asks because the typed B is still unsaved.
    fixture->prompter.queue(Prompter::Answer::No);
    open(QStringLiteral("lists/list.txt"), QStringLiteral("Lists"), [](TMaintainListForm &dialog) {
        // The folder is removed while the dialog is open, so reading has succeeded and only the
        // write can fail.
        QVERIFY(QDir(listPath(QStringLiteral("lists"))).removeRecursively());
        dialog.Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(dialog.Memo1, QStringLiteral("B"));
        dialog.SaveButton->click();
        QVERIFY(dialog.isVisible());
        // After the failed write the user's text is still there, with the typed B after the entry
        // read from the file.
        QCOMPARE(dialog.Memo1->toPlainText(), QStringLiteral("A\nB"));
        dialog.CancelButton->click();
        QVERIFY(!dialog.isVisible());
    });
    QCOMPARE(crashes.size(), 1);
    QVERIFY(crashes.at(0).startsWith(QStringLiteral("Cannot create file")));
    QCOMPARE(fixture->prompter.texts(), QStringList{SaveQuestion});
}

// A character the 8-bit file cannot hold is named before anything is written, never stored
// as '?'; once it is replaced, the list saves.
void ListFormTest::charactersTheFileCannotHoldAreNamed()
{
    writeBytes(listPath(QStringLiteral("triptype.txt")), "SUPPORT\r\n");
    open(QStringLiteral("triptype.txt"), QStringLiteral("Trip Types"), [](TMaintainListForm &dialog) {
        // The text holds some characters an 8-bit file can hold and others it cannot; one of the
        // latter appears twice.
        dialog.Memo1->setPlainText(QStringLiteral("CAF\u00c9 \u20ac\nTEA \u2615 \u03a9\nMORE \u2615 \U0001F600\n"));
        dialog.SaveButton->click();
        // Save refuses while any character cannot be stored, so the dialog stays open and nothing
        // is written.
        QVERIFY(dialog.isVisible());
        dialog.Memo1->setPlainText(QStringLiteral("CAF\u00c9 \u20ac\nTEA\n"));
        dialog.SaveButton->click();
        QVERIFY(!dialog.isVisible());
    });
    // Only the characters the file cannot hold are named, each once, in order of first appearance.
    QCOMPARE(fixture->prompter.texts(),
             QStringList{QStringLiteral("The list cannot hold these characters: \u2615 \u03a9 \U0001F600\r\n"
                                        "Remove or replace them, then save again.")});
    // The characters the file can hold are written as single bytes, and each entry ends in CRLF.
    QCOMPARE(bytesOf(QStringLiteral("triptype.txt")), QByteArray("CAF\xc9 \x80\r\nTEA\r\n"));
}

// An entry longer than the column a record stores it in is named, and saved only when the
// user agrees: statuses are kept to 20 characters, categories to 50.
void ListFormTest::entryLongerThanItsColumn_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<bool>("saved");

    // This entry is 21 characters long, so left(20) gives an entry exactly at the status limit.
    const QString twentyOne = QStringLiteral("AWAITING CONFIRMATION");
    QTest::newRow("status of 20") << "projectstatus.txt" << twentyOne.left(20) << Prompter::Answer::Ok << true;
    QTest::newRow("status of 21, kept") << "projectstatus.txt" << twentyOne << Prompter::Answer::Yes << true;
    QTest::newRow("status of 21, back to the list") << "projectstatus.txt" << twentyOne << Prompter::Answer::No
                                                    << false;
    // The same 21-character entry is within the 50-character limit for categories, so it saves
    // with no question.
    QTest::newRow("category of 21") << "drcategories.txt" << twentyOne << Prompter::Answer::Ok << true;
    QTest::newRow("category of 51") << "drcategories.txt" << QString(51, u'X') << Prompter::Answer::Yes << true;
}

void ListFormTest::entryLongerThanItsColumn()
{
    QFETCH(QString, fileName);
    QFETCH(QString, entry);
    QFETCH(Prompter::Answer, answer);
    QFETCH(bool, saved);
    writeBytes(listPath(fileName), "A\r\n");
    if (answer != Prompter::Answer::Ok)
        fixture->prompter.queue(answer);
    open(fileName, QStringLiteral("List"), [&](TMaintainListForm &dialog) {
        dialog.Memo1->setPlainText(QStringLiteral("A\n") + entry + u'\n');
        dialog.SaveButton->click();
        // A saved list closes the dialog; refusing the question returns to the list with the
        // dialog still open.
        QCOMPARE(dialog.isVisible(), !saved);
        if (!saved)
            dialog.CancelButton->click();
    });
    QCOMPARE(bytesOf(fileName), saved ? "A\r\n" + entry.toLatin1() + "\r\n" : QByteArray("A\r\n"));
    // Only the project status file starts with 'p' among the files used here, so it alone gets the
    // 20-character limit.
    const int length = fileName.startsWith(u'p') ? 20 : 50;
    const QStringList question{QStringLiteral("A record keeps only %1 characters of an entry; these are longer and "
                                              "would be cut:\r\n%2\r\nSave the list all the same?")
                                   .arg(length)
                                   .arg(entry)};
    // Rows answered Ok expect no message at all; the others expect the question naming this entry.
    QCOMPARE(fixture->prompter.texts(), answer == Prompter::Answer::Ok ? QStringList() : question);
}

// However many entries are too long, and however long they are, the question names a few,
// cut to a line, and counts the rest.
void ListFormTest::manyOrVeryLongEntriesKeepTheQuestionSmall_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("named");
    QStringList many;
    // Each entry is 25 characters, so all 300 exceed the 20-character status limit.
    for (int i = 1; i <= 300; ++i)
        many << QStringLiteral("STATUS NUMBER %1 OF MANY").arg(i, 3, 10, QLatin1Char('0'));
    QTest::newRow("300 entries") << many
                                 << "STATUS NUMBER 001 OF MANY\r\nSTATUS NUMBER 002 OF MANY\r\nSTATUS NUMBER 003 OF MANY\r\n"
                                    "STATUS NUMBER 004 OF MANY\r\nSTATUS NUMBER 005 OF MANY\r\nand 295 more";
    // A single entry of 5,000 characters is cut to its first 60, followed by "...".
    QTest::newRow("one of 5,000 characters") << QStringList{QString(5000, u'W')} << QString(60, u'W') + "...";
}

void ListFormTest::manyOrVeryLongEntriesKeepTheQuestionSmall()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, named);
    writeBytes(listPath(QStringLiteral("projectstatus.txt")), "A\r\n");
    // No is queued for the length question, which keeps the list unsaved before Cancel closes the
    // dialog.
    fixture->prompter.queue(Prompter::Answer::No);
    open(QStringLiteral("projectstatus.txt"), QStringLiteral("Project Status List"), [&](TMaintainListForm &dialog) {
        dialog.Memo1->setPlainText(entries.join(u'\n'));
        dialog.SaveButton->click();
        dialog.CancelButton->click();
    });
    QCOMPARE(fixture->prompter.texts(),
             QStringList{QStringLiteral("A record keeps only 20 characters of an entry; these are longer and would "
                                        "be cut:\r\n%1\r\nSave the list all the same?")
                             .arg(named)});
}

void ListFormTest::editorOpensItsList()
{
    // The subclass sets the list file and caption before calling the base MaintainList, which
    // opens the dialog with those values.
    class ListEditor : public TEditClient {
    public:
        void MaintainList(QObject *Sender) override
        {
            FListFile = QStringLiteral("drcategories.txt");
            FListCaption = QStringLiteral("Debit Categories");
            TEditClient::MaintainList(Sender);
        }
    };
    QString caption;
    // The handler only records the title and rejects, so the test sees which list the editor asked
    // for.
    fixture->dialogs.queue(QStringLiteral("MaintainListForm"), [&caption](QDialog &dialog) {
        caption = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    ListEditor editor;
    // A null sender is passed, since this call does not use it to choose the list.
    editor.MaintainList(nullptr);
    QCOMPARE(caption, QStringLiteral("Maintain Debit Categories"));
    // The file did not exist before, so its first bytes show the debit category defaults were
    // written.
    QVERIFY(bytesOf(QStringLiteral("drcategories.txt")).startsWith("TRANSPORT - TAXI\r\n"));
}

QTEST_MAIN(ListFormTest)
#include "tst_listform.moc"
