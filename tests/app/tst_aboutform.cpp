/*
 * Tests the About box. It checks the box's title, build and product labels, and its help context.
 * It also checks that each of its two link labels hands its target to the Opener seam. When the
 * opener reports failure, a message goes through the fixture's prompter. The first test reads the
 * box from a handler queued for "AboutForm", which runs while the box is modal. The link test
 * installs a RecordingOpener and fires linkActivated directly.
 */
#include "appfixture.h"
#include "dialogs/about.h"
#include "gui/help.h"
#include "seams/opener.h"
#include "recordingopener.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestAboutForm : public QObject {
    Q_OBJECT

private slots:
    void showsTheBuildNumber();
    void linksOpenTheirTargets_data();
    void linksOpenTheirTargets();
};

void TestAboutForm::showsTheBuildNumber()
{
    AppFixture fixture;
    QString title, build, product;
    int helpContext = -1;
    // The handler runs while ModalRunner::exec has the box up. It reads the widgets first, because
    // once Button1 is clicked the box is closed.
    fixture.dialogs.queue(QStringLiteral("AboutForm"), [&](QDialog &dialog) {
        auto &about = static_cast<TAboutForm &>(dialog);
        title = about.windowTitle();
        build = about.BuildLabel->text();
        product = about.Label1->text();
        helpContext = helpContextOf(about.Button1);
        about.Button1->click();
        return int(QDialog::Rejected);
    });
    TAboutForm about;
    // Accepted is expected even though the handler returns Rejected: clicking Button1 ends the box
    // itself, and that result is the one exec gives.
    QCOMPARE(ModalRunner::exec(about), int(QDialog::Accepted));
    QCOMPARE(title, QStringLiteral("About Tallibar"));
    QCOMPARE(build, QStringLiteral("Build No. 4.3.1.90"));
    QCOMPARE(product, QStringLiteral("Tallibar Time Tracker"));
    // The box has no help topic of its own, and borrows none.
    QCOMPARE(helpContext, 0);
    // Empty only when every queued handler and prompter answer was used and nothing unexpected was
    // shown.
    QCOMPARE(fixture.leftOvers(), QStringList());
}

void TestAboutForm::linksOpenTheirTargets_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("shown");  // the boxes shown
    const QStringList none;
    QTest::newRow("support") << "TechSupportLabel" << "Technical Support: " << "mailto" << true << none;
    QTest::newRow("web site") << "WebsiteLabel" << "Web Site: " << "https" << true << none;
    QTest::newRow("support, no mail program")
        << "TechSupportLabel" << "Technical Support: " << "mailto" << false
        << QStringList{"No program could be started to write to support@tallibar.example. Write to it from the mail "
                       "program you use."};
    QTest::newRow("web site, no browser")
        << "WebsiteLabel" << "Web Site: " << "https" << false
        << QStringList{"No program could be started to open https://www.tallibar.example/. Open it in the web "
                       "browser you use."};
}

void TestAboutForm::linksOpenTheirTargets()
{
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(QString, scheme);
    QFETCH(bool, opens);
    QFETCH(QStringList, shown);
    AppFixture fixture;
    RecordingOpener opener;
    // succeeds sets what the recording opener reports. The false rows expect the prompter's
    // message naming the target.
    opener.succeeds = opens;
    Opener::setCurrent(&opener);
    TAboutForm about;
    const QLabel *link = about.findChild<QLabel *>(label);
    QVERIFY(link);
    QVERIFY(link->text().startsWith(caption + QStringLiteral("<a href=\"") + scheme + u':'));
    const QString target = link->text().section(u'"', 1, 1);
    QVERIFY(link->accessibleName().startsWith(caption));
    // Emits the label's signal directly, the way a click on the link would. The const_cast is
    // needed because findChild was kept as a const pointer.
    emit const_cast<QLabel *>(link)->linkActivated(target);
    QCOMPARE(opener.opened(), QList<QUrl>{QUrl(target)});
    QCOMPARE(fixture.prompter.texts(), shown);
    QCOMPARE(fixture.leftOvers(), QStringList());
}

QTEST_MAIN(TestAboutForm)
#include "tst_aboutform.moc"
