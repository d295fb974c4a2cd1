#include "appfixture.h"
#include "common.h"
#include "dialogs/listform.h"
#include "editors/clientform.h"
#include "globaloptions.h"
#include "gui/crashdialog.h"
#include "gui/help.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString SaveQuestion =
    QStringLiteral("Changes have been made to the list. Do you wish to save \r\nthese changes?");

QString listPath(const QString &fileName)
{
    return GlobalOptions->FAppFolder + fileName;
}

QByteArray bytesOf(const QString &fileName)
{
    QFile file(listPath(fileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(listPath(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

enum class Close { Save, Cancel };

}  // namespace

Q_DECLARE_METATYPE(Close)

class ListFormTest : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture = std::make_unique<AppFixture>(); }
    void cleanup();

    void bytesRoundTrip_data();
    void bytesRoundTrip();
    void missingListGetsExactlyTheDefaults_data();
    void missingListGetsExactlyTheDefaults();
    void closing_data();
    void closing();
    void failedWriteKeepsTheDialogOpen();
    void editorOpensItsList();

private:
    // Opens the dialog on the list file as the main window does, with script inside it.
    void open(const QString &fileName, const QString &caption, const std::function<void(TMaintainListForm &)> &script);

    std::unique_ptr<AppFixture> fixture;
};

void ListFormTest::cleanup()
{
    QCOMPARE(fixture->leftOvers(), QStringList());
    fixture.reset();
}

void ListFormTest::open(const QString &fileName, const QString &caption,
                        const std::function<void(TMaintainListForm &)> &script)
{
    fixture->dialogs.queue(QStringLiteral("MaintainListForm"), [script](QDialog &dialog) {
        script(static_cast<TMaintainListForm &>(dialog));
        return int(QDialog::Rejected);
    });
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
    QTest::newRow("other line ends") << QByteArray("A\nB\rC") << QByteArray("A\r\nB\r\nC\r\n");
}

void ListFormTest::bytesRoundTrip()
{
    QFETCH(QByteArray, stored);
    writeBytes(QStringLiteral("triptype.txt"), stored);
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
    QVERIFY(!QFileInfo::exists(listPath(fileName)));
    open(fileName, caption, [&](TMaintainListForm &dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Maintain ") + caption);
        QCOMPARE(helpContextOf(&dialog), 24);
        const QString shown = QString::fromLatin1(defaults).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QCOMPARE(dialog.Memo1->toPlainText(), shown);
        dialog.CancelButton->click();  // nothing typed: no question
        QVERIFY(!dialog.isVisible());
    });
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
    writeBytes(QStringLiteral("paymenttype.txt"), "A\r\nB\r\n");
    if (answer != Prompter::Answer::Ok)
        fixture->prompter.queue(answer);
    open(QStringLiteral("paymenttype.txt"), QStringLiteral("Payment Types"), [&](TMaintainListForm &dialog) {
        if (typed) {
            dialog.Memo1->moveCursor(QTextCursor::End);
            QTest::keyClicks(dialog.Memo1, QStringLiteral("C"));
        }
        (close == Close::Save ? dialog.SaveButton : dialog.CancelButton)->click();
        QVERIFY(!dialog.isVisible());
    });
    QTEST(bytesOf(QStringLiteral("paymenttype.txt")), "stored");
    QTEST(fixture->prompter.texts(), "shown");
}

void ListFormTest::failedWriteKeepsTheDialogOpen()
{
    QStringList crashes;
    for (int i = 0; i < 2; ++i)
        fixture->dialogs.queue(QStringLiteral("CrashDialog"), [&crashes](QDialog &dialog) {
            crashes << static_cast<CrashDialog &>(dialog).message();
            dialog.reject();
            return 0;
        });
    fixture->prompter.queue(Prompter::Answer::No);
    // A list in a folder that does not exist can be neither read nor written.
    open(QStringLiteral("gone/list.txt"), QStringLiteral("Gone"), [](TMaintainListForm &dialog) {
        QVERIFY2(dialog.isVisible(), "an unreadable list still opens the dialog");
        QTest::keyClicks(dialog.Memo1, QStringLiteral("typed"));
        dialog.SaveButton->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Memo1->toPlainText(), QStringLiteral("typed"));
        dialog.CancelButton->click();
        QVERIFY(!dialog.isVisible());
    });
    QCOMPARE(crashes.size(), 2);
    QVERIFY(crashes.at(0).startsWith(QStringLiteral("Cannot open file")));
    QVERIFY(crashes.at(1).startsWith(QStringLiteral("Cannot create file")));
    QCOMPARE(fixture->prompter.texts(), QStringList{SaveQuestion});
}

void ListFormTest::editorOpensItsList()
{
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
    fixture->dialogs.queue(QStringLiteral("MaintainListForm"), [&caption](QDialog &dialog) {
        caption = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    ListEditor editor;
    editor.MaintainList(nullptr);
    QCOMPARE(caption, QStringLiteral("Maintain Debit Categories"));
    QVERIFY(bytesOf(QStringLiteral("drcategories.txt")).startsWith("TRANSPORT - TAXI\r\n"));
}

QTEST_MAIN(ListFormTest)
#include "tst_listform.moc"
