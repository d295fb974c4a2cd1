/*
 * Tests the general-ledger entry dialog TEditGenLedger through its add and edit paths, checking
 * both what its widgets show and what reaches the account table. Each test queues a handler
 * through script() that runs when the "EditGenLedger" dialog is shown. The handler inspects the
 * widgets and drives them with simulated keys and clicks; the test then calls AddRecord or
 * EditRecord and reads the single stored row back with entry(). init builds a fresh AppFixture
 * with two clients, each owning one top-level project, and cleanup fails the test if
 * fixture->leftOvers() is not empty. Amounts are compared in the currency's scaled integer form,
 * where 12.50 is 125000.
 */
#include "DataModule.h"
#include "appfixture.h"
#include "lookuplists.h"
#include "dialogs/listform.h"
#include "editors/glform.h"
#include "globaloptions.h"
#include "picking.h"
#include "tabchain.h"
#include "typing.h"
#include "widgets/datetimeboxes.h"
#include "widgets/editbutton.h"
#include "widgets/moneyedit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The entries of a combo box, in the order shown.
QStringList entriesOf(const QComboBox *combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

// Chooses an entry of a type box with the arrow keys.
void chooseType(QComboBox *type, const QString &entry)
{
    // findText gives -1 when the entry is absent; the loop then presses Up on each step, and the
    // limit of count()+1 presses ends it either way instead of looping forever.
    const int target = type->findText(entry);
    // Arrow keys go through the box's own key handling, so its change signals fire as they do for
    // a user; going from no choice (index -1) to DEBIT at index 1, Down is pressed until the index
    // reaches 1.
    for (int step = 0; step <= type->count() && type->currentIndex() != target; ++step)
        QTest::keyClick(type, type->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

// One account row as entry() reads it; credit and debit are scaled currency integers, so 12.50 is
// 125000.
struct Entry {
    QString type;
    qint64 credit;
    qint64 debit;
    QString category;
    QString client;
    QString project;
};

// The one ledger entry.
Entry entry()
{
    // All account rows are read; each test stores at most one, so any other count is treated as a
    // failure below.
    const ResultSet rows = dmData->MainDB.select(
        QStringLiteral("SELECT GL_Type, GL_CreditAmount, GL_DebitAmount, GL_Category, GL_CL, GL_PR FROM account"));
    // The type then reads "not one row", which matches no expected type, and the other members are
    // left empty or zero.
    if (rows.rows.size() != 1)
        return {QStringLiteral("not one row")};
    const QList<Variant> &row = rows.rows.first();
    // Positions follow the SELECT list: type, credit, debit, category, client key, project key.
    return {row.at(0).toText(), row.at(1).toCurrency().scaled(), row.at(2).toCurrency().scaled(),
            row.at(3).toText(), row.at(4).toText(), row.at(5).toText()};
}

// An open query over every Account row, in the form EditRecord takes; the tests insert one row, so
// index 0 in EditRecord is that row.
Query accountList()
{
    Query query(QStringLiteral("dbMain"));
    query.setSql(QStringLiteral("SELECT * FROM Account"));
    query.open();
    return query;
}

}  // namespace

class GenLedgerFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newEntryStartsWithoutTypeOrCategories();
    void amountGoesToTheColumnOfItsType_data();
    void amountGoesToTheColumnOfItsType();
    void editedEntry_data();
    void editedEntry();
    void storedColumnsStayUntilAmountOrTypeChange_data();
    void storedColumnsStayUntilAmountOrTypeChange();
    void pick_data();
    void pick();
    void listButtons_data();
    void listButtons();
    void unreadableCategoryListIsReported();
    void opensInItsFirstFieldAndEveryStopHasAName();

private:
    void script(const std::function<void(TEditGenLedger &)> &inside);
    // A credit of 12.50 to Acme's Site, in a category the list does not hold.
    void insertCredit();

    // Made in init and destroyed in cleanup, so each test function and each data row starts from
    // its own data.
    std::unique_ptr<AppFixture> fixture;
};

void GenLedgerFormTest::init()
{
    // Set before the fixture is made, so shown amounts such as "12.50" do not depend on the
    // machine's locale.
    QLocale::setDefault(QLocale(QStringLiteral("en_AU")));
    fixture = std::make_unique<AppFixture>();
    fixture->insert("client", {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    fixture->insert("client", {{"CL_PK", "{C2}"}, {"CL_Name", "Bravo"}});
    // PR_PR naming the project's own key, with level 1, makes Site and Shed top-level projects of
    // Acme and Bravo; the pick tests rely on which client owns which project.
    fixture->insert("project", {{"PR_PK", "{P1}"}, {"PR_Name", "Site"}, {"PR_CL", "{C1}"}, {"PR_PR", "{P1}"},
                                {"PR_LevelNo", 1}});
    fixture->insert("project", {{"PR_PK", "{P2}"}, {"PR_Name", "Shed"}, {"PR_CL", "{C2}"}, {"PR_PR", "{P2}"},
                                {"PR_LevelNo", 1}});
}

void GenLedgerFormTest::cleanup()
{
    // Checked before the reset, while the fixture still exists to report what it holds.
    QCOMPARE(fixture->leftOvers(), QStringList());
    fixture.reset();
}

void GenLedgerFormTest::script(const std::function<void(TEditGenLedger &)> &inside)
{
    // The callable captures inside by value, so it stays valid after script returns, until the
    // dialog is shown during AddRecord or EditRecord.
    fixture->dialogs.queue(QStringLiteral("EditGenLedger"), [inside](QDialog &dialog) {
        inside(static_cast<TEditGenLedger &>(dialog));
        // Rejected is what the handler hands back; tests that click Save still expect the record
        // call to report a save.
        return int(QDialog::Rejected);
    });
}

void GenLedgerFormTest::insertCredit()
{
    // 125000 scaled is the 12.50 the edit tests expect to see, and "OLD CATEGORY" is not in the
    // credit category list, so these tests also show how an unlisted stored category is handled.
    fixture->insert("account", {{"GL_PK", "{G1}"},
                                {"GL_Type", "CREDIT"},
                                {"GL_Category", "OLD CATEGORY"},
                                {"GL_CreditAmount", Currency::fromScaled(125000)},
                                {"GL_DebitAmount", Currency()},
                                {"GL_CL", "{C1}"},
                                {"GL_PR", "{P1}"}});
}

void GenLedgerFormTest::newEntryStartsWithoutTypeOrCategories()
{
    // The category lists are text files in the application folder; the test expects neither file
    // to exist until a type is chosen.
    const QString credits = GlobalOptions->FAppFolder + QStringLiteral("crcategories.txt");
    const QString debits = GlobalOptions->FAppFolder + QStringLiteral("drcategories.txt");
    script([&](TEditGenLedger &e) {
        QCOMPARE(e.windowTitle(), QStringLiteral("Add Account"));
        QCOMPARE(e.GL_Type->currentIndex(), -1);
        QCOMPARE(e.GL_Category->count(), 0);
        QCOMPARE(e.GL_Date->text(), QString());
        QCOMPARE(e.GL_Amount->text(), QStringLiteral("0.00"));
        QCOMPARE(entriesOf(e.GL_Type), (QStringList{"CREDIT", "DEBIT"}));
        QCOMPARE(entriesOf(e.GL_PaymentType), (QStringList{"CASH", "CHEQUE", "COMPANY ACCOUNT", "COMPANY CHEQUE",
                                                           "CREDIT CARD", "DIRECT DEBIT"}));
        QVERIFY(!QFile::exists(credits) && !QFile::exists(debits));

        // Choosing DEBIT creates the debit list file with its 8 entries and fills the category box
        // from it.
        chooseType(e.GL_Type, QStringLiteral("DEBIT"));
        QCOMPARE(ReadListFile(debits).size(), 8);
        QCOMPARE(e.GL_Category->count(), 8);
        QCOMPARE(e.GL_Category->itemText(0), QStringLiteral("BOOKS"));
        chooseType(e.GL_Type, QStringLiteral("CREDIT"));
        QCOMPARE(entriesOf(e.GL_Category), (QStringList{"CONSULTING FEE", "REFUND", "SALARY"}));
        // The file keeps its own order, while the box shows the same entries sorted.
        QCOMPARE(ReadListFile(credits), (QStringList{"REFUND", "SALARY", "CONSULTING FEE"}));
    });
    TEditGenLedger editor;
    // The handler closes the dialog without saving, so AddRecord reports false and no row is
    // written.
    QVERIFY(!editor.AddRecord());
}

void GenLedgerFormTest::amountGoesToTheColumnOfItsType_data()
{
    QTest::addColumn<QString>("type");  // empty: none chosen
    QTest::addColumn<QString>("amount");
    QTest::addColumn<qint64>("credit");
    QTest::addColumn<qint64>("debit");
    // Worked case: "12.50" with CREDIT is stored as 125000 in the credit column and zero in the
    // debit column.
    QTest::newRow("a credit") << "CREDIT" << "12.50" << qint64(125000) << qint64(0);
    QTest::newRow("a debit") << "DEBIT" << "12.50" << qint64(0) << qint64(125000);
    // With no type chosen, the amount lands in the debit column and the stored type stays empty.
    QTest::newRow("no type is a debit") << "" << "12.50" << qint64(0) << qint64(125000);
    // "0,0001" is read with the comma as the decimal point, giving the smallest scaled unit, 1.
    QTest::newRow("four decimals, a comma for the point") << "CREDIT" << "0,0001" << qint64(1) << qint64(0);
    // The box takes no fifth decimal and no minus sign.
    QTest::newRow("a fifth decimal") << "CREDIT" << "3.141592" << qint64(31415) << qint64(0);
    // As with "3.141592", which is kept as 3.1415 or 31415, whatever the box refuses is left out:
    // "-7" becomes 7, stored as 70000 in the debit column.
    QTest::newRow("a minus sign") << "DEBIT" << "-7" << qint64(0) << qint64(70000);
}

void GenLedgerFormTest::amountGoesToTheColumnOfItsType()
{
    QFETCH(QString, type);
    QFETCH(QString, amount);
    QFETCH(qint64, credit);
    QFETCH(qint64, debit);
    script([&](TEditGenLedger &e) {
        if (!type.isEmpty())
            chooseType(e.GL_Type, type);
        typeInto(e.GL_Amount, amount);
        e.SaveButton->click();
        // Save closes the dialog itself; the row is read only after AddRecord returns.
        QVERIFY(!e.isVisible());
    });
    TEditGenLedger editor;
    QVERIFY(editor.AddRecord());
    const Entry saved = entry();
    // The stored type is the chosen text, or empty when no type was chosen.
    QCOMPARE(saved.type, type);
    QCOMPARE(saved.credit, credit);
    QCOMPARE(saved.debit, debit);
}

void GenLedgerFormTest::editedEntry_data()
{
    QTest::addColumn<QString>("type");    // empty: left as it was
    QTest::addColumn<QString>("amount");  // empty: left as it was
    QTest::addColumn<qint64>("credit");
    QTest::addColumn<qint64>("debit");
    // Worked cases: the stored 12.50 stays as 125000 credit when nothing changes, choosing DEBIT
    // moves the same 125000 to the debit column, and "20.1234" is kept to four decimals as 201234.
    QTest::newRow("nothing changed") << "" << "" << qint64(125000) << qint64(0);
    QTest::newRow("the type changed") << "DEBIT" << "" << qint64(0) << qint64(125000);
    QTest::newRow("the amount changed") << "" << "20.1234" << qint64(201234) << qint64(0);
}

void GenLedgerFormTest::editedEntry()
{
    QFETCH(QString, type);
    QFETCH(QString, amount);
    QFETCH(qint64, credit);
    QFETCH(qint64, debit);
    insertCredit();
    // Whether anything was edited decides both whether Save is enabled and whether Cancel asks a
    // question.
    const bool changed = !type.isEmpty() || !amount.isEmpty();
    script([&](TEditGenLedger &e) {
        QCOMPARE(e.windowTitle(), QStringLiteral("Edit Account"));
        QCOMPARE(e.GL_Amount->text(), QStringLiteral("12.50"));
        QCOMPARE(e.CL_Name->text(), QStringLiteral("Acme"));
        QCOMPARE(e.PR_Name->text(), QStringLiteral("Site"));
        // The credit list is loaded for the stored CREDIT type, but OLD CATEGORY is not in it, so
        // no entry is current.
        QCOMPARE(entriesOf(e.GL_Category), (QStringList{"CONSULTING FEE", "REFUND", "SALARY"}));
        QCOMPARE(e.GL_Category->currentIndex(), -1);
        if (!type.isEmpty())
            chooseType(e.GL_Type, type);
        if (!amount.isEmpty())
            typeInto(e.GL_Amount, amount);
        QCOMPARE(e.SaveButton->isEnabled(), changed);
        // Cancel, not Save: with edits pending, the dialog asks before it closes.
        e.CancelButton->click();
        QVERIFY(!e.isVisible());
    });
    // The queued Yes answers that question; the saved values below show that this answer writes
    // the edits.
    if (changed)
        fixture->prompter.queue(Prompter::Answer::Yes);
    Query list = accountList();
    TEditGenLedger editor;
    // EditRecord reports a save only when something changed and the question was answered.
    QCOMPARE(editor.EditRecord(list, 0), changed);
    // Exactly one question when the form was edited, and none when it was left as loaded.
    QCOMPARE(fixture->prompter.shown().size(), changed ? 1 : 0);
    const Entry saved = entry();
    QCOMPARE(saved.credit, credit);
    QCOMPARE(saved.debit, debit);
    // A category that the list no longer holds stays.
    QCOMPARE(saved.category, QStringLiteral("OLD CATEGORY"));
}

// Rows as other programs left them: a type in another case, a type that is neither entry,
// amounts in both columns. The window shows the type as stored and the amount of its column;
// the row keeps both columns until the amount or the type is changed.
void GenLedgerFormTest::storedColumnsStayUntilAmountOrTypeChange_data()
{
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<qint64>("storedCredit");
    QTest::addColumn<qint64>("storedDebit");
    QTest::addColumn<QString>("shownType");
    QTest::addColumn<QString>("shownAmount");
    QTest::addColumn<QString>("type");    // empty: left as it was
    QTest::addColumn<QString>("amount");  // empty: left as it was
    QTest::addColumn<qint64>("credit");
    QTest::addColumn<qint64>("debit");
    // Lower-case "credit" is shown as CREDIT with its 50.00, and typing only notes writes the
    // 500000 credit back untouched.
    QTest::newRow("lower-case credit, notes only")
        << "credit" << qint64(500000) << qint64(0) << "CREDIT" << "50.00" << "" << "" << qint64(500000) << qint64(0);
    QTest::newRow("lower-case credit, amount changed")
        << "credit" << qint64(500000) << qint64(0) << "CREDIT" << "50.00" << "" << "60" << qint64(600000) << qint64(0);
    // Refund is neither entry, so the box shows it as its placeholder, and the amount shown is the
    // debit column, 30.00, as for a row without a type.
    QTest::newRow("neither entry, notes only")
        << "Refund" << qint64(500000) << qint64(300000) << "Refund" << "30.00" << "" << "" << qint64(500000)
        << qint64(300000);
    QTest::newRow("both columns, notes only")
        << "CREDIT" << qint64(500000) << qint64(200000) << "CREDIT" << "50.00" << "" << "" << qint64(500000)
        << qint64(200000);
    // Changing the amount to 60 writes 600000 credit and clears the stored debit of 200000 to
    // zero.
    QTest::newRow("both columns, amount changed")
        << "CREDIT" << qint64(500000) << qint64(200000) << "CREDIT" << "50.00" << "" << "60" << qint64(600000)
        << qint64(0);
    // Switching to DEBIT moves the shown 50.00 to the debit column and clears the credit column.
    QTest::newRow("both columns, type changed")
        << "CREDIT" << qint64(500000) << qint64(200000) << "CREDIT" << "50.00" << "DEBIT" << "" << qint64(0)
        << qint64(500000);
}

void GenLedgerFormTest::storedColumnsStayUntilAmountOrTypeChange()
{
    QFETCH(QString, storedType);
    QFETCH(QString, type);
    QFETCH(QString, amount);
    QFETCH(qint64, storedCredit);
    QFETCH(qint64, storedDebit);
    // No category or project is stored, so only the type, the amounts and the client come from the
    // row.
    fixture->insert("account", {{"GL_PK", "{G1}"},
                                {"GL_Type", storedType},
                                {"GL_CreditAmount", Currency::fromScaled(storedCredit)},
                                {"GL_DebitAmount", Currency::fromScaled(storedDebit)},
                                {"GL_CL", "{C1}"}});
    script([&](TEditGenLedger &e) {
        // When no entry matches, the box has no current index, and what it shows is its
        // placeholder text.
        const QString shownType = e.GL_Type->currentIndex() < 0 ? e.GL_Type->placeholderText() : e.GL_Type->currentText();
        QTEST(shownType, "shownType");
        QTEST(e.GL_Amount->text(), "shownAmount");
        // Editing the notes gives Save something to write without touching the type or the amount.
        QTest::keyClicks(e.GL_Notes, QStringLiteral("checked"));
        if (!type.isEmpty())
            chooseType(e.GL_Type, type);
        if (!amount.isEmpty())
            typeInto(e.GL_Amount, amount);
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    Query list = accountList();
    TEditGenLedger editor;
    QVERIFY(editor.EditRecord(list, 0));
    const Entry saved = entry();
    // Left unchanged, the type is written back as stored, so "credit" keeps its lower case.
    QCOMPARE(saved.type, type.isEmpty() ? storedType : type);
    QTEST(saved.credit, "credit");
    QTEST(saved.debit, "debit");
}

void GenLedgerFormTest::pick_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("clientName");
    QTest::addColumn<QString>("projectName");
    // Choosing Acme, which owns the stored Site project, keeps that project; choosing Bravo clears
    // it; choosing the project Shed also sets its owner, Bravo.
    QTest::newRow("the project's own client keeps it") << "Acme" << "{C1}" << "{P1}" << "Acme" << "Site";
    QTest::newRow("another client drops it") << "Bravo" << "{C2}" << "" << "Bravo" << "";
    QTest::newRow("a project brings its client") << "Shed" << "{C2}" << "{P2}" << "Bravo" << "Shed";
}

void GenLedgerFormTest::pick()
{
    QFETCH(QString, node);
    QFETCH(QString, client);
    QFETCH(QString, project);
    QFETCH(QString, clientName);
    QFETCH(QString, projectName);
    insertCredit();
    // Queues the answer for the picking dialog, so the node of this name is chosen when the picker
    // opens.
    queuePick(fixture->dialogs, node);
    script([&](TEditGenLedger &e) {
        // The client box's button opens the picker that the queued answer handles.
        e.CL_Name->button()->click();
        QCOMPARE(e.CL_Name->text(), clientName);
        QCOMPARE(e.PR_Name->text(), projectName);
        // FClientKey and FProjectKey hold the keys that Save writes, as the row check below
        // confirms.
        QCOMPARE(e.FClientKey, client);
        QCOMPARE(e.FProjectKey, project);
        e.SaveButton->click();
    });
    Query list = accountList();
    TEditGenLedger editor;
    QVERIFY(editor.EditRecord(list, 0));
    // The stored keys match the ones the form held; a dropped project reads back as an empty key.
    QCOMPARE(entry().client, client);
    QCOMPARE(entry().project, project);
}

void GenLedgerFormTest::listButtons_data()
{
    QTest::addColumn<bool>("categories");  // else payment types
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("list");  // file and caption; empty: no list opens
    QTest::newRow("categories without a type") << true << "" << "";
    // The category button opens the list file of the chosen type with its caption; without a type,
    // no list opens.
    QTest::newRow("credit categories") << true << "CREDIT" << "crcategories.txt|Credit Categories";
    QTest::newRow("debit categories") << true << "DEBIT" << "drcategories.txt|Debit Categories";
    QTest::newRow("payment types") << false << "" << "paymenttype.txt|Payment Types";
}

void GenLedgerFormTest::listButtons()
{
    QFETCH(bool, categories);
    QFETCH(QString, type);
    QFETCH(QString, list);
    QString opened;
    // A list handler is queued only when a list is expected; otherwise opened stays empty.
    if (!list.isEmpty())
        fixture->dialogs.queue(QStringLiteral("MaintainListForm"), [&opened](QDialog &dialog) {
            auto &form = static_cast<TMaintainListForm &>(dialog);
            // Records the file name without its folder and the caption, joined by '|', in the form
            // the list column uses.
            opened = QFileInfo(form.FFileName).fileName() + QLatin1Char('|') + form.FListCaption;
            // Cancel closes the list dialog before the handler returns.
            form.CancelButton->click();
            return int(QDialog::Rejected);
        });
    script([&](TEditGenLedger &e) {
        if (!type.isEmpty())
            chooseType(e.GL_Type, type);
        (categories ? e.CategoryButton : e.PaymentTypeButton)->click();
    });
    TEditGenLedger editor;
    // The result is not checked: the handler rejects, and only the list that opened matters here.
    editor.AddRecord();
    QCOMPARE(opened, list);
}

void GenLedgerFormTest::unreadableCategoryListIsReported()
{
    // A folder where the list file should be: it exists, and cannot be read.
    QVERIFY(QDir().mkpath(GlobalOptions->FAppFolder + QStringLiteral("crcategories.txt")));
    script([](TEditGenLedger &e) {
        // Choosing CREDIT makes the dialog try to read the unreadable list.
        chooseType(e.GL_Type, QStringLiteral("CREDIT"));
        // No categories, and the entry goes on.
        QCOMPARE(e.GL_Category->count(), 0);
        typeInto(e.GL_Amount, QStringLiteral("5"));
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    TEditGenLedger editor;
    QVERIFY(editor.AddRecord());
    // Exactly one message is shown, about opening the file, and it does not stop the entry from
    // being saved.
    const QStringList errors = fixture->prompter.texts();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(QStringLiteral("Cannot open file ")), qPrintable(errors.first()));
    // The typed 5 is stored as 50000 in the credit column.
    QCOMPARE(entry().credit, qint64(50000));
}

void GenLedgerFormTest::opensInItsFirstFieldAndEveryStopHasAName()
{
    script([](TEditGenLedger &e) {
        // The dialog opens with the focus in the client box's line edit.
        QCOMPARE(e.focusWidget(), e.CL_Name->lineEdit());
        // The expected tab order runs from the client box and its button, through the type,
        // category and payment boxes with their list buttons, to Save and Cancel.
        const QList<QWidget *> order{e.CL_Name->lineEdit(), e.CL_Name->button(), e.GL_Type,
                                     e.GL_Category,         e.CategoryButton,     e.GL_Date->lineEdit(),
                                     e.GL_Amount,           e.GL_PaymentType,     e.PaymentTypeButton,
                                     e.GL_ReferenceNo,      e.DBMemo1,            e.GL_Notes,
                                     e.SaveButton,          e.CancelButton};
        QCOMPARE(tabChain(&e), order);
        // The names pair with the stops above by position.
        QCOMPARE(spokenNames(order),
                 (QStringList{"Client", "Choose Client", "Type", "Category", "Maintain the credit or debit category",
                              "Date", "Amount", "Payment Type", "Maintain the payment types", "Reference No",
                              "Description", "Additional notes", "Save", "Cancel"}));
    });
    TEditGenLedger editor;
    QVERIFY(!editor.AddRecord());
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT test class is
// declared in this file.
QTEST_MAIN(GenLedgerFormTest)
#include "tst_glform.moc"
