/*
 * Drives the client editor, TEditClient, through adding, editing and viewing a client row. Each
 * test first hands a script to script(), which queues it on the fixture's dialogs under
 * "EditClient" so that it runs inside the editor's window once the editor opens. The test then
 * calls AddRecord, EditRecord or ViewRecord. It checks the bool that call returns, the prompter's
 * messages and the client table as read back through clientList. init gives each test an en_AU
 * locale and a fresh AppFixture, and cleanup fails the test if the fixture reports anything left
 * over.
 */
#include "DataModule.h"
#include "appfixture.h"
#include "tabchain.h"
#include "typing.h"
#include "editors/clientform.h"
#include "gui/help.h"
#include "widgets/moneyedit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A braced key of 38 characters, inserted directly by insertClient so that the edit and view tests
// have a row to open.
const QString ClientKey = QStringLiteral("{6F0C2D84-52B1-4E7A-9C3D-1A2B3C4D5E6F}");
const QString Rocket = QString::fromUtf8("\xF0\x9F\x9A\x80");

// The client list's query: every column of the client table.
Query clientList()
{
    // The query is opened before it is returned, so callers read rows at once; ordering by CL_Name
    // makes row 0 the first client by name, which EditRecord and ViewRecord are given.
    Query query(QStringLiteral("dbMain"));
    query.setSql(QStringLiteral("SELECT * FROM client ORDER BY CL_Name"));
    query.open();
    return query;
}

}  // namespace

class ClientFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addStoresExactlyWhatWasEntered();
    void onlyNameAndContactAreRequired_data();
    void onlyNameAndContactAreRequired();
    void rateRoundTrip();
    void changingOnlyTheRateIsAChange();
    void viewIsReadOnly();
    void opensInItsFirstFieldWithSaveAndCancelLast();

private:
    void insertClient();
    // Runs the editor's window with script inside it; the client editor's name is its own.
    void script(const std::function<void(TEditClient &)> &inside);

    std::unique_ptr<AppFixture> fixture;
};

void ClientFormTest::init()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_AU")));
    fixture = std::make_unique<AppFixture>();
}

void ClientFormTest::cleanup()
{
    QCOMPARE(fixture->leftOvers(), QStringList());
    fixture.reset();
}

void ClientFormTest::insertClient()
{
    // Rates are scaled by 10000: 455000 is 45.50, which the rate box shows when the row is edited.
    fixture->insert(QStringLiteral("client"), {{QStringLiteral("CL_PK"), ClientKey},
                                               {QStringLiteral("CL_Name"), QStringLiteral("Acme")},
                                               {QStringLiteral("CL_Contact"), QStringLiteral("Jo Bloggs")},
                                               {QStringLiteral("CL_DefaultRate"), Currency::fromScaled(455000)}});
}

void ClientFormTest::script(const std::function<void(TEditClient &)> &inside)
{
    // The handler runs the script inside the editor's modal window and then returns Rejected,
    // whichever buttons the script pressed.
    fixture->dialogs.queue(QStringLiteral("EditClient"), [inside](QDialog &dialog) {
        inside(static_cast<TEditClient &>(dialog));
        return int(QDialog::Rejected);
    });
}

void ClientFormTest::addStoresExactlyWhatWasEntered()
{
    script([](TEditClient &e) {
        QCOMPARE(e.windowTitle(), QStringLiteral("Add Client"));
        QCOMPARE(helpContextOf(&e), 6);
        // A new client's rate starts at zero and is shown with two decimals.
        QCOMPARE(e.CL_Rate->text(), QStringLiteral("0.00"));
        typeInto(e.CL_Name, QStringLiteral("Acme Pty Ltd"));
        // A paste up to the code's ten characters, the last an emoji: kept whole, the rest dropped.
        e.CL_Code->insert(QStringLiteral("ACME-2026") + Rocket + QStringLiteral("X"));
        typeInto(e.CL_Contact, QStringLiteral("Jo Bloggs"));
        typeInto(e.CL_Email, QStringLiteral("jo@acme.example"));
        typeInto(e.CL_Rate, QStringLiteral("45.5"));
        typeInto(e.DBAdvEdit4, QStringLiteral("02 9999 0000"));
        typeInto(e.DBAdvEdit5, QStringLiteral("0400 000 000"));
        typeInto(e.DBAdvEdit6, QStringLiteral("02 9999 0001"));
        typeInto(e.DBAdvEdit7, QStringLiteral("1 Long Street"));
        typeInto(e.DBAdvEdit8, QStringLiteral("Level 2"));
        typeInto(e.DBAdvEdit9, QStringLiteral("Sydney"));
        typeInto(e.DBAdvEdit10, QStringLiteral("NSW"));
        typeInto(e.DBAdvEdit11, QStringLiteral("2000"));
        QTest::keyClicks(e.DBMemo1, QStringLiteral("Pays on time."));
        // Saving closes the window itself; the visibility check confirms that before the handler
        // returns.
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    // AddRecord returns true because the script saved, and the row is then read back from the
    // table, not from the editor.
    TEditClient editor;
    QVERIFY(editor.AddRecord());

    const Query row = clientList();
    QCOMPARE(row.recordCount(), 1);
    // Typed boxes map to columns in order: DBAdvEdit4 to 6 are phone, mobile and fax; 7 and 8 are
    // the address lines; 9, 10 and 11 are suburb, state and post code. The rate typed as "45.5" is
    // stored as 455000. CL_Code keeps the nine typed characters and Rocket, and only the trailing
    // X is cut.
    const QList<QPair<QString, Variant>> expected = {
        {"CL_Name", QStringLiteral("Acme Pty Ltd")},  {"CL_Code", QStringLiteral("ACME-2026") + Rocket},
        {"CL_Contact", QStringLiteral("Jo Bloggs")},  {"CL_Email", QStringLiteral("jo@acme.example")},
        {"CL_Phone", QStringLiteral("02 9999 0000")}, {"CL_Mobile", QStringLiteral("0400 000 000")},
        {"CL_Fax", QStringLiteral("02 9999 0001")},   {"CL_DefaultRate", Currency::fromScaled(455000)},
        {"CL_Notes", QStringLiteral("Pays on time.")}, {"CL_AddressLine1", QStringLiteral("1 Long Street")},
        {"CL_AddressLIne2", QStringLiteral("Level 2")}, {"CL_Suburb", QStringLiteral("Sydney")},
        {"CL_PostCode", QStringLiteral("2000")},      {"CL_State", QStringLiteral("NSW")}};
    for (const auto &[name, value] : expected)
        QCOMPARE(row.fieldValue(name), value);
    // The test never supplied CL_PK, so the editor made it; 38 characters is the length of a
    // braced key such as ClientKey.
    QCOMPARE(row.fieldValue(QStringLiteral("CL_PK")).toText().size(), 38);
}

void ClientFormTest::onlyNameAndContactAreRequired_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("nameMark");
    QTest::addColumn<QString>("contactMark");
    // Each row gives the name, the contact and the error mark expected beside each box, where an
    // empty mark means no error.
    QTest::newRow("both given") << "Acme" << "Jo" << "" << "";
    QTest::newRow("no contact") << "Acme" << "" << "" << "Client Contact must be specified.";
    QTest::newRow("no name") << "" << "Jo" << "Client must be specified." << "";
    QTest::newRow("neither") << "" << "" << "Client must be specified." << "Client Contact must be specified.";
}

void ClientFormTest::onlyNameAndContactAreRequired()
{
    QFETCH(QString, name);
    QFETCH(QString, contact);
    QFETCH(QString, nameMark);
    QFETCH(QString, contactMark);
    // Capturing by reference works because the script runs within editor.AddRecord() below, while
    // the fetched values are still alive.
    script([&](TEditClient &e) {
        typeInto(e.CL_Code, QStringLiteral("C1"));  // Save stays off until something is typed
        typeInto(e.CL_Name, name);
        typeInto(e.CL_Contact, contact);
        e.SaveButton->click();
        QCOMPARE(e.ErrorProvider.errorOf(e.CL_Name), nameMark);
        QCOMPARE(e.ErrorProvider.errorOf(e.CL_Contact), contactMark);
    });
    TEditClient editor;
    // A record is valid only when neither box has a mark. Then AddRecord returns true, one row is
    // stored and nothing is prompted. Otherwise the single "not allowed" message appears and the
    // table stays empty.
    const bool valid = nameMark.isEmpty() && contactMark.isEmpty();
    QCOMPARE(editor.AddRecord(), valid);
    QCOMPARE(fixture->count(QStringLiteral("client")), valid ? 1 : 0);
    QCOMPARE(fixture->prompter.texts(),
             valid ? QStringList() : QStringList{QStringLiteral("Save operation not allowed as errors exist.")});
    if (valid) {
        const Query row = clientList();
        // Optional fields left untouched are stored as NULL rather than as empty strings, and the
        // rate as a default Currency.
        for (const char *empty : {"CL_Email", "CL_Phone", "CL_AddressLine1", "CL_AddressLIne2", "CL_Notes"})
            QVERIFY2(row.fieldValue(QLatin1String(empty)).isNull(), empty);
        QCOMPARE(row.fieldValue(QStringLiteral("CL_DefaultRate")), Variant(Currency()));
    }
}

void ClientFormTest::rateRoundTrip()
{
    insertClient();
    script([](TEditClient &e) {
        QCOMPARE(e.windowTitle(), QStringLiteral("Edit Client"));
        QCOMPARE(e.CL_Name->text(), QStringLiteral("Acme"));
        QCOMPARE(e.CL_Rate->text(), QStringLiteral("45.50"));
        // Filling the boxes from the stored row does not count as a change, so Save starts
        // disabled.
        QVERIFY(!e.SaveButton->isEnabled());
        e.CancelButton->click();  // loading changed nothing: no question
        QVERIFY(!e.isVisible());
    });
    Query list = clientList();
    TEditClient editor;
    // EditRecord returns false when nothing was saved.
    QVERIFY(!editor.EditRecord(list, 0));
    QVERIFY(fixture->prompter.texts().isEmpty());
}

void ClientFormTest::changingOnlyTheRateIsAChange()
{
    insertClient();
    // The queued Yes answers the save question that Cancel raises when changes are pending.
    fixture->prompter.queue(Prompter::Answer::Yes);
    script([](TEditClient &e) {
        // Three decimals are kept: 60.125 is stored as 601250, at the same scale as 455000 for
        // 45.50.
        typeInto(e.CL_Rate, QStringLiteral("60.125"));
        QVERIFY(e.SaveButton->isEnabled());
        e.CancelButton->click();
    });
    Query list = clientList();
    TEditClient editor;
    QVERIFY2(editor.EditRecord(list, 0), "a save through Cancel and Yes tells the caller");
    QCOMPARE(fixture->prompter.texts(),
             QStringList{QStringLiteral("Changes have been made to the record. Do you wish to save them?")});
    QCOMPARE(clientList().fieldValue(QStringLiteral("CL_DefaultRate")), Variant(Currency::fromScaled(601250)));
}

void ClientFormTest::viewIsReadOnly()
{
    insertClient();
    script([](TEditClient &e) {
        QCOMPARE(e.windowTitle(), QStringLiteral("View Client"));
        // Every QLineEdit child is checked, and the failure message names the box by its object
        // name.
        for (QLineEdit *box : e.findChildren<QLineEdit *>())
            QVERIFY2(box->isReadOnly(), qPrintable(box->objectName()));
        QVERIFY(e.CL_Rate->isReadOnly());
        QVERIFY2(e.DBMemo1->isReadOnly() && e.DBMemo1->isEnabled(), "notes are read, not greyed out");
        QVERIFY(!e.SaveButton->isVisible());
        // In view mode Cancel is relabelled OK; the ampersand marks its shortcut letter.
        QCOMPARE(e.CancelButton->text(), QStringLiteral("&OK"));
        e.CancelButton->click();
    });
    Query list = clientList();
    TEditClient editor;
    // ViewRecord returns false and the client count stays at 1, so viewing wrote nothing.
    QVERIFY(!editor.ViewRecord(list, 0));
    QCOMPARE(fixture->count(QStringLiteral("client")), 1);
}

void ClientFormTest::opensInItsFirstFieldWithSaveAndCancelLast()
{
    script([](TEditClient &e) {
        // A new record opens with the keyboard in the name box.
        QCOMPARE(e.focusWidget(), e.CL_Name);
        const QList<QWidget *> order{e.CL_Name,     e.CL_Code,     e.CL_Contact, e.CL_Email,   e.CL_Rate,
                                     e.DBAdvEdit4,  e.DBAdvEdit5,  e.DBAdvEdit6, e.DBAdvEdit7, e.DBAdvEdit8,
                                     e.DBAdvEdit9,  e.DBAdvEdit10, e.DBAdvEdit11, e.DBMemo1,   e.SaveButton,
                                     e.CancelButton};
        // tabChain lists the widgets in Tab order from the first field; the two buttons follow
        // every data field.
        QCOMPARE(tabChain(&e), order);
        // spokenNames gives each widget's accessible name in the same order, so the numbered
        // DBAdvEdit boxes are announced by what they hold.
        QCOMPARE(spokenNames(order),
                 (QStringList{"Name", "Client Code", "Contact", "Email", "Rate", "Phone No", "Mobile No", "Fax No",
                              "Address", "Addition street address details", "Suburb", "State", "Post Code", "Notes",
                              "Save", "Cancel"}));
    });
    TEditClient editor;
    // The script only inspects the window and returns Rejected, so AddRecord returns false and
    // nothing is stored.
    QVERIFY(!editor.AddRecord());
}

QTEST_MAIN(ClientFormTest)
#include "tst_clientform.moc"
