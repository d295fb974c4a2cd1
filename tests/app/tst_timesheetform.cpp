/*
 * Tests the timesheet edit dialog end to end against a test database and a fixed clock. Each test
 * first queues a script with the fixture that runs inside the modal dialog once it opens. It then
 * calls AddRecord, or EditRecord through edit(). Afterwards it reads the stored row back with
 * column(). The cases cover the end worked out from start, duration, pause and interruption, the
 * amount as rate times hours, error marks that block a save, picking a client and project, and the
 * tab order with its spoken names.
 */
#include "DataModule.h"
#include "appfixture.h"
#include "editors/timesheetform.h"
#include "picking.h"
#include "tabchain.h"
#include "text/datetimetext.h"
#include "typing.h"
#include "widgets/datetimeboxes.h"
#include "widgets/editbutton.h"
#include "widgets/moneyedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString ErrorsExist = QStringLiteral("Save operation not allowed as errors exist.");
const QString SaveQuestion = QStringLiteral("Changes have been made to the record. Do you wish to save them?");
const QString AmountTooLarge =
    QStringLiteral("The amount, rate times hours worked, is larger than the largest amount that can be stored.");

// Builds a date in March 2026, so day(2) is 2 March, the date the fixture's clock is set to in
// init.
TDateTime day(int d)
{
    return DateTimeValue::encodeDate(2026, 3, d);
}

TDateTime hours(int h, int m = 0)
{
    // A time of day as a fraction of a day: hours(1, 30) is 90 minutes, or 5,400,000 ms, divided
    // by MSecsPerDay.
    return double((h * 60 + m) * 60000) / DateTimeValue::MSecsPerDay;
}

// Moves the focus out of box, as Tab does.
void leave(QWidget *box)
{
    // Sends only the FocusOut event, so the dialog runs its on-leave handling while focus stays
    // where it is.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// A column of the one timesheet row.
Variant column(const char *name)
{
    // Selects from the whole table, so every test must leave at most the one timesheet row it
    // inserts or adds.
    const ResultSet rows = dmData->MainDB.select(QStringLiteral("SELECT %1 FROM timesheet").arg(QLatin1String(name)));
    // Zero or several rows give a text value instead, so any compare with the expected value fails
    // and shows this text.
    return rows.rows.size() == 1 ? rows.rows.first().first() : Variant(QStringLiteral("not one row"));
}

// The timesheet list's query (timesheet columns, then the client's and the project's, when
// they are still there), on one row.
Query timesheetList(const QString &key)
{
    Query query(QStringLiteral("dbMain"));
    // LEFT JOINs keep the timesheet row even when its client or project no longer exists;
    // rowOfDeletedClientAndProjectStaysEditable relies on this.
    query.setSql(QStringLiteral("SELECT * FROM Timesheet LEFT JOIN Client ON CL_PK = TS_CL "
                                "LEFT JOIN Project ON PR_PK = TS_PR WHERE TS_PK = :TS_PK"));
    query.setParam(QStringLiteral("TS_PK"), key);
    query.open();
    return query;
}

}  // namespace

class TimesheetFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newRowStartsNowAndEndsAtItsStart();
    void endAndAmountFollowWhatTheyComeFrom_data();
    void endAndAmountFollowWhatTheyComeFrom();
    void badInputIsNamedAndNothingSaved_data();
    void badInputIsNamedAndNothingSaved();
    void timerRowWithAnInterruptionKeepsItsEnd();
    void storedEndAndAmountStayUntilTheirSourcesChange_data();
    void storedEndAndAmountStayUntilTheirSourcesChange();
    void pickTakesTheProjectsRate_data();
    void pickTakesTheProjectsRate();
    void rowOfDeletedClientAndProjectStaysEditable();
    void opensInItsFirstFieldAndEveryStopHasAName();

private:
    void script(const std::function<void(TEditTimesheet &)> &inside);
    bool edit(const QString &key);
    // Acme: Site (rate 75), Free (no rate).
    void fillTree();
    // A row the timer wrote: 2 March 09:00 to 11:05, 1:30 worked, 0:10 paused, 0:25
    // interrupted, at 60 an hour.
    void insertTimerRow(const QString &client = "{C1}", const QString &project = "{P1}");

    std::unique_ptr<AppFixture> fixture;
};

void TimesheetFormTest::init()
{
    // The en_AU locale fixes how the dialog shows times, such as "9:41:00 AM", and currency text.
    QLocale::setDefault(QLocale(QStringLiteral("en_AU")));
    // Seconds on the clock: a new row's start is cut to the minute.
    fixture = std::make_unique<AppFixture>(QDateTime(QDate(2026, 3, 2), QTime(9, 41, 37)));
}

void TimesheetFormTest::cleanup()
{
    // Fails when the fixture reports leftovers. The fixture is then released, so each test starts
    // with a fresh one from init.
    QCOMPARE(fixture->leftOvers(), QStringList());
    fixture.reset();
}

void TimesheetFormTest::script(const std::function<void(TEditTimesheet &)> &inside)
{
    // The script is captured by value because it runs later, when the editor opens its dialog. The
    // lambdas tests pass may capture their QFETCH locals by reference, since the dialog opens
    // before the test function returns.
    fixture->dialogs.queue(QStringLiteral("EditTimesheet"), [inside](QDialog &dialog) {
        inside(static_cast<TEditTimesheet &>(dialog));
        // The script's own return is always Rejected. AddRecord's result therefore depends on what
        // the script clicked, such as Save, or Cancel answered with Yes.
        return int(QDialog::Rejected);
    });
}

bool TimesheetFormTest::edit(const QString &key)
{
    // Row 0 of this one-row query is the record handed to EditRecord, which opens the dialog where
    // the queued script runs.
    Query list = timesheetList(key);
    TEditTimesheet editor;
    return editor.EditRecord(list, 0);
}

void TimesheetFormTest::fillTree()
{
    fixture->insert("client", {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    // A rate of 750000 in ten-thousandths is 75.00 an hour.
    fixture->insert("project", {{"PR_PK", "{P1}"}, {"PR_Name", "Site"}, {"PR_CL", "{C1}"}, {"PR_PR", "{P1}"},
                                {"PR_LevelNo", 1}, {"PR_Rate", Currency::fromScaled(750000)}});
    fixture->insert("project", {{"PR_PK", "{P2}"}, {"PR_Name", "Free"}, {"PR_CL", "{C1}"}, {"PR_PR", "{P2}"},
                                {"PR_LevelNo", 1}});
}

void TimesheetFormTest::insertTimerRow(const QString &client, const QString &project)
{
    // The end follows from the start plus worked, paused and interrupted time: 9:00 + 1:30 + 0:10
    // + 0:25 = 11:05. The amount 900000 is 60 × 1.5 hours, that is 90.00.
    fixture->insert("timesheet", {{"TS_PK", "{T1}"},
                                  {"TS_StartDate", Variant::dateTime(day(2))},
                                  {"TS_StartTime", Variant::dateTime(hours(9))},
                                  {"TS_EndDate", Variant::dateTime(day(2))},
                                  {"TS_EndTime", Variant::dateTime(hours(11, 5))},
                                  {"TS_TotalDuration", Variant::dateTime(hours(1, 30))},
                                  {"TS_TotalPause", Variant::dateTime(hours(0, 10))},
                                  {"TS_TotalInterrupt", Variant::dateTime(hours(0, 25))},
                                  {"TS_Rate", Currency::fromScaled(600000)},
                                  {"TS_Billable", true},
                                  {"TS_TotalAmount", Currency::fromScaled(900000)},
                                  {"TS_CL", client},
                                  {"TS_PR", project}});
}

void TimesheetFormTest::newRowStartsNowAndEndsAtItsStart()
{
    script([](TEditTimesheet &e) {
        QCOMPARE(e.windowTitle(), QStringLiteral("Add Timesheet"));
        QCOMPARE(e.TS_StartTime->text(), QStringLiteral("9:41:00 AM"));
        // Cancel on a new, unchanged record still raises the save question. The Yes queued below
        // answers it, so the row is saved.
        e.CancelButton->click();
    });
    fixture->prompter.queue(Prompter::Answer::Yes);
    TEditTimesheet editor;
    QVERIFY(editor.AddRecord());  // saved through Cancel and Yes
    QCOMPARE(fixture->prompter.texts(), QStringList{SaveQuestion});

    QCOMPARE(column("TS_StartDate").toDateTime(), day(2));
    // The clock reads 9:41:37, and the stored start drops the 37 seconds.
    QCOMPARE(column("TS_StartTime").toDateTime(), hours(9, 41));
    // Nothing worked or paused: the row ends where it starts.
    QCOMPARE(column("TS_EndDate").toDateTime(), day(2));
    QCOMPARE(column("TS_EndTime").toDateTime(), hours(9, 41));
    QVERIFY(column("TS_TotalDuration").isNull());
    QVERIFY(column("TS_TotalPause").isNull());
    QVERIFY(column("TS_Billable").isNull());
    QCOMPARE(column("TS_Rate").toCurrency(), Currency());
    QCOMPARE(column("TS_TotalAmount").toCurrency(), Currency());
    // Only the length of the generated key is compared, not its value.
    QCOMPARE(column("TS_PK").toText().size(), 38);
}

void TimesheetFormTest::endAndAmountFollowWhatTheyComeFrom_data()
{
    QTest::addColumn<QString>("startTime");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("pause");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("endDay");
    QTest::addColumn<QTime>("endTime");
    QTest::addColumn<qint64>("amount");  // ten-thousandths
    // 23:30 plus 1:00 worked plus 0:15 paused ends at 00:45 on 3 March. The amount counts worked
    // hours only: 80 × 1 = 80.00, or 800000.
    QTest::newRow("past midnight") << "23:30" << "1:00" << "0:15" << "80" << 3 << QTime(0, 45) << qint64(800000);
    QTest::newRow("a day and more keeps its day")
        << "9:00" << "25:00" << "" << "10" << 3 << QTime(10, 0) << qint64(2500000);
    // A pause still moves the end when nothing was worked, and the amount stays zero.
    QTest::newRow("nothing worked") << "9:00" << "0:00" << "0:30" << "80" << 2 << QTime(9, 30) << qint64(0);
    QTest::newRow("no duration, no pause") << "14:10" << "" << "" << "80" << 2 << QTime(14, 10) << qint64(0);
    QTest::newRow("a rate of four decimals")
        << "9:00" << "1:30" << "" << "80.1234" << 2 << QTime(10, 30) << qint64(1201851);
}

void TimesheetFormTest::endAndAmountFollowWhatTheyComeFrom()
{
    QFETCH(QString, startTime);
    QFETCH(QString, duration);
    QFETCH(QString, pause);
    QFETCH(QString, rate);
    QFETCH(int, endDay);
    QFETCH(QTime, endTime);
    QFETCH(qint64, amount);
    // A day is a whole number and a time of day is a fraction, so their sum is the full end
    // date-time.
    const TDateTime end = day(endDay) + DateTimeValue::fromTime(endTime);
    script([&](TEditTimesheet &e) {
        typeInto(e.TS_TotalDuration->lineEdit(), duration);
        typeInto(e.TS_TotalPause->lineEdit(), pause);
        typeInto(e.TS_Rate, rate);
        // The start typed last still moves the end, and no box has to be left for it.
        typeInto(e.TS_StartTime->lineEdit(), startTime);
        QCOMPARE(e.TS_EndDateTime->text(), DateTimeText::formatDateTime(end));
        // The currency text has no symbol and two decimals, so 120.1851 shows as 120.19 while the
        // stored amount keeps 1201851.
        QCOMPARE(e.DBText3->text(), QLocale().toCurrencyString(Currency::fromScaled(amount).toDouble(), QString(), 2));
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    TEditTimesheet editor;
    QVERIFY(editor.AddRecord());
    QVERIFY(fixture->prompter.texts().isEmpty());
    QCOMPARE(column("TS_EndDate").toDateTime(), day(endDay));
    QCOMPARE(column("TS_EndTime").toDateTime(), DateTimeValue::fromTime(endTime));
    QCOMPARE(column("TS_TotalAmount").toCurrency(), Currency::fromScaled(amount));
    // The rate is stored at full precision: "80" reads back as "80.00", and "80.1234" reads back
    // unchanged.
    QCOMPARE(MoneyEdit::textOf(column("TS_Rate").toCurrency(), QLocale::c()),
             rate.contains(QLatin1Char('.')) ? rate : rate + QStringLiteral(".00"));
}

void TimesheetFormTest::badInputIsNamedAndNothingSaved_data()
{
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<bool>("amountMarked");  // else the duration
    QTest::addColumn<QString>("mark");
    QTest::newRow("no duration") << "abc" << "80" << false
                                 << "\"abc\" is not a duration in hours and minutes such as 25:30.";
    QTest::newRow("minutes past the hour") << "1:75" << "80" << false
                                           << "\"1:75\" is not a duration in hours and minutes such as 25:30.";
    QTest::newRow("rate times hours past the largest amount")
        << "999:00" << "99999999999999" << true << AmountTooLarge;
}

void TimesheetFormTest::badInputIsNamedAndNothingSaved()
{
    QFETCH(QString, duration);
    QFETCH(QString, rate);
    QFETCH(bool, amountMarked);
    QFETCH(QString, mark);
    script([&](TEditTimesheet &e) {
        // The rate is typed first, so leaving the duration computes the amount and any overflow at
        // that point.
        typeInto(e.TS_Rate, rate);
        typeInto(e.TS_TotalDuration->lineEdit(), duration);
        leave(e.TS_TotalDuration->lineEdit());
        // The cast gives both branches of the conditional one pointer type, since the two widgets
        // differ in class.
        QWidget *marked = amountMarked ? static_cast<QWidget *>(e.DBText3) : e.TS_TotalDuration;
        QCOMPARE(e.ErrorProvider.errorOf(marked), mark);  // named at once
        // Saving while a mark exists raises the ErrorsExist prompt once and keeps the dialog open.
        e.SaveButton->click();
        QVERIFY(e.isVisible());
        QCOMPARE(e.ErrorProvider.markedControls(), QList<QWidget *>{marked});
        QCOMPARE(e.TS_TotalDuration->text(), duration);  // as typed

        // Put right, the row is saved.
        typeInto(e.TS_TotalDuration->lineEdit(), QStringLiteral("2:00"));
        // Typing a valid duration clears the mark without the box being left.
        QVERIFY(e.ErrorProvider.markedControls().isEmpty());
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    TEditTimesheet editor;
    QVERIFY(editor.AddRecord());
    // Only the first, blocked Save prompts; the second one saves silently.
    QCOMPARE(fixture->prompter.texts(), QStringList{ErrorsExist});
    QCOMPARE(column("TS_TotalDuration").toDateTime(), hours(2));
}

void TimesheetFormTest::timerRowWithAnInterruptionKeepsItsEnd()
{
    insertTimerRow();
    script([](TEditTimesheet &e) {
        QCOMPARE(e.TS_EndDateTime->text(), DateTimeText::formatDateTime(day(2) + hours(11, 5)));
        // Leaving the duration works nothing out that the row does not already hold.
        leave(e.TS_TotalDuration->lineEdit());
        // Recomputing on leave changes nothing here, so Save stays disabled until the notes are
        // typed.
        QVERIFY(!e.SaveButton->isEnabled());
        QTest::keyClicks(e.DBMemo1, QStringLiteral("Fixed the fence"));
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    QVERIFY(edit(QStringLiteral("{T1}")));
    QCOMPARE(column("TS_EndDate").toDateTime(), day(2));
    QCOMPARE(column("TS_EndTime").toDateTime(), hours(11, 5));
    // The stored 11:05 end already includes the 25 interrupted minutes. Keeping it shows they are
    // not dropped when the end is worked out again.
    QCOMPARE(column("TS_TotalInterrupt").toDateTime(), hours(0, 25));
    QCOMPARE(column("TS_TotalAmount").toCurrency(), Currency::fromScaled(900000));
    QCOMPARE(column("TS_Notes").toText(), QStringLiteral("Fixed the fence"));
}

void TimesheetFormTest::storedEndAndAmountStayUntilTheirSourcesChange_data()
{
    QTest::addColumn<QString>("startTime");  // empty: left as it was
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QTime>("endTime");
    QTest::addColumn<qint64>("amount");
    // The stored end of 10:30 and amount of 5.00 disagree with 9:00 plus one hour at no rate.
    // Editing only the notes keeps both.
    QTest::newRow("notes only") << "" << "" << "" << QTime(10, 30) << qint64(50000);
    // A new start recomputes the end as 9:15 + 1:00 = 10:15 but leaves the amount alone.
    QTest::newRow("the start moves the end") << "9:15" << "" << "" << QTime(10, 15) << qint64(50000);
    // A new duration recomputes both values: the end becomes 9:00 + 2:00 = 11:00, and with no rate
    // the amount becomes 0.
    QTest::newRow("the duration moves both") << "" << "2:00" << "" << QTime(11, 0) << qint64(0);
    // A new rate recomputes only the amount, 10 × 1 hour = 10.00. The end stays 10:30.
    QTest::newRow("the rate moves the amount") << "" << "" << "10" << QTime(10, 30) << qint64(100000);
}

// A row from elsewhere whose end and amount do not follow from its start, times and rate:
// 09:00 to 10:30 with one hour worked, no rate, an amount of 5.00.
void TimesheetFormTest::storedEndAndAmountStayUntilTheirSourcesChange()
{
    QFETCH(QString, startTime);
    QFETCH(QString, duration);
    QFETCH(QString, rate);
    QFETCH(QTime, endTime);
    QFETCH(qint64, amount);
    fixture->insert("timesheet", {{"TS_PK", "{T1}"},
                                  {"TS_StartDate", Variant::dateTime(day(2))},
                                  {"TS_StartTime", Variant::dateTime(hours(9))},
                                  {"TS_EndDate", Variant::dateTime(day(2))},
                                  {"TS_EndTime", Variant::dateTime(hours(10, 30))},
                                  {"TS_TotalDuration", Variant::dateTime(hours(1))},
                                  {"TS_TotalAmount", Currency::fromScaled(50000)}});
    const TDateTime end = day(2) + DateTimeValue::fromTime(endTime);
    script([&](TEditTimesheet &e) {
        QCOMPARE(e.DBText3->text(), QLocale().toCurrencyString(5.0, QString(), 2));
        QTest::keyClicks(e.DBMemo1, QStringLiteral("checked"));
        if (!startTime.isEmpty())
            typeInto(e.TS_StartTime->lineEdit(), startTime);
        if (!duration.isEmpty())
            typeInto(e.TS_TotalDuration->lineEdit(), duration);
        if (!rate.isEmpty())
            typeInto(e.TS_Rate, rate);
        // Leaving the duration box is the step that applies any recomputation before the check,
        // even for the notes-only case.
        leave(e.TS_TotalDuration->lineEdit());
        QCOMPARE(e.TS_EndDateTime->text(), DateTimeText::formatDateTime(end));
        QCOMPARE(e.DBText3->text(), QLocale().toCurrencyString(Currency::fromScaled(amount).toDouble(), QString(), 2));
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    QVERIFY(edit(QStringLiteral("{T1}")));
    QCOMPARE(column("TS_EndDate").toDateTime(), day(2));
    QCOMPARE(column("TS_EndTime").toDateTime(), DateTimeValue::fromTime(endTime));
    QCOMPARE(column("TS_TotalAmount").toCurrency(), Currency::fromScaled(amount));
}

void TimesheetFormTest::pickTakesTheProjectsRate_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<bool>("billable");
    QTest::addColumn<qint64>("amount");
    // Site's rate of 75 × 1.5 hours worked on the timer row gives 112.50. A rate makes the row
    // billable.
    QTest::newRow("a project with a rate") << "Site" << qint64(750000) << true << qint64(1125000);
    // Free has no rate, so the rate and amount become zero and Billable is cleared, even though
    // the timer row was billable.
    QTest::newRow("a project without one") << "Free" << qint64(0) << false << qint64(0);
}

void TimesheetFormTest::pickTakesTheProjectsRate()
{
    QFETCH(QString, project);
    QFETCH(qint64, rate);
    QFETCH(bool, billable);
    QFETCH(qint64, amount);
    fillTree();
    // The row starts under a second client, Bravo, so the pick visibly moves it to Acme.
    fixture->insert("client", {{"CL_PK", "{C2}"}, {"CL_Name", "Bravo"}});
    fixture->insert("project", {{"PR_PK", "{P3}"}, {"PR_Name", "Shed"}, {"PR_CL", "{C2}"}, {"PR_PR", "{P3}"},
                                {"PR_LevelNo", 1}});
    insertTimerRow("{C2}", "{P3}");
    // queuePick answers the pick dialog that the client button opens with the named project. It is
    // queued before the script, because the button is clicked inside the editor dialog.
    queuePick(fixture->dialogs, project);
    script([&](TEditTimesheet &e) {
        QCOMPARE(e.CL_Name->text(), QStringLiteral("Bravo"));
        e.CL_Name->button()->click();
        QCOMPARE(e.CL_Name->text(), QStringLiteral("Acme"));
        QCOMPARE(e.PR_Name->text(), project);
        QCOMPARE(e.TS_Rate->value(), Currency::fromScaled(rate));
        QCOMPARE(e.DBCheckBox1->isChecked(), billable);
        QCOMPARE(e.DBText3->text(), QLocale().toCurrencyString(Currency::fromScaled(amount).toDouble(), QString(), 2));
        e.SaveButton->click();
    });
    QVERIFY(edit(QStringLiteral("{T1}")));
    QCOMPARE(column("TS_CL").toText(), QStringLiteral("{C1}"));
    // The project key follows the name picked: Site is {P1} and Free is {P2}.
    QCOMPARE(column("TS_PR").toText(), project == QLatin1String("Site") ? QStringLiteral("{P1}") : QStringLiteral("{P2}"));
    QCOMPARE(column("TS_Rate").toCurrency(), Currency::fromScaled(rate));
    QCOMPARE(column("TS_Billable"), Variant(billable));
    QCOMPARE(column("TS_TotalAmount").toCurrency(), Currency::fromScaled(amount));
}

void TimesheetFormTest::rowOfDeletedClientAndProjectStaysEditable()
{
    insertTimerRow(QStringLiteral("{GONE-C}"), QStringLiteral("{GONE-P}"));
    script([](TEditTimesheet &e) {
        // Keys with no matching client or project show empty names instead of blocking the edit.
        QCOMPARE(e.CL_Name->text(), QString());
        QCOMPARE(e.PR_Name->text(), QString());
        typeInto(e.TS_TotalDuration->lineEdit(), QStringLiteral("2:00"));
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    QVERIFY(edit(QStringLiteral("{T1}")));
    QCOMPARE(column("TS_CL").toText(), QStringLiteral("{GONE-C}"));
    QCOMPARE(column("TS_PR").toText(), QStringLiteral("{GONE-P}"));
    // 9:00 + 2:00 worked + 0:10 paused + 0:25 interrupted = 11:35, and 60 × 2 hours = 120.00, or
    // 1200000. The dangling keys are saved unchanged.
    QCOMPARE(column("TS_EndTime").toDateTime(), hours(11, 35));
    QCOMPARE(column("TS_TotalAmount").toCurrency(), Currency::fromScaled(1200000));
}

void TimesheetFormTest::opensInItsFirstFieldAndEveryStopHasAName()
{
    script([](TEditTimesheet &e) {
        QCOMPARE(e.focusWidget(), e.CL_Name->lineEdit());
        const QList<QWidget *> order{e.CL_Name->lineEdit(),         e.CL_Name->button(),
                                     e.TS_StartDate->lineEdit(),    e.TS_StartTime->lineEdit(),
                                     e.TS_TotalDuration->lineEdit(), e.TS_TotalPause->lineEdit(),
                                     e.TS_Rate,                     e.DBCheckBox1,
                                     e.DBMemo1,                     e.SaveButton,
                                     e.CancelButton};
        // tabChain lists the widgets in the order Tab visits them. The order must match exactly,
        // and each stop must have the spoken name at the same position.
        QCOMPARE(tabChain(&e), order);
        QCOMPARE(spokenNames(order), (QStringList{"Client", "Choose Client", "Start Date", "Start Time", "Duration",
                                                  "Pause", "Rate", "Billable", "Notes", "Save", "Cancel"}));
    });
    TEditTimesheet editor;
    // The script never saves and the dialog is rejected, so AddRecord reports no record added.
    QVERIFY(!editor.AddRecord());
}

QTEST_MAIN(TimesheetFormTest)
#include "tst_timesheetform.moc"
