/*
 * Tests the vehicle trip editor against a fixture database. Each test queues a script that runs
 * inside the EditVehicle dialog while it is shown: the script checks the fields, drives the
 * widgets and clicks Save or leaves. The test then reads the stored row back through trip(). init
 * gives every test a fresh fixture holding the client Acme under key {C1}. cleanup requires the
 * fixture's leftOvers() to be empty before it destroys the fixture.
 */
#include "DataModule.h"
#include "appfixture.h"
#include "lookuplists.h"
#include "editors/vehicleform.h"
#include "globaloptions.h"
#include "picking.h"
#include "tabchain.h"
#include "typing.h"
#include "widgets/datetimeboxes.h"
#include "widgets/editbutton.h"
#include "widgets/numberedit.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// One vehicle row as stored, with fields in the order of the columns that trip() selects.
struct Trip {
    TDateTime start;
    TDateTime end;
    qint64 odometerStart;
    qint64 odometerEnd;
    QString tripType;
    QString client;
    QString project;
};

// The one trip.
Trip trip()
{
    // The column names are spelled VE_Odometre here, as the table has them, while the form's
    // widgets are VE_Odometer.
    const ResultSet rows = dmData->MainDB.select(QStringLiteral(
        "SELECT VE_StartDate, VE_EndDate, VE_OdometreStart, VE_OdometreEnd, VE_TripType, VE_CL, VE_PR FROM vehicle"));
    // Any row count other than one yields a Trip built from -1 with the rest value-initialized, so
    // the start comparisons cannot pass against a wrong or missing row.
    if (rows.rows.size() != 1)
        return {-1};
    const QList<Variant> &row = rows.rows.first();
    return {row.at(0).toDateTime(), row.at(1).toDateTime(), row.at(2).toInteger(), row.at(3).toInteger(),
            row.at(4).toText(),     row.at(5).toText(),     row.at(6).toText()};
}

}  // namespace

class VehicleFormTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every test function, so no state passes from one
    // test to the next.
    void init();
    void cleanup();

    void newTripIsStoredAsEntered();
    void editedTripKeepsATypeTheListLacks();
    void opensInItsFirstFieldAndEveryStopHasAName();

private:
    // The queued handler runs inside when the dialog shows, then returns Rejected. Even so,
    // AddRecord reports true after SaveButton was clicked and false when it was not, as the tests
    // below expect.
    void script(const std::function<void(TEditVehicle &)> &inside);

    // Held by pointer so that cleanup can check leftOvers() first and then destroy the fixture
    // before the next init.
    std::unique_ptr<AppFixture> fixture;
};

void VehicleFormTest::init()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_AU")));
    fixture = std::make_unique<AppFixture>();
    // Acme is the name the pick dialog chooses in the first test, and {C1} is what VE_CL must then
    // hold.
    fixture->insert("client", {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
}

void VehicleFormTest::cleanup()
{
    QCOMPARE(fixture->leftOvers(), QStringList());
    fixture.reset();
}

void VehicleFormTest::script(const std::function<void(TEditVehicle &)> &inside)
{
    fixture->dialogs.queue(QStringLiteral("EditVehicle"), [inside](QDialog &dialog) {
        inside(static_cast<TEditVehicle &>(dialog));
        return int(QDialog::Rejected);
    });
}

void VehicleFormTest::newTripIsStoredAsEntered()
{
    // The trip-type list file must not exist yet. The combo still offers four types, and saving
    // writes the file.
    const QString listFile = GlobalOptions->FAppFolder + QStringLiteral("triptype.txt");
    QVERIFY(!QFile::exists(listFile));
    // This answers, with Acme, the client chooser that clicking the client button opens inside the
    // script.
    queuePick(fixture->dialogs, QStringLiteral("Acme"));
    script([](TEditVehicle &e) {
        QCOMPARE(e.windowTitle(), QStringLiteral("Add Vehicle"));
        QCOMPARE(e.VE_StartDate->value().toDateTime(), DateTimeValue::encodeDate(2026, 3, 2));
        QCOMPARE(e.VE_EndDate->value().toDateTime(), DateTimeValue::encodeDate(2026, 3, 2));
        QCOMPARE(e.VE_OdometerStart->text(), QStringLiteral("0"));
        QCOMPARE(e.VE_OdometerEnd->text(), QStringLiteral("0"));
        QCOMPARE(e.VE_TripType->currentText(), QString());
        QStringList entries;
        for (int i = 0; i < e.VE_TripType->count(); ++i)
            entries << e.VE_TripType->itemText(i);
        QCOMPARE(entries, (QStringList{"CONFERENCE", "SALES CALL", "SEMINAR", "SUPPORT"}));

        e.CL_Name->button()->click();
        typeInto(e.VE_PlateNumber, QStringLiteral("ABC 123"));
        typeInto(e.VE_OdometerStart, QStringLiteral("12000"));
        typeInto(e.VE_OdometerEnd, QStringLiteral("12150"));
        // The typed type is not among the four entries, so it must be stored as typed.
        typeInto(e.VE_TripType->lineEdit(), QStringLiteral("Site visit"));
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    // The queued script runs during AddRecord, so its checks happen before AddRecord returns.
    TEditVehicle editor;
    QVERIFY(editor.AddRecord());
    // The file holds the same four types in a different order from the sorted combo, and without
    // the typed "Site visit".
    QCOMPARE(ReadListFile(listFile), (QStringList{"SALES CALL", "SUPPORT", "CONFERENCE", "SEMINAR"}));
    const Trip saved = trip();
    QCOMPARE(saved.start, DateTimeValue::encodeDate(2026, 3, 2));
    QCOMPARE(saved.end, DateTimeValue::encodeDate(2026, 3, 2));
    QCOMPARE(saved.odometerStart, qint64(12000));
    QCOMPARE(saved.odometerEnd, qint64(12150));
    QCOMPARE(saved.tripType, QStringLiteral("Site visit"));
    QCOMPARE(saved.client, QStringLiteral("{C1}"));
    // No project was picked, so VE_PR stays empty.
    QCOMPARE(saved.project, QString());
}

void VehicleFormTest::editedTripKeepsATypeTheListLacks()
{
    // The row's trip type is not in the list, so the combo must still show and keep it.
    fixture->insert("vehicle", {{"VE_PK", "{V1}"},
                                {"VE_OdometreStart", 100},
                                {"VE_OdometreEnd", 200},
                                {"VE_TripType", "OLD TYPE"},
                                {"VE_CL", "{C1}"}});
    script([](TEditVehicle &e) {
        QCOMPARE(e.windowTitle(), QStringLiteral("Edit Vehicle"));
        QCOMPARE(e.CL_Name->text(), QStringLiteral("Acme"));
        QCOMPARE(e.VE_TripType->currentText(), QStringLiteral("OLD TYPE"));
        QCOMPARE(e.VE_OdometerStart->text(), QStringLiteral("100"));
        typeInto(e.VE_OdometerEnd, QStringLiteral("250"));
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    // EditRecord takes an open query on dbMain and a row index; row 0 is the only vehicle row.
    Query list(QStringLiteral("dbMain"));
    list.setSql(QStringLiteral("SELECT * FROM Vehicle"));
    list.open();
    TEditVehicle editor;
    QVERIFY(editor.EditRecord(list, 0));
    const Trip saved = trip();
    QCOMPARE(saved.odometerStart, qint64(100));
    QCOMPARE(saved.odometerEnd, qint64(250));
    QCOMPARE(saved.tripType, QStringLiteral("OLD TYPE"));
}

void VehicleFormTest::opensInItsFirstFieldAndEveryStopHasAName()
{
    script([](TEditVehicle &e) {
        // Focus starts in the client field's line edit rather than in the first widget created.
        QCOMPARE(e.focusWidget(), e.CL_Name->lineEdit());
        const QList<QWidget *> order{e.CL_Name->lineEdit(),    e.CL_Name->button(),     e.VE_PlateNumber,
                                     e.VE_StartDate->lineEdit(), e.VE_EndDate->lineEdit(), e.VE_OdometerStart,
                                     e.VE_OdometerEnd,          e.VE_TripType,            e.TripTypeButton,
                                     e.VE_TripDescription,      e.VE_Notes,              e.SaveButton,
                                     e.CancelButton};
        QCOMPARE(tabChain(&e), order);
        // Each tab stop, in order, must carry a name; the trip-type button's name is a full
        // phrase.
        QCOMPARE(spokenNames(order),
                 (QStringList{"Client", "Choose Client", "Plate Number", "Start Date", "End Date", "Odometer Start",
                              "Odometer End", "Trip Type", "Maintain the trip type category", "Description", "Notes",
                              "Save", "Cancel"}));
    });
    TEditVehicle editor;
    // The script never clicks Save, so AddRecord must report nothing added.
    QVERIFY(!editor.AddRecord());
}

QTEST_MAIN(VehicleFormTest)
#include "tst_vehicleform.moc"
