#include "timerusercontrol.h"

#include "businessobject.h"
#include "controls/MRXLabel.h"
#include "core/guid.h"
#include "globaloptions.h"
#include "gui/errorguard.h"
#include "gui/help.h"
#include "projecttree.h"
#include "seams/modalrunner.h"
#include "seams/prompter.h"
#include "seams/windowtimer.h"
#include "text/datetimetext.h"
#include "text/moneytext.h"
#include "timer/interruptform.h"
#include "timer/pauseform.h"
#include "timer/timerclock.h"
#include "widgets/moneyedit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <algorithm>
#include <climits>

namespace {

constexpr int TimerHelpContext = 50;
constexpr qint64 MSecsPerMinute = 60000;

const QString UnsavedRefusal = QStringLiteral("The stopped period has not been saved yet. "
                                              "Choose Stop to save it again, or Reset to discard it.");
const QString DiscardQuestion = QStringLiteral("The stopped period has not been saved. Discard it?");

// A group box whose caption is bold while its contents keep the normal font.
QGroupBox *newGroup(const QString &title, QWidget *contents)
{
    auto *group = new QGroupBox(title);
    QFont bold = group->font();
    bold.setBold(true);
    group->setFont(bold);
    QFont normal = bold;
    normal.setBold(false);
    contents->setFont(normal);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 2, 6, 6);
    layout->addWidget(contents);
    return group;
}

template <class Label>
Label *addValueRow(QGridLayout *grid, int row, int column, const QString &caption)
{
    auto *value = new Label;
    grid->addWidget(new QLabel(caption), row, column);
    grid->addWidget(value, row, column + 1);
    return value;
}

}  // namespace

void TTimerControl::Init()
{
    setHelpContext(this, TimerHelpContext);
    AutoHint = true;
    BuildActions();
    ContentLayout()->setContentsMargins(4, 0, 4, 4);
    ContentLayout()->addWidget(BuildToolBar());
    ContentLayout()->addWidget(BuildTimerGroup());
    ContentLayout()->addSpacing(6);
    ContentLayout()->addWidget(BuildProjectGroup());
    ContentLayout()->addWidget(BuildNotesGroup(), 1);

    ProjectTimer = new WindowTimer(this);
    connectGuarded(ProjectTimer, &WindowTimer::timeout, this, [this] { ProjectTimerTimer(); });

    qApp->installEventFilter(this);  // the access keys, see eventFilter()

    ExecuteTimerAction(ResetAction);
    FClient = TBusinessObject::Create<TClient>(QStringLiteral("Client"));
    FTimesheet = TBusinessObject::Create<TTimesheet>(QStringLiteral("Timesheet"));
}

void TTimerControl::BuildActions()
{
    const auto addTimerAction = [this](const QString &caption, const QString &hint, QStyle::StandardPixmap icon) {
        auto *action = new QAction(style()->standardIcon(icon), caption, this);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        connectGuarded(action, &QAction::triggered, this, [this, action] { ExecuteTimerAction(action); });
        addAction(action);
        return action;
    };
    StartAction = addTimerAction(QStringLiteral("&Start"), QStringLiteral("Start the project timer."),
                                 QStyle::SP_MediaPlay);
    StopAction = addTimerAction(QStringLiteral("S&top"), QStringLiteral("Stop the project timer."),
                                QStyle::SP_MediaStop);
    PauseAction = addTimerAction(QStringLiteral("&Pause"), QStringLiteral("Pause the project timer."),
                                 QStyle::SP_MediaPause);
    InterruptAction = addTimerAction(QStringLiteral("&Interrupt"), QStringLiteral("Interrupt the project timer."),
                                     QStyle::SP_MediaSkipForward);
    ResetAction = addTimerAction(QStringLiteral("&Reset"), QStringLiteral("Reset the project timer and timer fields."),
                                 QStyle::SP_BrowserReload);
}

QToolBar *TTimerControl::BuildToolBar()
{
    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(16, 16));
    for (QAction *action : {StartAction, StopAction, static_cast<QAction *>(nullptr), PauseAction, InterruptAction,
                            static_cast<QAction *>(nullptr), ResetAction}) {
        if (!action) {
            ToolBar1->addSeparator();
            continue;
        }
        ToolBar1->addAction(action);
        QWidget *button = ToolBar1->widgetForAction(action);
        button->setMinimumSize(52, 36);
        button->setFocusPolicy(Qt::TabFocus);  // reachable from the keyboard, not taking the focus on a click
    }
    return ToolBar1;
}

QWidget *TTimerControl::BuildTimerGroup()
{
    auto *contents = new QWidget;
    auto *grid = new QGridLayout(contents);
    grid->setContentsMargins(0, 0, 0, 0);
    StartDateLabel = addValueRow<TMRXDateTimeLabel>(grid, 0, 0, QStringLiteral("Start Date:"));
    EndDateLabel = addValueRow<TMRXDateTimeLabel>(grid, 1, 0, QStringLiteral("End Date:"));
    TotalDurationLabel = addValueRow<TMRXDateTimeLabel>(grid, 0, 2, QStringLiteral("Total Duration:"));
    TotalPauseLabel = addValueRow<TMRXDateTimeLabel>(grid, 1, 2, QStringLiteral("Total Pause:"));
    TotalInterruptLabel = addValueRow<TMRXDateTimeLabel>(grid, 2, 2, QStringLiteral("Total Interrupt:"));
    for (TMRXDateTimeLabel *total : {TotalDurationLabel, TotalPauseLabel, TotalInterruptLabel})
        total->DisplayType = dtDuration;
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Room for the widest values from the start, so the columns do not jump when they
    // appear, and no more, so the page fits beside the tree at the window's default size.
    const TDateTime widest = DateTimeValue::encode({2026, 12, 28, 18, 58, 58});
    const QFontMetrics metrics = StartDateLabel->fontMetrics();
    grid->setColumnMinimumWidth(1, metrics.horizontalAdvance(DateTimeText::formatDateTime(widest)));
    grid->setColumnMinimumWidth(3, metrics.horizontalAdvance(DateTimeText::formatTime(widest)));
    return newGroup(QStringLiteral("Timer"), contents);
}

QWidget *TTimerControl::BuildProjectGroup()
{
    auto *contents = new QWidget;
    auto *grid = new QGridLayout(contents);
    grid->setContentsMargins(0, 0, 0, 0);
    ProjectNameLabel = addValueRow<TMRXLabel>(grid, 0, 0, QStringLiteral("Project:"));
    ClientNameLabel = addValueRow<TMRXLabel>(grid, 1, 0, QStringLiteral("Client:"));
    // A long name is cut at the page's edge rather than widening the page beyond the window.
    for (TMRXLabel *name : {ProjectNameLabel, ClientNameLabel})
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    HourlyRate = new MoneyEdit;
    HourlyRate->setObjectName(QStringLiteral("HourlyRate"));
    HourlyRate->setMaximumWidth(110);
    // Rates up to 999,999,999.9999 an hour: their amounts stay within the currency's range,
    // so a stop can always work out and record its amount.
    HourlyRate->setMaximumWholeDigits(9);
    BillableCheckBox = new QCheckBox(QStringLiteral("Billable:"));
    BillableCheckBox->setLayoutDirection(Qt::RightToLeft);
    auto *rateRow = new QHBoxLayout;
    rateRow->addWidget(HourlyRate);
    rateRow->addSpacing(12);
    rateRow->addWidget(BillableCheckBox);
    rateRow->addStretch();
    auto *rateLabel = new QLabel(QStringLiteral("Rate/Hour:"));
    rateLabel->setBuddy(HourlyRate);
    grid->addWidget(rateLabel, 2, 0);
    grid->addLayout(rateRow, 2, 1);

    TotalAmountLabel = addValueRow<TMRXLabel>(grid, 3, 0, QStringLiteral("Amount:"));
    grid->setColumnStretch(1, 1);
    return newGroup(QStringLiteral("Project"), contents);
}

QWidget *TTimerControl::BuildNotesGroup()
{
    Notes = new QPlainTextEdit;
    Notes->setObjectName(QStringLiteral("Notes"));
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    Notes->setFont(fixed);
    Notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Notes->setTabChangesFocus(true);
    return newGroup(QStringLiteral("Notes"), Notes);
}

// The actions' access keys (Alt+S, Alt+T, ...) work anywhere in the page's window while the
// page is shown: a tool bar button does not take its action's access key by itself. On the
// page they come before the window's menu bar, whose "&Tools" and "&Reports" share two of
// the letters; elsewhere in the window those two open their menus. A disabled action leaves
// its key alone.
bool TTimerControl::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && watched->isWidgetType()) {
        const auto *target = static_cast<QWidget *>(watched);
        const auto &key = *static_cast<QKeyEvent *>(event);
        if (target->window() == window() && isVisible()) {
            QAction *action = ActionOfAccessKey(key);
            if (action && (isAncestorOf(target) || !MenuBarTakes(key))) {
                event->accept();
                if (event->type() == QEvent::KeyPress)
                    action->trigger();
                return true;
            }
        }
    }
    return TUserControl::eventFilter(watched, event);
}

QAction *TTimerControl::ActionOfAccessKey(const QKeyEvent &Key) const
{
    if (Key.modifiers() != Qt::AltModifier)
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(Key.key())));
    for (QAction *action : {StartAction, StopAction, PauseAction, InterruptAction, ResetAction})
        if (action->isEnabled() && QKeySequence::mnemonic(action->text()) == pressed)
            return action;
    return nullptr;
}

bool TTimerControl::MenuBarTakes(const QKeyEvent &Key) const
{
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(Key.key())));
    for (const QMenuBar *bar : window()->findChildren<QMenuBar *>())
        for (const QAction *menu : bar->actions())
            if (menu->isVisible() && menu->isEnabled() && QKeySequence::mnemonic(menu->text()) == pressed)
                return true;
    return false;
}

bool TTimerControl::IsTiming() const
{
    return ProjectTimer->isEnabled() || FSuspending;
}

void TTimerControl::SelectNode(const QTreeWidgetItem *Node, const TProjectSelectedEvent &OnSelected) const
{
    if (ProjectTimer->isEnabled()) {
        Prompter::warning(QStringLiteral("Project Timer currently active, cannot select."));
        return;
    }
    // Another project would take the place of the period still to be saved.
    if (FUnsaved) {
        Prompter::warning(UnsavedRefusal);
        return;
    }
    if (const auto project = NodeProject(Node); project && Node->parent())
        OnSelected(project->FKeyValue, project);
}

// A period whose row cannot be written (a locked table, a full disk) is shown as an error
// and kept: the window closes only when the user agrees to lose it.
bool TTimerControl::StopForClose(const QString &Refusal)
{
    if (IsTiming()) {
        if (!GlobalOptions->FAutoStopOnExit) {
            Prompter::warning(Refusal);
            return false;
        }
        guarded([this] { ExecuteTimerAction(StopAction); });
        if (IsTiming())
            return false;  // the stop failed before the period ended
    } else if (FUnsaved) {
        guarded([this] { SaveStoppedPeriod(); });
    }
    return !FUnsaved || Prompter::confirm(DiscardQuestion);
}

bool TTimerControl::HasUnsavedPeriod() const
{
    return FUnsaved;
}

void TTimerControl::ExecuteTimerAction(QAction *Action)
{
    SetAllActionsEnabled(false);
    ResetAction->setEnabled(true);
    if (!Action)
        StartAction->setEnabled(true);
    else if (Action == StartAction) {
        SetRunningActions();
        StartTimer();
    } else if (Action == StopAction)
        Stop();
    else if (Action == PauseAction)
        Pause();
    else if (Action == InterruptAction)
        Interrupt();
    else if (Action == ResetAction)
        Reset();
}

void TTimerControl::SetAllActionsEnabled(bool Enabled)
{
    for (QAction *action : {StartAction, StopAction, PauseAction, InterruptAction, ResetAction})
        action->setEnabled(Enabled);
}

void TTimerControl::SetRunningActions()
{
    SetAllActionsEnabled(true);
    StartAction->setEnabled(false);
    ResetAction->setEnabled(false);
}

void TTimerControl::SetStoppedActions()
{
    ExecuteTimerAction(nullptr);
}

// Stop saves the period again, Reset discards it; nothing else may replace it.
void TTimerControl::SetUnsavedActions()
{
    SetAllActionsEnabled(false);
    StopAction->setEnabled(true);
    ResetAction->setEnabled(true);
}

// A stop that comes while a pause or interruption is in progress (the tray's Exit, the
// interrupt window closing over a nested one) ends that window first, adds its length and
// then records the period, so the row exists when the stop returns. The window's own modal
// call returns later and finds nothing left to do.
void TTimerControl::Stop()
{
    // The period ended at the Stop whose row could not be written; this one writes it again.
    if (FUnsaved) {
        SaveStoppedPeriod();
        return;
    }
    if (FPauseDialog) {
        FPauseDialog->done(QDialog::Rejected);
        EndPause();
    }
    if (FInterruptForm) {
        FInterruptForm->StopAndClose();
        EndInterrupt();
    }
    SetStoppedActions();
    StopTimer();
}

void TTimerControl::Pause()
{
    StartAction->setEnabled(false);
    ResetAction->setEnabled(false);
    Suspend(&TTimerControl::DoPause);
}

void TTimerControl::Interrupt()
{
    ResetAction->setEnabled(false);
    Suspend(&TTimerControl::DoInterrupt);
}

// The tick stops while the pause or interrupt window is up. Should the window fail before
// it ends the suspension (its tree cannot be read, say), the period runs on as before:
// left suspended, it could be neither resumed nor recorded.
void TTimerControl::Suspend(void (TTimerControl::*ShowWindow)())
{
    FSuspending = true;
    StopTimer();
    EndDateLabel->Clear();
    try {
        (this->*ShowWindow)();
    } catch (...) {
        if (FSuspending) {
            FPauseDialog = nullptr;
            FInterruptForm = nullptr;
            FSuspending = false;
            Resume();
        }
        throw;
    }
}

void TTimerControl::Reset()
{
    if (FUnsaved && !Prompter::confirm(DiscardQuestion)) {
        SetUnsavedActions();
        return;
    }
    FUnsaved = false;
    ProjectNameLabel->Clear();
    ClientNameLabel->Clear();
    HourlyRate->clear();
    ClearTimer();
}

void TTimerControl::Resume()
{
    ProjectTimer->setEnabled(true);  // starts a full interval from now
    SetRunningActions();
}

void TTimerControl::ClearTimer()
{
    for (TMRXLabel *label : std::initializer_list<TMRXLabel *>{StartDateLabel, EndDateLabel, TotalDurationLabel,
                                                               TotalPauseLabel, TotalInterruptLabel, TotalAmountLabel})
        label->Clear();
    Notes->clear();
    FStartTime = 0;
    FEndTime = 0;
    FDuration = 0;
    FTotalPause = 0;
    FTotalInterrupt = 0;
    FAmount = Currency();
}

void TTimerControl::StartTimer()
{
    ClearTimer();
    FSuspending = false;
    FStartTime = NowToMinute();
    StartDateLabel->SetValue(FStartTime);
    // The refresh rate is in minutes; a rate too large for the timer waits as long as it can.
    const qint64 interval = qint64(GlobalOptions->FRefreshRate) * MSecsPerMinute;
    ProjectTimer->setInterval(int(std::clamp<qint64>(interval, 0, INT_MAX)));
    ProjectTimer->setEnabled(true);
}

void TTimerControl::ProjectTimerTimer()
{
    FEndTime = NowToMinute();
    TotalDurationLabel->SetValue(GetDuration());
    if (GlobalOptions->FAutoStop && Clock::current().nowValue() > GlobalOptions->GetCutoffDateTime())
        ExecuteTimerAction(StopAction);
}

TDateTime TTimerControl::GetDuration() const
{
    return FEndTime - FStartTime - FTotalPause - FTotalInterrupt;
}

void TTimerControl::StopTimer()
{
    ProjectTimer->setEnabled(false);
    FEndTime = NowToMinute();
    EndDateLabel->SetValue(FEndTime);
    // Taken back from the label, which drops the floating-point residue of the subtraction.
    TotalDurationLabel->SetValue(GetDuration());
    FDuration = TotalDurationLabel->Value();
    if (!FSuspending) {
        FUnsaved = true;
        SaveStoppedPeriod();
    }
}

// Writes the stopped period's row. Should that fail, the period stays on the page, unsaved,
// until a later Stop writes it or the user discards it.
void TTimerControl::SaveStoppedPeriod()
{
    SetUnsavedActions();
    CalcAmount();
    SaveTimesheet();
    FUnsaved = false;
    SetStoppedActions();
}

void TTimerControl::DoPause()
{
    TPauseTimer dialog(window());
    dialog.ProjectNameLabel->setText(ProjectNameLabel->text());
    FPauseDialog = &dialog;
    const int result = ModalRunner::exec(dialog);
    if (!FPauseDialog)
        return;  // a stop from outside has ended the pause and the period
    EndPause();
    if (result == QDialog::Accepted)
        Resume();
    else
        Stop();
}

void TTimerControl::EndPause()
{
    FTotalPause += FPauseDialog->FPauseTime;
    TotalPauseLabel->SetValue(FTotalPause);
    FPauseDialog = nullptr;
    FSuspending = false;
}

void TTimerControl::DoInterrupt()
{
    TInterruptProjectForm form(this);
    FInterruptForm = &form;
    ModalRunner::exec(form);
    if (!FInterruptForm)
        return;  // a stop from outside has ended the interruption and the period
    EndInterrupt();
    Resume();
}

void TTimerControl::EndInterrupt()
{
    FTotalInterrupt += FInterruptForm->FInterruptTime;
    TotalInterruptLabel->SetValue(FTotalInterrupt);
    FInterruptForm = nullptr;
    FSuspending = false;
}

void TTimerControl::CalcAmount()
{
    TotalAmountLabel->Clear();
    if (!BillableCheckBox->isChecked())
        return;
    FAmount = AmountFromRate(Rate(), FDuration);
    TotalAmountLabel->setText(MoneyText::currency(FAmount));
}

void TTimerControl::SaveTimesheet()
{
    FTimesheet->TS_PK->Value = newGuidText();
    FTimesheet->TS_StartDate->Value = Variant::dateTime(FStartTime);
    FTimesheet->TS_StartTime->Value = Variant::dateTime(FStartTime);
    FTimesheet->TS_EndDate->Value = Variant::dateTime(FEndTime);
    FTimesheet->TS_EndTime->Value = Variant::dateTime(FEndTime);
    FTimesheet->TS_TotalDuration->Value = Variant::dateTime(FDuration);
    FTimesheet->TS_TotalPause->Value = Variant::dateTime(FTotalPause);
    FTimesheet->TS_TotalInterrupt->Value = Variant::dateTime(FTotalInterrupt);
    FTimesheet->TS_Rate->Value = Rate();
    FTimesheet->TS_Billable->Value = BillableCheckBox->isChecked();
    FTimesheet->TS_TotalAmount->Value = FAmount;
    FTimesheet->TS_Notes->Value = Notes->toPlainText();
    FTimesheet->SaveNew();
}

void TTimerControl::SetRate(Currency Value)
{
    HourlyRate->setValue(Value);
}

Currency TTimerControl::Rate() const
{
    return HourlyRate->value();
}

void TTimerControl::SelectProject(const QString & /*Key*/, const std::shared_ptr<TProject> &Project)
{
    ClearTimer();
    FClient->FKeyValue = Project->PR_CL->Value.toText();
    if (!FClient->Load()) {
        // The tree is older than the data: its client row was deleted or restored away.
        // Taking the project would write a row for a client that does not exist.
        Prompter::warning(QStringLiteral("The client of the project \"%1\" no longer exists. "
                                         "Refresh the project tree and select again.")
                              .arg(Project->PR_Name->Value.toText()));
        return;
    }
    ClientNameLabel->setText(FClient->CL_Name->Value.toText());
    ProjectNameLabel->setText(Project->PR_Name->Value.toText());
    // A rate column without a value counts as 0.
    const Currency projectRate = Project->PR_Rate->Value.toCurrency();
    const Currency clientRate = FClient->CL_DefaultRate->Value.toCurrency();
    SetRate(projectRate != Currency() ? projectRate : clientRate);
    BillableCheckBox->setChecked(Rate() != Currency());
    FTimesheet->TS_PR->Value = Project->PR_PK->Value;
    FTimesheet->TS_CL->Value = FClient->CL_PK->Value;
    StartAction->setEnabled(true);
}
