#include "DataModule.h"
#include "timeandamount.h"
#include "controls/MRXLabel.h"
#include "globaloptions.h"
#include "seams/windowtimer.h"
#include "timer/pauseform.h"
#include "timer/timerusercontrol.h"
#include "accessibility.h"
#include "timer/interruptform.h"
#include "timerfixture.h"
#include "typing.h"
#include "widgets/moneyedit.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <ctime>

Q_DECLARE_METATYPE(Variant)
Q_DECLARE_METATYPE(Currency)
Q_DECLARE_METATYPE(Prompter::Answer)

namespace {

using Page = std::unique_ptr<TTimerControl>;

Page newPage()
{
    return Page(NewTimerPage());
}

// The captions of the enabled actions, in the tool bar's order: "Start Reset".
QString enabledActions(const TTimerControl &page)
{
    QStringList enabled;
    for (QAction *action : {page.StartAction, page.StopAction, page.PauseAction, page.InterruptAction, page.ResetAction})
        if (action->isEnabled())
            enabled << action->text().remove(QLatin1Char('&'));
    return enabled.join(QLatin1Char(' '));
}

Currency money(double value)
{
    return Currency::fromValue(value);
}

// A client "Acme" ({C1}) and its project "Website" ({P1}) at 60 an hour.
void addWebsite(TimerFixture &fixture)
{
    fixture.addClient(QStringLiteral("{C1}"), QStringLiteral("Acme"));
    fixture.addProject(QStringLiteral("{P1}"), QStringLiteral("Website"), QStringLiteral("{C1}"), money(60));
}

// A new page with "Website" selected.
Page websitePage(TimerFixture &fixture)
{
    addWebsite(fixture);
    Page page = newPage();
    fixture.select(page.get(), QStringLiteral("Website"));
    return page;
}

QTime hm(int hour, int minute, int second = 0)
{
    return QTime(hour, minute, second);
}

}  // namespace

class TimerUserControlTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void workedExample();
    void minuteBoundaries_data();
    void minuteBoundaries();
    void tickAndAutoStop_data();
    void tickAndAutoStop();
    void tickShowsTheDurationSoFar();
    void rateRule_data();
    void rateRule();
    void rateAndBillableAsTheyStandAtStop_data();
    void rateAndBillableAsTheyStandAtStop();
    void rateAcceptsOnlyDigitsAndFourDecimals();
    void theStoredRateIsBilledExactly();
    void actionStatesFollowThePeriod();
    void periodThatCannotBeWrittenIsKept_data();
    void periodThatCannotBeWrittenIsKept();
    void stopInThePauseDialogEndsThePeriod();
    void stopFromOutsideWhilePausedRecordsOnce();
    void staleClientIsRefused();
    void notesTypedBeforeStartAreLost();
    void durationOfADayOrMore();
    void lengthsAcrossAClockChange_data();
    void lengthsAcrossAClockChange();
    void everyControlHasAnAccessibleName();
};

void TimerUserControlTest::initTestCase()
{
    // A zone whose clocks skip an hour in spring and repeat one in autumn.
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

void TimerUserControlTest::workedExample()
{
    TimerFixture fixture;
    fixture.clock.set(TimerFixture::today(hm(9, 0, 40)));
    Page page = websitePage(fixture);
    QCOMPARE(page->HourlyRate->text(), QStringLiteral("60.00"));
    QVERIFY(page->BillableCheckBox->isChecked());

    page->StartAction->trigger();
    QCOMPARE(page->StartDateLabel->text(), QStringLiteral("02/03/2026 09:00:00"));
    page->Notes->setPlainText(QStringLiteral("Landing page"));

    fixture.moveTo(hm(10, 15, 10));
    fixture.dialogs.queue(QStringLiteral("PauseTimer"), TimerFixture::play([&](QDialog &dialog) {
        auto &pause = static_cast<TPauseTimer &>(dialog);
        QCOMPARE(pause.ProjectNameLabel->text(), QStringLiteral("Website"));
        QCOMPARE(page->TotalDurationLabel->text(), QStringLiteral("1:15"));
        QCOMPARE(page->EndDateLabel->text(), QString());
        QCOMPARE(enabledActions(*page), QString());
        QVERIFY(page->IsTiming());
        QVERIFY(!page->ProjectTimer->isEnabled());
        fixture.moveTo(hm(10, 40, 59));
        pause.ButtonCancel->click();
    }));
    page->PauseAction->trigger();
    QCOMPARE(page->TotalPauseLabel->text(), QStringLiteral("0:25"));
    QCOMPARE(enabledActions(*page), QStringLiteral("Stop Pause Interrupt"));

    fixture.moveTo(hm(11, 0, 30));
    fixture.closeInterruptAt(hm(11, 30, 20));
    page->InterruptAction->trigger();
    QCOMPARE(page->TotalInterruptLabel->text(), QStringLiteral("0:30"));
    QVERIFY(page->ProjectTimer->isEnabled());

    fixture.moveTo(hm(12, 5, 59));
    QCOMPARE(fixture.rows().size(), 0);
    page->StopAction->trigger();

    QCOMPARE(page->EndDateLabel->text(), QStringLiteral("02/03/2026 12:05:00"));
    QCOMPARE(page->TotalDurationLabel->text(), QStringLiteral("2:10"));
    QCOMPARE(page->TotalAmountLabel->text(), QStringLiteral("£130.00"));
    const QList<TimesheetRow> rows = fixture.rows();
    QCOMPARE(rows.size(), 1);
    const TimesheetRow &row = rows.first();
    QCOMPARE(row.start, TimerFixture::today(hm(9, 0)));
    QCOMPARE(row.end, TimerFixture::today(hm(12, 5)));
    QCOMPARE(row.durationMinutes, 130);
    QVERIFY(row.duration == DateTimeValue::encodeTime(2, 10));  // exact: no floating-point residue
    QCOMPARE(row.pauseMinutes, 25);
    QCOMPARE(row.interruptMinutes, 30);
    QCOMPARE(row.rate, money(60));
    QVERIFY(row.billable);
    QCOMPARE(row.amount.toPlainText(), QStringLiteral("130.0000"));
    QCOMPARE(row.notes, QStringLiteral("Landing page"));
    QCOMPARE(row.client, QStringLiteral("{C1}"));
    QCOMPARE(row.project, QStringLiteral("{P1}"));
    QVERIFY(fixture.dialogs.unexpected().isEmpty());
}

// Every moment is cut to its minute: a pause or interruption within one minute counts
// nothing, one across a boundary counts whole minutes, however short it was.
void TimerUserControlTest::minuteBoundaries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<QTime>("stop");
    QTest::addColumn<int>("suspended");
    QTest::addColumn<int>("duration");
    QTest::newRow("pause within one minute") << "pause" << hm(10, 0) << hm(10, 14, 1) << hm(10, 14, 59) << hm(11, 0) << 0 << 60;
    QTest::newRow("pause of two seconds across a minute")
        << "pause" << hm(10, 0) << hm(10, 14, 59) << hm(10, 15, 1) << hm(11, 0) << 1 << 59;
    QTest::newRow("pause of 59 seconds within the minute after")
        << "pause" << hm(10, 0) << hm(10, 15, 0) << hm(10, 15, 59) << hm(11, 0) << 0 << 60;
    QTest::newRow("interrupt within one minute")
        << "interrupt" << hm(10, 0) << hm(10, 14, 1) << hm(10, 14, 59) << hm(11, 0) << 0 << 60;
    QTest::newRow("interrupt of two seconds across a minute")
        << "interrupt" << hm(10, 0) << hm(10, 14, 59) << hm(10, 15, 1) << hm(11, 0) << 1 << 59;
    QTest::newRow("start and stop late in their minutes")
        << "pause" << hm(10, 0, 59) << hm(10, 30, 30) << hm(10, 40, 30) << hm(10, 59, 59) << 10 << 49;
    QTest::newRow("stop within the start minute") << "pause" << hm(10, 0, 1) << hm(10, 0, 10) << hm(10, 0, 20)
                                                  << hm(10, 0, 59) << 0 << 0;
}

void TimerUserControlTest::minuteBoundaries()
{
    QFETCH(QString, kind);
    QFETCH(QTime, start);
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(QTime, stop);
    QFETCH(int, suspended);
    QFETCH(int, duration);
    TimerFixture fixture;
    Page page = websitePage(fixture);
    fixture.moveTo(start);
    page->StartAction->trigger();
    fixture.moveTo(from);
    if (kind == QLatin1String("pause")) {
        fixture.resumePauseAt(to);
        page->PauseAction->trigger();
    } else {
        fixture.closeInterruptAt(to);
        page->InterruptAction->trigger();
    }
    fixture.moveTo(stop);
    page->StopAction->trigger();

    const TimesheetRow row = fixture.rows().value(0);
    QCOMPARE(kind == QLatin1String("pause") ? row.pauseMinutes : row.interruptMinutes, suspended);
    QCOMPARE(row.durationMinutes, duration);
    QCOMPARE(row.amount, AmountFromRate(money(60), duration / 1440.0));
}

// Refresh Rate 5 unless said; cut-off 17:00. A tick exactly at the cut-off is not later than it.
void TimerUserControlTest::tickAndAutoStop_data()
{
    QTest::addColumn<bool>("autoStop");
    QTest::addColumn<int>("refreshRate");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("pauseFrom");  // none when invalid
    QTest::addColumn<QTime>("pauseTo");
    QTest::addColumn<QTime>("end");        // the row's end; no row when invalid
    QTest::newRow("first tick after the cut-off") << true << 5 << hm(16, 50, 30) << QTime() << QTime() << hm(17, 0);
    QTest::newRow("tick at the cut-off does not stop") << true << 5 << hm(16, 50) << QTime() << QTime() << hm(17, 5);
    QTest::newRow("started after the cut-off") << true << 5 << hm(17, 10, 20) << QTime() << QTime() << hm(17, 15);
    QTest::newRow("paused across the cut-off stops a full interval after resuming")
        << true << 5 << hm(16, 40) << hm(16, 52) << hm(17, 20, 30) << hm(17, 25);
    QTest::newRow("Auto Stop off") << false << 5 << hm(16, 50) << QTime() << QTime() << QTime();
    QTest::newRow("refresh rate 0 never ticks") << true << 0 << hm(16, 50) << QTime() << QTime() << QTime();
}

void TimerUserControlTest::tickAndAutoStop()
{
    QFETCH(bool, autoStop);
    QFETCH(int, refreshRate);
    QFETCH(QTime, start);
    QFETCH(QTime, pauseFrom);
    QFETCH(QTime, pauseTo);
    QFETCH(QTime, end);
    TimerFixture fixture;
    GlobalOptions->FAutoStop = autoStop;
    GlobalOptions->FRefreshRate = refreshRate;
    GlobalOptions->FCutoffTime = DateTimeValue::encodeTime(17, 0);
    Page page = websitePage(fixture);
    fixture.moveTo(start);
    page->StartAction->trigger();
    if (pauseFrom.isValid()) {
        fixture.moveTo(pauseFrom);
        fixture.resumePauseAt(pauseTo);
        page->PauseAction->trigger();
    }
    fixture.moveTo(hm(23, 59));

    const QList<TimesheetRow> rows = fixture.rows();
    if (!end.isValid()) {
        QCOMPARE(rows.size(), 0);
        QVERIFY(page->ProjectTimer->isEnabled());
        return;
    }
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().end, TimerFixture::today(end));
    QCOMPARE(rows.first().start, TimerFixture::today(QTime(start.hour(), start.minute())));
    QCOMPARE(enabledActions(*page), QStringLiteral("Start Reset"));
}

void TimerUserControlTest::tickShowsTheDurationSoFar()
{
    TimerFixture fixture;
    Page page = websitePage(fixture);
    page->StartAction->trigger();
    fixture.moveTo(hm(9, 4, 59));
    QCOMPARE(page->TotalDurationLabel->text(), QString());
    fixture.moveTo(hm(9, 12));
    QCOMPARE(page->TotalDurationLabel->text(), QStringLiteral("0:10"));
    QCOMPARE(page->EndDateLabel->text(), QString());
    QCOMPARE(fixture.rows().size(), 0);
}

void TimerUserControlTest::rateRule_data()
{
    QTest::addColumn<Variant>("projectRate");
    QTest::addColumn<Variant>("clientRate");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("billable");
    const Variant none = Variant::null();
    QTest::newRow("project rate first") << Variant(money(60)) << Variant(money(40)) << "60.00" << true;
    QTest::newRow("project 0: the client's rate") << Variant(money(0)) << Variant(money(40)) << "40.00" << true;
    QTest::newRow("project without a rate: the client's") << none << Variant(money(45.5)) << "45.50" << true;
    QTest::newRow("both 0") << Variant(money(0)) << Variant(money(0)) << "0.00" << false;
    QTest::newRow("neither has a rate") << none << none << "0.00" << false;
    QTest::newRow("project rate without a client rate") << Variant(money(12.5)) << none << "12.50" << true;
    QTest::newRow("a rate below a cent is kept exactly and billable")
        << Variant(money(0.004)) << Variant(money(40)) << "0.004" << true;
    QTest::newRow("four decimals are kept") << Variant(money(45.125)) << none << "45.125" << true;
}

void TimerUserControlTest::rateRule()
{
    QFETCH(Variant, projectRate);
    QFETCH(Variant, clientRate);
    QFETCH(QString, shown);
    QFETCH(bool, billable);
    TimerFixture fixture;
    fixture.addClient(QStringLiteral("{C1}"), QStringLiteral("Acme"), clientRate);
    fixture.addProject(QStringLiteral("{P1}"), QStringLiteral("Website"), QStringLiteral("{C1}"), projectRate);
    Page page = newPage();
    page->BillableCheckBox->setChecked(!billable);
    fixture.select(page.get(), QStringLiteral("Website"));
    QCOMPARE(page->HourlyRate->text(), shown);
    QCOMPARE(page->BillableCheckBox->isChecked(), billable);
    QCOMPARE(page->ProjectNameLabel->text(), QStringLiteral("Website"));
    QCOMPARE(page->ClientNameLabel->text(), QStringLiteral("Acme"));
}

void TimerUserControlTest::rateAndBillableAsTheyStandAtStop_data()
{
    QTest::addColumn<QString>("rateText");
    QTest::addColumn<QString>("tidied");
    QTest::addColumn<bool>("billable");
    QTest::addColumn<Currency>("rate");
    QTest::addColumn<Currency>("amount");
    QTest::addColumn<QString>("amountShown");
    QTest::newRow("as selected") << "60.00" << "60.00" << true << money(60) << money(90) << "£90.00";
    QTest::newRow("rate changed") << "30.5" << "30.50" << true << money(30.5) << money(45.75) << "£45.75";
    QTest::newRow("not billable keeps the rate") << "60" << "60.00" << false << money(60) << money(0) << "";
    QTest::newRow("empty rate") << "" << "0.00" << true << money(0) << money(0) << "£0.00";
}

void TimerUserControlTest::rateAndBillableAsTheyStandAtStop()
{
    QFETCH(QString, rateText);
    QFETCH(QString, tidied);
    QFETCH(bool, billable);
    QFETCH(Currency, rate);
    QFETCH(Currency, amount);
    QFETCH(QString, amountShown);
    TimerFixture fixture;
    Page page = websitePage(fixture);
    page->StartAction->trigger();
    fixture.moveTo(hm(10, 0));
    typeInto(page->HourlyRate, rateText);
    emit page->HourlyRate->editingFinished();
    QCOMPARE(page->HourlyRate->text(), tidied);
    page->BillableCheckBox->setChecked(billable);
    fixture.moveTo(hm(10, 30));
    page->StopAction->trigger();
    const TimesheetRow row = fixture.rows().value(0);
    QCOMPARE(row.rate, rate);
    QCOMPARE(row.billable, billable);
    QCOMPARE(row.amount, amount);
    QCOMPARE(page->TotalAmountLabel->text(), amountShown);
}

void TimerUserControlTest::rateAcceptsOnlyDigitsAndFourDecimals()
{
    TimerFixture fixture;
    Page page = newPage();
    QTest::keyClicks(page->HourlyRate, QStringLiteral("-1a2.345.67"));
    QCOMPARE(page->HourlyRate->text(), QStringLiteral("12.3456"));
    // Nine whole digits at most, so the amount of any period fits the currency.
    page->HourlyRate->clear();
    QTest::keyClicks(page->HourlyRate, QStringLiteral("12345678901"));
    QCOMPARE(page->HourlyRate->text(), QStringLiteral("123456789"));
}

void TimerUserControlTest::theStoredRateIsBilledExactly()
{
    TimerFixture fixture;
    fixture.addClient(QStringLiteral("{C1}"), QStringLiteral("Acme"));
    fixture.addProject(QStringLiteral("{P1}"), QStringLiteral("Website"), QStringLiteral("{C1}"), money(45.125));
    Page page = newPage();
    fixture.select(page.get(), QStringLiteral("Website"));
    page->StartAction->trigger();
    fixture.moveTo(hm(17, 0));
    page->StopAction->trigger();
    const TimesheetRow row = fixture.rows().value(0);
    QCOMPARE(row.rate, money(45.125));
    QCOMPARE(row.amount, money(361));
}

void TimerUserControlTest::actionStatesFollowThePeriod()
{
    TimerFixture fixture;
    addWebsite(fixture);
    Page page = newPage();
    QCOMPARE(enabledActions(*page), QStringLiteral("Reset"));
    QVERIFY(!page->IsTiming());
    fixture.select(page.get(), QStringLiteral("Website"));
    QCOMPARE(enabledActions(*page), QStringLiteral("Start Reset"));
    page->StartAction->trigger();
    QCOMPARE(enabledActions(*page), QStringLiteral("Stop Pause Interrupt"));
    QVERIFY(page->IsTiming());

    fixture.dialogs.queue(QStringLiteral("InterruptProjectForm"), TimerFixture::play([&](QDialog &dialog) {
        QCOMPARE(enabledActions(*page), QString());
        QVERIFY(page->IsTiming());
        QVERIFY(!page->ProjectTimer->isEnabled());
        dialog.close();
    }));
    page->InterruptAction->trigger();
    QCOMPARE(enabledActions(*page), QStringLiteral("Stop Pause Interrupt"));

    page->StopAction->trigger();
    QCOMPARE(enabledActions(*page), QStringLiteral("Start Reset"));
    QVERIFY(!page->IsTiming());
    QCOMPARE(page->ProjectNameLabel->text(), QStringLiteral("Website"));

    page->ResetAction->trigger();
    QCOMPARE(enabledActions(*page), QStringLiteral("Reset"));
    QCOMPARE(page->ProjectNameLabel->text(), QString());
    QCOMPARE(page->ClientNameLabel->text(), QString());
    QCOMPARE(page->HourlyRate->text(), QString());
    QCOMPARE(page->StartDateLabel->text(), QString());
    QCOMPARE(page->TotalAmountLabel->text(), QString());
    QVERIFY(page->BillableCheckBox->isChecked());  // Reset leaves the box alone
    QCOMPARE(fixture.rows().size(), 1);
}

// The row cannot be written at Stop (the table is gone for a moment): the error is shown and
// the period stays on the page, unsaved, until a later Stop writes it as it ended, with the
// rate, Billable and notes it had at its Stop, or the user discards it.
void TimerUserControlTest::periodThatCannotBeWrittenIsKept_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<int>("rows");

    using A = Prompter::Answer;
    const QString discard = QStringLiteral("The stopped period has not been saved. Discard it?");
    QTest::newRow("stop again") << "stop" << A::Ok << QString() << "Start Reset" << 1;
    QTest::newRow("reset, kept") << "reset" << A::No << discard << "Stop Reset" << 0;
    QTest::newRow("reset, discarded") << "reset" << A::Yes << discard << "Reset" << 0;
    QTest::newRow("select another project")
        << "select" << A::Ok
        << "The stopped period has not been saved yet. Choose Stop to save it again, or Reset to discard it."
        << "Stop Reset" << 0;
}

void TimerUserControlTest::periodThatCannotBeWrittenIsKept()
{
    QFETCH(QString, then);
    QFETCH(Prompter::Answer, answer);
    QFETCH(QString, message);
    QFETCH(QString, actions);
    QFETCH(int, rows);
    TimerFixture fixture;
    addWebsite(fixture);
    fixture.addProject(QStringLiteral("{P2}"), QStringLiteral("Billing"), QStringLiteral("{C1}"));
    Page page = newPage();
    fixture.select(page.get(), QStringLiteral("Website"));
    page->StartAction->trigger();
    page->Notes->setPlainText(QStringLiteral("Landing page"));
    fixture.moveTo(hm(10, 0));
    const QString timesheets = dmData->MainDB.detachTable(QStringLiteral("timesheet"));
    page->StopAction->trigger();

    QCOMPARE(fixture.prompter.texts().size(), 1);
    QVERIFY(fixture.prompter.texts().first().startsWith(QStringLiteral("The period could not be saved: ")));
    QVERIFY(page->HasUnsavedPeriod());
    QVERIFY(!page->IsTiming());
    QCOMPARE(enabledActions(*page), QStringLiteral("Stop Reset"));
    QCOMPARE(page->EndDateLabel->text(), QStringLiteral("02/03/2026 10:00:00"));
    QCOMPARE(page->TotalDurationLabel->text(), QStringLiteral("1:00"));

    dmData->MainDB.attachFile(timesheets);
    fixture.moveTo(hm(10, 30));
    typeInto(page->HourlyRate, QStringLiteral("30"));
    page->BillableCheckBox->setChecked(false);
    page->Notes->setPlainText(QStringLiteral("typed after the stop"));
    if (answer != Prompter::Answer::Ok)
        fixture.prompter.queue(answer);
    if (then == QLatin1String("stop"))
        page->StopAction->trigger();
    else if (then == QLatin1String("reset"))
        page->ResetAction->trigger();
    else
    {
        fixture.tree.setCurrentItem(TimerFixture::findNode(fixture.tree, QStringLiteral("Billing")));
        page->SelectNode(&fixture.tree,
                         [&](const QString &key, const std::shared_ptr<TProject> &project) { page->SelectProject(key, project); });
    }

    QCOMPARE(fixture.prompter.texts().mid(1), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(enabledActions(*page), actions);
    QCOMPARE(page->HasUnsavedPeriod(), actions == QLatin1String("Stop Reset"));
    QCOMPARE(page->ProjectNameLabel->text(), actions == QLatin1String("Reset") ? QString() : QStringLiteral("Website"));
    const QList<TimesheetRow> written = fixture.rows();
    QCOMPARE(written.size(), rows);
    if (rows) {
        QCOMPARE(written[0].end, TimerFixture::today(hm(10, 0)));
        QCOMPARE(written[0].durationMinutes, 60);
        QCOMPARE(written[0].rate, money(60));
        QVERIFY(written[0].billable);
        QCOMPARE(written[0].amount, money(60));
        QCOMPARE(written[0].notes, QStringLiteral("Landing page"));
        QCOMPARE(page->TotalAmountLabel->text(), QStringLiteral("£60.00"));
    }
}

void TimerUserControlTest::stopInThePauseDialogEndsThePeriod()
{
    TimerFixture fixture;
    Page page = websitePage(fixture);
    page->StartAction->trigger();
    fixture.moveTo(hm(9, 40));
    fixture.stopPauseAt(hm(10, 10, 30));
    page->PauseAction->trigger();

    QCOMPARE(enabledActions(*page), QStringLiteral("Start Reset"));
    QVERIFY(!page->IsTiming());
    const QList<TimesheetRow> rows = fixture.rows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().end, TimerFixture::today(hm(10, 10)));
    QCOMPARE(rows.first().pauseMinutes, 30);
    QCOMPARE(rows.first().durationMinutes, 40);
}

// The tray's Exit reaches the page while its pause dialog is up: the row must be there when
// the stop returns, and the dialog's own return must not add a second one.
void TimerUserControlTest::stopFromOutsideWhilePausedRecordsOnce()
{
    TimerFixture fixture;
    Page page = websitePage(fixture);
    page->StartAction->trigger();
    fixture.moveTo(hm(9, 40));
    fixture.dialogs.queue(QStringLiteral("PauseTimer"), TimerFixture::play([&](QDialog &) {
        fixture.moveTo(hm(9, 55));
        QVERIFY(page->IsTiming());
        page->ExecuteTimerAction(page->StopAction);
        QCOMPARE(fixture.rows().size(), 1);
        QVERIFY(!page->IsTiming());
    }, QDialog::Accepted));  // a result the stop from outside overrides
    page->PauseAction->trigger();

    QCOMPARE(fixture.dialogs.shown().first().result, int(QDialog::Rejected));
    const QList<TimesheetRow> rows = fixture.rows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().pauseMinutes, 15);
    QCOMPARE(rows.first().durationMinutes, 40);
    QCOMPARE(enabledActions(*page), QStringLiteral("Start Reset"));
    QVERIFY(!page->ProjectTimer->isEnabled());
}

// A tree filled before the client was deleted still offers the client's projects.
void TimerUserControlTest::staleClientIsRefused()
{
    TimerFixture fixture;
    addWebsite(fixture);
    fixture.addClient(QStringLiteral("{C2}"), QStringLiteral("Gone Ltd"), money(99));
    fixture.addProject(QStringLiteral("{P2}"), QStringLiteral("Archive"), QStringLiteral("{C2}"));
    const std::shared_ptr<TProject> stale = fixture.project(QStringLiteral("Archive"));
    dmData->MainDB.execute(QStringLiteral("DELETE FROM CLIENT WHERE CL_PK = :key"), {{"key", QStringLiteral("{C2}")}});
    const QString refusal =
        QStringLiteral("The client of the project \"Archive\" no longer exists. Refresh the project tree and select again.");
    Page page = newPage();

    page->SelectProject(QStringLiteral("{P2}"), stale);
    QCOMPARE(fixture.prompter.texts(), QStringList{refusal});
    QCOMPARE(enabledActions(*page), QStringLiteral("Reset"));
    QCOMPARE(page->ProjectNameLabel->text(), QString());

    fixture.select(page.get(), QStringLiteral("Website"));
    page->SelectProject(QStringLiteral("{P2}"), stale);
    QCOMPARE(fixture.prompter.texts().size(), 2);
    QCOMPARE(page->ProjectNameLabel->text(), QStringLiteral("Website"));
    QCOMPARE(page->ClientNameLabel->text(), QStringLiteral("Acme"));
    QCOMPARE(page->HourlyRate->text(), QStringLiteral("60.00"));

    page->StartAction->trigger();
    fixture.moveTo(hm(10, 0));
    page->StopAction->trigger();
    const TimesheetRow row = fixture.rows().value(0);
    QCOMPARE(row.client, QStringLiteral("{C1}"));
    QCOMPARE(row.project, QStringLiteral("{P1}"));
}

void TimerUserControlTest::notesTypedBeforeStartAreLost()
{
    TimerFixture fixture;
    Page page = websitePage(fixture);
    page->Notes->setPlainText(QStringLiteral("before"));
    page->StartAction->trigger();
    QCOMPARE(page->Notes->toPlainText(), QString());
    fixture.moveTo(hm(9, 30));
    page->StopAction->trigger();
    QCOMPARE(fixture.rows().value(0).notes, QString());
}

// The totals show the whole duration in hours, as the lists, exports and reports do.
void TimerUserControlTest::durationOfADayOrMore()
{
    TimerFixture fixture;
    GlobalOptions->FAutoStop = false;
    Page page = websitePage(fixture);
    page->StartAction->trigger();
    fixture.clock.set(QDateTime(QDate(2026, 3, 3), hm(10, 0)));
    page->StopAction->trigger();
    QCOMPARE(page->TotalDurationLabel->text(), QStringLiteral("25:00"));
    QCOMPARE(fixture.rows().value(0).durationMinutes, 25 * 60);
    QCOMPARE(fixture.rows().value(0).amount, money(1500));
}

// Berlin's clocks go from 02:00 to 03:00 on 29 March 2026 and from 03:00 back to 02:00 on
// 25 October 2026. The clock moves by real minutes after the start; a length is the time
// that passed, while the row keeps the start and end as the clock showed them.
void TimerUserControlTest::lengthsAcrossAClockChange_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("kind");  // what suspends the period between from and to
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("stop");
    QTest::addColumn<QTime>("end");
    QTest::addColumn<int>("suspended");
    QTest::addColumn<int>("duration");
    const QDate spring(2026, 3, 29);
    const QDate autumn(2026, 10, 25);
    QTest::newRow("an hour across the spring change")
        << QDateTime(spring, hm(1, 30)) << "" << 0 << 0 << 60 << hm(3, 30) << 0 << 60;
    QTest::newRow("2 h 20 across the autumn change")
        << QDateTime(autumn, hm(1, 50)) << "" << 0 << 0 << 140 << hm(3, 10) << 0 << 140;
    QTest::newRow("a pause across the spring change")
        << QDateTime(spring, hm(1, 0)) << "pause" << 50 << 70 << 120 << hm(4, 0) << 20 << 100;
    QTest::newRow("an interruption across the autumn change")
        << QDateTime(autumn, hm(1, 0)) << "interrupt" << 50 << 130 << 210 << hm(3, 30) << 80 << 130;
}

void TimerUserControlTest::lengthsAcrossAClockChange()
{
    QFETCH(QDateTime, start);
    QFETCH(QString, kind);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, stop);
    QFETCH(QTime, end);
    QFETCH(int, suspended);
    QFETCH(int, duration);
    TimerFixture fixture;
    GlobalOptions->FAutoStop = false;
    Page page = websitePage(fixture);
    fixture.clock.set(start);
    const auto minutesLater = [&](int minutes) { fixture.clock.set(start.addSecs(minutes * 60)); };
    page->StartAction->trigger();
    if (!kind.isEmpty()) {
        minutesLater(from);
        fixture.dialogs.queue(kind == QLatin1String("pause") ? QStringLiteral("PauseTimer") : QStringLiteral("InterruptProjectForm"),
                              TimerFixture::play([&](QDialog &dialog) {
                                  minutesLater(to);
                                  if (kind == QLatin1String("pause"))
                                      static_cast<TPauseTimer &>(dialog).ButtonCancel->click();
                                  else
                                      dialog.close();
                              }));
        (kind == QLatin1String("pause") ? page->PauseAction : page->InterruptAction)->trigger();
    }
    minutesLater(stop);
    page->StopAction->trigger();

    const TimesheetRow row = fixture.rows().value(0);
    QCOMPARE(row.start, start);
    QCOMPARE(row.end, QDateTime(start.date(), end));
    QCOMPARE(kind == QLatin1String("interrupt") ? row.interruptMinutes : row.pauseMinutes, suspended);
    QCOMPARE(row.durationMinutes, duration);
    QCOMPARE(row.amount, money(duration));
}

void TimerUserControlTest::everyControlHasAnAccessibleName()
{
    TimerFixture fixture;
    addWebsite(fixture);
    Page page = newPage();
    page->show();
    QCOMPARE(controlsWithoutAccessibleName(*page).join(", "), QString());
    TPauseTimer pause(*page->FState);
    pause.show();
    QCOMPARE(controlsWithoutAccessibleName(pause).join(", "), QString());
    TInterruptProjectForm interrupt;
    interrupt.show();
    QCOMPARE(controlsWithoutAccessibleName(interrupt).join(", "), QString());
}

QTEST_MAIN(TimerUserControlTest)
#include "tst_timerusercontrol.moc"
