/*
 * Test support for the timer windows, built on AppFixture. It writes client and project rows
 * through the fixture's insert, and reloads the project tree to find a project's record object by
 * name. It moves the fixture's clock to a given time of day, and queues handlers for the pause and
 * interrupt dialogs. It reads the timesheet table back as TimesheetRow values. Each dialog handler
 * moves the clock before it clicks or closes, so the durations the timer writes come from the
 * times the test gives. The constructor starts the clock at 09:00 on the fixed day that today
 * returns.
 */
#include "timerfixture.h"

#include "DataModule.h"
#include "businessobject.h"
#include "projecttree.h"
#include "timer/pauseform.h"
#include "timer/timerusercontrol.h"
#include "scriptedmodalrunner.h"

#include <QPushButton>

#include <QLocale>
#include <QTest>

#include <cmath>

namespace {

// Treats the stored value as a fraction of a day and rounds it to whole minutes at 1440 per day.
// For example, 1 h 15 m is about 0.0520833 of a day, and 0.0520833 × 1440 = 75.
qint64 minutes(const Variant &value)
{
    return std::llround(value.toDateTime() * 1440);
}

}  // namespace

TimerFixture::TimerFixture() : AppFixture(today(QTime(9, 0)))
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void TimerFixture::addClient(const QString &key, const QString &name, const Variant &defaultRate)
{
    insert(QStringLiteral("Client"), {{"CL_PK", key}, {"CL_Name", name}, {"CL_DefaultRate", defaultRate}});
}

void TimerFixture::addProject(const QString &key, const QString &name, const QString &clientKey, const Variant &rate)
{
    // Each project added here has PR_PR set to its own key and PR_LevelNo set to 1; no project is
    // set under another.
    insert(QStringLiteral("Project"), {{"PR_PK", key},
                                       {"PR_Name", name},
                                       {"PR_CL", clientKey},
                                       {"PR_PR", key},
                                       {"PR_LevelNo", 1},
                                       {"PR_Rate", rate}});
}

QTreeWidgetItem *TimerFixture::findNode(const QTreeWidget &tree, const QString &name)
{
    // MatchRecursive searches every level of the tree. value(0) gives nullptr when nothing
    // matches, and the first match when several nodes share the name.
    return tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive).value(0);
}

std::shared_ptr<TProject> TimerFixture::project(const QString &name)
{
    // The tree is loaded again on each call, so rows inserted since the last call are found. A
    // missing name stops the run with qFatal, so select never gets a null project.
    dmData->LoadProjectTree(&tree);
    const std::shared_ptr<TProject> found = NodeProject(findNode(tree, name));
    if (!found)
        qFatal("no project %s in the tree", qPrintable(name));
    return found;
}

void TimerFixture::select(TTimerControl *page, const QString &name)
{
    const std::shared_ptr<TProject> chosen = project(name);
    page->SelectProject(chosen->FKeyValue, chosen);
}

void TimerFixture::moveTo(const QTime &time)
{
    // Advances by the milliseconds from now to that time on the clock's current date. From 09:00
    // to 10:15, that is 4,500,000 ms.
    clock.advance(clock.now().msecsTo(QDateTime(clock.now().date(), time)));
}

ScriptedModalRunner::Handler TimerFixture::play(std::function<void(QDialog &)> script, int result)
{
    // The script and the result are moved and copied into the handler. The handler runs the script
    // and then gives result.
    return [script = std::move(script), result](QDialog &dialog) {
        script(dialog);
        return result;
    };
}

void TimerFixture::resumePauseAt(const QTime &time)
{
    // Queued under the dialog name "PauseTimer". The clock moves while the dialog is still up, so
    // the pause covers the time up to the given time. ButtonCancel is the button the header calls
    // Resume.
    dialogs.queue(QStringLiteral("PauseTimer"), [this, time](QDialog &dialog) {
        moveTo(time);
        static_cast<TPauseTimer &>(dialog).ButtonCancel->click();
        return 0;
    });
}

void TimerFixture::stopPauseAt(const QTime &time)
{
    dialogs.queue(QStringLiteral("PauseTimer"), [this, time](QDialog &dialog) {
        moveTo(time);
        static_cast<TPauseTimer &>(dialog).ButtonStop->click();
        return 0;
    });
}

void TimerFixture::closeInterruptAt(const QTime &time)
{
    // The interrupt window is closed rather than answered by a button. The handler's 0 is its
    // result.
    dialogs.queue(QStringLiteral("InterruptProjectForm"), [this, time](QDialog &dialog) {
        moveTo(time);
        dialog.close();
        return 0;
    });
}

QList<TimesheetRow> TimerFixture::rows() const
{
    // Ordered by start date, start time and then end time, so rows that start together come out by
    // end.
    const ResultSet result =
        dmData->MainDB.select(QStringLiteral("SELECT * FROM TIMESHEET ORDER BY TS_StartDate, TS_StartTime, TS_EndTime"));
    QList<TimesheetRow> rows;
    for (const QList<Variant> &row : result.rows) {
        // Looks up each column by name for each row, so the column order of SELECT * does not
        // matter.
        const auto value = [&](const char *column) { return row.at(result.indexOf(QString::fromLatin1(column))); };
        // Date and time are added as day values before the conversion, giving one QDateTime for
        // the start and one for the end.
        rows.append({DateTimeValue::toQDateTime(value("TS_StartDate").toDateTime() + value("TS_StartTime").toDateTime()),
                     DateTimeValue::toQDateTime(value("TS_EndDate").toDateTime() + value("TS_EndTime").toDateTime()),
                     value("TS_TotalDuration").toDateTime(), minutes(value("TS_TotalDuration")), minutes(value("TS_TotalPause")),
                     minutes(value("TS_TotalInterrupt")), value("TS_Rate").toCurrency(),
                     value("TS_Billable").toBool(), value("TS_TotalAmount").toCurrency(), value("TS_Notes").toText(),
                     value("TS_CL").toText(), value("TS_PR").toText()});
    }
    return rows;
}
