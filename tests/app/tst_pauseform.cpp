/*
 * Checks the pause dialog that the timer page opens when its Pause action fires. It covers what
 * the dialog shows while a pause runs, how the pause length is counted and added to the page's
 * total, and that Escape cannot close the dialog. TimerFixture drives a fake clock and answers the
 * dialog through queued scripts, and resumePauseAt and stopPauseAt set how the next pause ends.
 */
#include "controls/MRXLabel.h"
#include "gui/help.h"
#include "seams/modalrunner.h"
#include "timer/pauseform.h"
#include "timer/timerstate.h"
#include "timer/timerusercontrol.h"
#include "timerfixture.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace {

// Builds a time of day for the fixture's moveTo and its pause scheduling.
QTime hm(int hour, int minute, int second = 0)
{
    return QTime(hour, minute, second);
}

}  // namespace

class PauseFormTest : public QObject {
    Q_OBJECT
private slots:
    void showsWhenAndHowLongThisPauseRuns();
    void bothButtonsYieldTheLength_data();
    void bothButtonsYieldTheLength();
    void escapeDoesNothing();
};

void PauseFormTest::showsWhenAndHowLongThisPauseRuns()
{
    TimerFixture fixture;
    fixture.addClient(QStringLiteral("{C1}"), QStringLiteral("Acme"));
    fixture.addProject(QStringLiteral("{P1}"), QStringLiteral("Website"), QStringLiteral("{C1}"));
    std::unique_ptr<TTimerControl> page(TUserControl::Create<TTimerControl>(QStringLiteral("Timesheet")));
    fixture.select(page.get(), QStringLiteral("Website"));
    page->StartAction->trigger();
    fixture.moveTo(hm(9, 10));
    // The first pause runs from 9:10 to 9:20, ten minutes, so the later checks can tell this
    // pause's count apart from the page total.
    fixture.resumePauseAt(hm(9, 20));
    page->PauseAction->trigger();

    fixture.moveTo(hm(9, 30, 40));
    fixture.dialogs.queue(QStringLiteral("PauseTimer"), TimerFixture::play([&](QDialog &dialog) {
        auto &pause = static_cast<TPauseTimer &>(dialog);
        QCOMPARE(pause.windowTitle(), QStringLiteral("PauseTimer"));
        QCOMPARE(helpContextOf(&pause), 14);
        QCOMPARE(pause.ProjectNameLabel->text(), QStringLiteral("Website"));
        QCOMPARE(pause.PauseDateLabel->text(), QStringLiteral("02/03/2026 09:30:00"));
        // The label stays empty until 5000 ms of the clock have passed: it is empty at 4999 and
        // filled one millisecond later.
        fixture.clock.advance(4999);
        QCOMPARE(pause.TotalPauseLabel->text(), QString());
        fixture.clock.advance(1);
        // This pause only, not the ten minutes of the first one.
        QCOMPARE(pause.TotalPauseLabel->text(), QStringLiteral("0:00"));
        fixture.moveTo(hm(9, 42, 1));
        // 9:30:40 to 9:42:01 crosses twelve minute marks, so it shows 0:12.
        QCOMPARE(pause.TotalPauseLabel->text(), QStringLiteral("0:12"));
        pause.ButtonCancel->click();
    }));
    page->PauseAction->trigger();
    // The page total adds this pause to the first one: 10 + 12 minutes.
    QCOMPARE(page->TotalPauseLabel->text(), QStringLiteral("0:22"));
}

void PauseFormTest::bothButtonsYieldTheLength_data()
{
    QTest::addColumn<bool>("resume");
    QTest::addColumn<int>("result");
    QTest::newRow("Resume") << true << int(QDialog::Accepted);
    QTest::newRow("Stop") << false << int(QDialog::Rejected);
}

// 10:14:59 to 10:15:01 crosses a minute: one minute.
void PauseFormTest::bothButtonsYieldTheLength()
{
    QFETCH(bool, resume);
    QFETCH(int, result);
    TimerFixture fixture;
    fixture.addClient(QStringLiteral("{C1}"), QStringLiteral("Acme"));
    fixture.addProject(QStringLiteral("{P1}"), QStringLiteral("Website"), QStringLiteral("{C1}"));
    std::unique_ptr<TTimerControl> page(TUserControl::Create<TTimerControl>(QStringLiteral("Timesheet")));
    fixture.select(page.get(), QStringLiteral("Website"));
    page->StartAction->trigger();
    fixture.moveTo(hm(10, 14, 59));
    if (resume)
        fixture.resumePauseAt(hm(10, 15, 1));
    else
        fixture.stopPauseAt(hm(10, 15, 1));
    page->PauseAction->trigger();
    // The result tells which button closed the dialog, while both add the same one minute to the
    // total.
    QCOMPARE(fixture.dialogs.shown().first().result, result);
    QCOMPARE(page->TotalPauseLabel->text(), QStringLiteral("0:01"));
}

void PauseFormTest::escapeDoesNothing()
{
    TimerFixture fixture;
    fixture.dialogs.queue(QStringLiteral("PauseTimer"), TimerFixture::play([&](QDialog &dialog) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        // Result 0 means Escape set no result.
        QCOMPARE(dialog.result(), 0);
        static_cast<TPauseTimer &>(dialog).ButtonCancel->click();
    }));
    // An empty TimerState is enough, with no page or project behind it.
    const TimerState state({}, {});
    TPauseTimer dialog(state);
    // Only ButtonCancel ends the dialog here, and exec then returns Accepted.
    QCOMPARE(ModalRunner::exec(dialog), int(QDialog::Accepted));
}

QTEST_MAIN(PauseFormTest)
#include "tst_pauseform.moc"
