#pragma once

#include "appfixture.h"
#include "core/currency.h"
#include "scriptedmodalrunner.h"

#include <QTime>
#include <QTreeWidget>

#include <memory>

class TProject;
class TTimerControl;

// One timesheet row as the timer wrote it; durations in whole minutes.
struct TimesheetRow {
    QDateTime start;
    QDateTime end;
    TDateTime duration;  // as stored
    qint64 durationMinutes;
    qint64 pauseMinutes;
    qint64 interruptMinutes;
    Currency rate;
    bool billable;
    Currency amount;
    QString notes;
    QString client;
    QString project;
};

// The app fixture with clients, projects and the timesheet rows at hand, for the timer
// windows' tests. The locale is pinned to English (United Kingdom): times read "01:15:00".
class TimerFixture : public AppFixture {
public:
    TimerFixture();

    void addClient(const QString &key, const QString &name, const Variant &defaultRate = Variant());
    void addProject(const QString &key, const QString &name, const QString &clientKey,
                    const Variant &rate = Variant());

    // The node of that name in tree; nullptr when there is none.
    static QTreeWidgetItem *findNode(const QTreeWidget &tree, const QString &name);
    // The record object of the project node of that name, as a freshly filled tree carries it.
    std::shared_ptr<TProject> project(const QString &name);
    // SelectProject on page with that project, as the hosts' Select does.
    void select(TTimerControl *page, const QString &name);

    // Moves the clock forward to that time of the current day, firing the timers on the way.
    void moveTo(const QTime &time);
    static QDateTime today(const QTime &time) { return QDateTime(QDate(2026, 3, 2), time); }

    // A dialog handler that plays script, which may use QVERIFY and QCOMPARE, and ends
    // with result unless the dialog ended itself.
    static ScriptedModalRunner::Handler play(std::function<void(QDialog &)> script, int result = 0);

    // Scripts the next pause dialog: the clock moves to time, then Resume or Stop is clicked.
    void resumePauseAt(const QTime &time);
    void stopPauseAt(const QTime &time);
    // Scripts the next interrupt window: the clock moves to time, then the window is closed.
    void closeInterruptAt(const QTime &time);

    // Every timesheet row, by start.
    QList<TimesheetRow> rows() const;

    QTreeWidget tree;
};
