/*
 * Checks that business objects map their attributes to table columns and load and save rows in a
 * store built by StoreFixture. Create<T> gives an object whose FAttributes list follows its
 * columns in order, with named members pointing into that list. Load reads one row by FKeyValue,
 * LoadFromDataSet copies from an open Query's current row, and SaveNew inserts the attributes as a
 * new row. Each test makes its own fixture, inserts rows, then compares attribute values with what
 * is read back.
 */
#include "DataModule.h"
#include "businessobject.h"
#include "core/error.h"
#include "storefixture.h"

#include <QTest>

namespace {
// Lists every client column in attribute order, so a test can compare FAttributes[i] with entry i.
// CL_AddressLIne2 is spelled as the attribute name is.
const StoreFixture::Row fullClient = {
    {"CL_PK", "{C1}"},         {"CL_Name", "Acme"},        {"CL_Code", "AC"},           {"CL_Contact", "Jo"},
    {"CL_Email", "jo@ac.me"},  {"CL_Phone", "1"},          {"CL_Mobile", "2"},          {"CL_Fax", "3"},
    {"CL_DefaultRate", Currency::fromScaled(655000)},       {"CL_Notes", "n"},           {"CL_AddressLine1", "L1"},
    {"CL_AddressLIne2", "L2"}, {"CL_Suburb", "Sub"},       {"CL_PostCode", "2000"},     {"CL_State", "NSW"}};
}

class BusinessObjectTest : public QObject {
    Q_OBJECT
private slots:
    void attributesFollowTheirColumns();
    void findAttributeMatchesExactly();
    void loadByKeyFillsEveryAttribute();
    void loadByKeyMissLeavesNothingStale();
    void keyWithAQuoteIsBoundNotSpliced();
    void loadFromJoinedRow();
    void timesheetRoundTripsEveryColumn();
};

void BusinessObjectTest::attributesFollowTheirColumns()
{
    const auto project = TBusinessObject::Create<TProject>(QStringLiteral("Project"));
    const auto client = TBusinessObject::Create<TClient>(QStringLiteral("Client"));
    const auto timesheet = TBusinessObject::Create<TTimesheet>(QStringLiteral("Timesheet"));
    // These counts pin each column list. Project's 14 include CL_Name at index 13, a client
    // column, so loading a project needs client columns in its data set.
    QCOMPARE(project->FAttributes.Count(), 14);
    QCOMPARE(client->FAttributes.Count(), 15);
    QCOMPARE(timesheet->FAttributes.Count(), 15);
    QCOMPARE(project->FKeyField, QStringLiteral("PR_PK"));
    QCOMPARE(client->FKeyField, QStringLiteral("CL_PK"));
    // Timesheet has no key field; it is written only through SaveNew here.
    QVERIFY(timesheet->FKeyField.isEmpty());
    QCOMPARE(client->FAttributes[11]->Name, QStringLiteral("CL_AddressLIne2"));
    // The member CL_AddressLine2 points at the attribute whose name is spelled CL_AddressLIne2.
    QCOMPARE(client->CL_AddressLine2, client->FAttributes[11]);
    QCOMPARE(project->FAttributes[13]->Name, QStringLiteral("CL_Name"));
    QCOMPARE(timesheet->FAttributes[9]->Name, QStringLiteral("TS_TotalAmount"));
    QVERIFY(dynamic_cast<TBooleanAttribute *>(timesheet->TS_Billable));
    QVERIFY(timesheet->TS_IN->Value.isEmpty());
}

void BusinessObjectTest::findAttributeMatchesExactly()
{
    const auto client = TBusinessObject::Create<TClient>(QStringLiteral("Client"));
    // Matching is exact and case-sensitive: "CL_NAME" misses, and so does the member's spelling
    // "CL_AddressLine2". An empty list yields null.
    QCOMPARE(FindAttribute(client->FAttributes, QStringLiteral("CL_Name")), client->CL_Name);
    QVERIFY(!FindAttribute(client->FAttributes, QStringLiteral("CL_NAME")));
    QVERIFY(!FindAttribute(client->FAttributes, QStringLiteral("CL_AddressLine2")));
    QVERIFY(!FindAttribute(TAttributeList(), QStringLiteral("CL_Name")));
}

void BusinessObjectTest::loadByKeyFillsEveryAttribute()
{
    StoreFixture fixture;
    fixture.insert(QStringLiteral("client"), fullClient);
    const auto client = TBusinessObject::Create<TClient>(QStringLiteral("Client"));
    client->FKeyValue = QStringLiteral("{C1}");
    QVERIFY(client->Load());
    // Relies on fullClient's order matching the attribute order.
    for (int i = 0; i < fullClient.size(); ++i)
        QCOMPARE(client->FAttributes[i]->Value, fullClient[i].second);
}

void BusinessObjectTest::loadByKeyMissLeavesNothingStale()
{
    StoreFixture fixture;
    fixture.insert(QStringLiteral("client"), fullClient);
    const auto client = TBusinessObject::Create<TClient>(QStringLiteral("Client"));
    client->FKeyValue = QStringLiteral("{C1}");
    QVERIFY(client->Load());
    // Both an unknown key and an empty key must fail, and each failed Load must leave every
    // attribute null, clearing values from the earlier successful load.
    for (const QString &missing : {QStringLiteral("{GONE}"), QString()}) {
        client->FKeyValue = missing;
        QVERIFY(!client->Load());
        for (const auto &attribute : client->FAttributes)
            QVERIFY2(attribute->Value.isNull(), qPrintable(attribute->Name));
    }
}

void BusinessObjectTest::keyWithAQuoteIsBoundNotSpliced()
{
    StoreFixture fixture;
    // The key holds a quote and SQL text. Load and GetClientName must both find the row by that
    // exact string, and a count of one shows the table is unchanged.
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "7'; DROP TABLE client; --"}, {"CL_Name", "Quote"}});
    const auto client = TBusinessObject::Create<TClient>(QStringLiteral("Client"));
    client->FKeyValue = QStringLiteral("7'; DROP TABLE client; --");
    QVERIFY(client->Load());
    QCOMPARE(client->CL_Name->Value.toText(), QStringLiteral("Quote"));
    QCOMPARE(dmData->GetClientName(client->FKeyValue), QStringLiteral("Quote"));
    QCOMPARE(fixture.count(QStringLiteral("client")), 1);
}

void BusinessObjectTest::loadFromJoinedRow()
{
    StoreFixture fixture;
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "{P1}"}, {"PR_Name", "Site"}, {"PR_CL", "{C1}"},
                                               {"PR_PR", "{P1}"}, {"PR_LevelNo", 1}});
    Query q(dmData->MainDB.name());
    // The right join yields one row carrying both client and project columns, and each object
    // picks its own columns from it. PR_Rate was never inserted, so it loads as null.
    q.setSql(QStringLiteral("SELECT CLIENT.*, PROJECT.* FROM PROJECT RIGHT JOIN CLIENT ON PR_CL = CL_PK"));
    q.open();
    const auto project = TBusinessObject::Create<TProject>(QStringLiteral("Project"));
    project->LoadFromDataSet(q);
    QCOMPARE(project->FKeyValue, QStringLiteral("{P1}"));
    QCOMPARE(project->CL_Name->Value.toText(), QStringLiteral("Acme"));
    QCOMPARE(project->PR_LevelNo->Value, Variant(1));
    QVERIFY(project->PR_Rate->Value.isNull());
    const auto client = TBusinessObject::Create<TClient>(QStringLiteral("Client"));
    // The same row loads a client, whose key comes from CL_PK.
    client->LoadFromDataSet(q);
    QCOMPARE(client->FKeyValue, QStringLiteral("{C1}"));
    // A data set without one of the columns fails.
    Query names(dmData->MainDB.name());
    names.setSql(QStringLiteral("SELECT PR_PK FROM PROJECT"));
    names.open();
    // This data set lacks most project columns, so the load throws DatabaseError instead of
    // leaving those attributes unset.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, project->LoadFromDataSet(names));
}

void BusinessObjectTest::timesheetRoundTripsEveryColumn()
{
    StoreFixture fixture;
    const auto ts = TBusinessObject::Create<TTimesheet>(QStringLiteral("Timesheet"));
    ts->TS_PK->Value = QStringLiteral("{T1}");
    ts->TS_StartDate->Value = Variant::dateTime(46083);
    ts->TS_StartTime->Value = Variant::dateTime(0.375);
    ts->TS_EndDate->Value = Variant::dateTime(46083);
    ts->TS_EndTime->Value = Variant::dateTime(DateTimeValue::encodeTime(12, 5));
    ts->TS_TotalDuration->Value = Variant::dateTime(130.0 / 1440);
    ts->TS_TotalPause->Value = Variant::dateTime(25.0 / 1440);
    ts->TS_TotalInterrupt->Value = Variant::dateTime(30.0 / 1440);
    ts->TS_Rate->Value = Currency::fromScaled(600000);
    ts->TS_TotalAmount->Value = Currency::fromScaled(1300000);
    ts->TS_Billable->Value = true;
    ts->TS_Notes->Value = QStringLiteral("line 1\r\nline 2");
    ts->TS_CL->Value = QStringLiteral("{C1}");
    ts->TS_PR->Value = QStringLiteral("{P1}");
    ts->SaveNew();

    Query q(dmData->MainDB.name());
    q.setSql(QStringLiteral("SELECT * FROM timesheet"));
    q.open();
    // SaveNew must have written exactly one row.
    QCOMPARE(q.recordCount(), 1);
    for (const auto &attribute : ts->FAttributes) {
        // TS_IN was never set and must read back null. Every other column must equal its
        // attribute, including the CRLF in the notes and the boolean.
        if (attribute->Name == QLatin1String("TS_IN"))
            QVERIFY(q.fieldValue(attribute->Name).isNull());
        else
            QCOMPARE(q.fieldValue(attribute->Name), attribute->Value);
    }
    // The same object appends again under a new key.
    ts->TS_PK->Value = QStringLiteral("{T2}");
    // A second SaveNew under a new key appends a second row rather than updating the first.
    ts->SaveNew();
    QCOMPARE(fixture.count(QStringLiteral("timesheet")), 2);
}

QTEST_MAIN(BusinessObjectTest)
#include "tst_businessobject.moc"
