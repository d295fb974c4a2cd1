/*
 * Checks how TUserControl::Create names a page, sets it up and frees it, using two local page
 * types. RecordingPage keeps the name it had when Init ran and counts its Init calls. FailingPage
 * throws from Init and counts how often it is destroyed. Each test builds an AppFixture first, and
 * the page names come from its clock.
 */
#include "appfixture.h"
#include "core/error.h"
#include "pages/basicusercontrol.h"

#include <QStatusBar>
#include <QTest>

namespace {

// A page that records what its set-up saw.
class RecordingPage : public TUserControl {
public:
    using TUserControl::TUserControl;

    // Init sets this, so comparing it with objectName() later shows that the name was given before
    // set-up ran.
    QString nameAtInit;
    int inits = 0;

protected:
    void Init() override
    {
        nameAtInit = objectName();
        ++inits;
    }
};

// A page whose set-up fails.
class FailingPage : public TUserControl {
public:
    using TUserControl::TUserControl;
    // Static, so it counts every FailingPage; only the failure test creates one, and there it must
    // end at exactly 1.
    static inline int destroyed = 0;
    ~FailingPage() override { ++destroyed; }

protected:
    void Init() override { throw Error(QStringLiteral("no set-up")); }
};

using Page = std::unique_ptr<RecordingPage>;

Page newPage(const QString &table)
{
    // Create hands back a page the caller owns, so it goes straight into a unique_ptr and is freed
    // at the end of each test.
    return Page(TUserControl::Create<RecordingPage>(table));
}

}  // namespace

class BasicUserControlTest : public QObject {
    Q_OBJECT
private slots:
    void namedAfterTheMomentOfCreation();
    void pagesOfOneSecondGetDifferentNames();
    void statusText();
    void aPageWhoseSetUpFailsIsFreed();
};

void BasicUserControlTest::namedAfterTheMomentOfCreation()
{
    AppFixture fixture(QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9)));
    const Page first = newPage(QStringLiteral("Timesheet"));
    // The clock moves on by one second, so the second name ends in 10 where the first ends in 09.
    fixture.clock.advance(1000);
    const Page second = newPage(QStringLiteral("client"));
    QCOMPARE(first->objectName(), QStringLiteral("TallibarUserControl20040305140709"));
    QCOMPARE(second->objectName(), QStringLiteral("TallibarUserControl20040305140710"));
    QCOMPARE(first->FTableName, QStringLiteral("Timesheet"));
    QCOMPARE(second->FTableName, QStringLiteral("client"));
    QCOMPARE(first->inits, 1);
    QCOMPARE(first->nameAtInit, first->objectName());
}

void BasicUserControlTest::pagesOfOneSecondGetDifferentNames()
{
    AppFixture fixture(QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9)));
    const Page first = newPage(QStringLiteral("Client"));
    const Page second = newPage(QStringLiteral("Project"));
    const Page third = newPage(QStringLiteral("Account"));
    // All three pages are made within 14:07:09, so the second and third add _2 and _3 to the
    // shared stamp.
    QCOMPARE(second->objectName(), QStringLiteral("TallibarUserControl20040305140709_2"));
    QCOMPARE(third->objectName(), QStringLiteral("TallibarUserControl20040305140709_3"));
}

void BasicUserControlTest::statusText()
{
    AppFixture fixture;
    const Page page = newPage(QStringLiteral("Client"));
    page->SetStatusText(QStringLiteral("Sorted by Name"));
    QCOMPARE(page->StatusBar1->currentMessage(), QStringLiteral("Sorted by Name"));
    page->SetStatusText(QString());
    QCOMPARE(page->StatusBar1->currentMessage(), QString());
}

void BasicUserControlTest::aPageWhoseSetUpFailsIsFreed()
{
    AppFixture fixture;
    QVERIFY_THROWS_EXCEPTION(Error, TUserControl::Create<FailingPage>(QStringLiteral("Client")));
    // One destruction means Create freed the page when Init threw, and the Error still reached the
    // caller.
    QCOMPARE(FailingPage::destroyed, 1);
}

QTEST_MAIN(BasicUserControlTest)
#include "tst_basicusercontrol.moc"
