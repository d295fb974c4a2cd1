#pragma once

#include "pages/basicusercontrol.h"
#include "core/currency.h"

#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QKeyEvent;
class MoneyEdit;
class QTreeWidget;
class QPlainTextEdit;
class QToolBar;
class SuspensionWindow;
class TClient;
class TMRXDateTimeLabel;
class TMRXLabel;
class TProject;
class TTimesheet;
class TimerState;
class WindowTimer;
struct TimerEntry;
struct TimerPeriod;

// Where a tree window hands a chosen project: bound to its timer page's SelectProject.
using TProjectSelectedEvent = std::function<void(const QString &Key, const std::shared_ptr<TProject> &Project)>;

// The project timer page: shows the state of one period of work on one project and sends it
// the user's commands; the state appends one timesheet row when the period stops.
// Made with TUserControl::Create<TTimerControl>("Timesheet", parent).
class TTimerControl : public TUserControl {
    Q_OBJECT

public:
    // Makes the window the user works in while this page's period is interrupted, owned by
    // Owner; the page shows it modally. Without it the page offers no Interrupt.
    using InterruptWindowMaker = std::function<std::unique_ptr<SuspensionWindow>(QWidget *Owner)>;

    // Shows the project and its client and makes the page ready to start. A project whose
    // client row no longer exists is refused with a warning and the page stays as it was.
    void SelectProject(const QString &Key, const std::shared_ptr<TProject> &Project);

    // The one handler of the five actions. StopAction also ends a pause or an interruption
    // in progress: its window closes (a period timed inside an interrupt window is stopped
    // and recorded too) and this period is recorded once, before the call returns.
    void ExecuteTimerAction(QAction *Action);

    // True while a period is being timed: running, paused or interrupted.
    bool IsTiming() const;
    // A tree's Select for this page: refused with a warning while the tick runs; the tree's
    // selected project node is handed to OnSelected; a client node, or no selected node, is
    // ignored.
    void SelectNode(const QTreeWidget *Tree, const TProjectSelectedEvent &OnSelected) const;
    // The window that holds this page is closing: a period being timed is stopped and
    // recorded when Auto Stop On Exit is on, else the close is refused with Refusal shown.
    // A stopped period whose row could not be written is written again; when that fails,
    // the close goes on only if the user agrees to discard it. Returns whether the close
    // may go on.
    bool StopForClose(const QString &Refusal);
    // True while a stopped period's row could not be written: Stop writes it again, Reset
    // discards it (after asking), and no project can be selected meanwhile.
    bool HasUnsavedPeriod() const;

    InterruptWindowMaker NewInterruptWindow;

    // The period this page times.
    TimerState *FState = nullptr;

    QAction *StartAction = nullptr;
    QAction *StopAction = nullptr;
    QAction *PauseAction = nullptr;
    QAction *InterruptAction = nullptr;
    QAction *ResetAction = nullptr;
    // The state's tick; enabled exactly while the period runs (not while paused or interrupted).
    WindowTimer *ProjectTimer = nullptr;

    // The page's widgets.
    QToolBar *ToolBar1 = nullptr;
    TMRXDateTimeLabel *StartDateLabel = nullptr;
    TMRXDateTimeLabel *EndDateLabel = nullptr;
    TMRXDateTimeLabel *TotalDurationLabel = nullptr;
    TMRXDateTimeLabel *TotalPauseLabel = nullptr;
    TMRXDateTimeLabel *TotalInterruptLabel = nullptr;
    TMRXLabel *ProjectNameLabel = nullptr;
    TMRXLabel *ClientNameLabel = nullptr;
    MoneyEdit *HourlyRate = nullptr;
    QCheckBox *BillableCheckBox = nullptr;
    TMRXLabel *TotalAmountLabel = nullptr;
    QPlainTextEdit *Notes = nullptr;

protected:
    friend class TUserControl;
    using TUserControl::TUserControl;
    void Init() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The enabled action whose access key Key is; nullptr when none.
    QAction *ActionOfAccessKey(const QKeyEvent &Key) const;
    // Whether a menu of the window's menu bar has Key as its access key.
    void BuildActions();
    QToolBar *BuildToolBar();
    QWidget *BuildTimerGroup();
    QWidget *BuildProjectGroup();
    QWidget *BuildNotesGroup();

    void ShowState();
    void ShowActions();
    void Start();
    void Stop();
    void Suspend(void (TimerState::*Command)(), void (TTimerControl::*ShowWindow)());
    void Reset();
    void DoPause();
    void DoInterrupt();
    TimerEntry Entry() const;
    void SaveTimesheet(const TimerPeriod &Period);
    void WriteTimesheet(const TimerPeriod &Period);
    void SetRate(Currency Value);
    Currency Rate() const;

    std::shared_ptr<TClient> FClient;
    std::shared_ptr<TTimesheet> FTimesheet;
    // The pause dialog or interrupt window while one is up.
    QPointer<SuspensionWindow> FSuspension;
};
