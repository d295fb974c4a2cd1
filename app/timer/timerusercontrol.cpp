#include "timerusercontrol.h"

#include "businessobject.h"
#include "controls/MRXLabel.h"
#include "controls/treeactions.h"
#include "core/error.h"
#include "core/guid.h"
#include "globaloptions.h"
#include "gui/errorguard.h"
#include "gui/help.h"
#include "helptopics.h"
#include "projecttree.h"
#include "seams/modalrunner.h"
#include "seams/prompter.h"
#include "seams/windowtimer.h"
#include "text/datetimetext.h"
#include "text/durationtext.h"
#include "text/moneytext.h"
#include "timer/pauseform.h"
#include "timer/timerclock.h"
#include "timer/timerstate.h"
#include "widgets/moneyedit.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {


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

// Two columns of captioned values: side by side where there is room for them, else the
// second below the first, so the page fits beside the tree at the window's smallest.
class FoldingColumns : public QWidget {
public:
    FoldingColumns() : FColumns(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        FColumns->setContentsMargins(0, 0, 0, 0);
        for (QGridLayout *&column : FGrids) {
            column = new QGridLayout;
            column->setColumnStretch(1, 1);
            column->setVerticalSpacing(RowSpacing);
            FColumns->addLayout(column, 1);
            FColumns->setAlignment(column, Qt::AlignTop);
        }
    }

    template <class Label>
    Label *addValue(int column, const QString &caption)
    {
        QGridLayout *grid = FGrids[column];
        const int row = grid->count() / 2;
        auto *value = addValueRow<Label>(grid, row, 0, caption);
        // One caption width in both columns, so that one below the other their values line up.
        const int captionWidth =
            qMax(grid->columnMinimumWidth(0), grid->itemAtPosition(row, 0)->widget()->sizeHint().width());
        for (QGridLayout *each : FGrids)
            each->setColumnMinimumWidth(0, captionWidth);
        return value;
    }

    QGridLayout *column(int index) const { return FGrids[index]; }

    // As narrow as the columns one below the other.
    QSize minimumSizeHint() const override
    {
        return {qMax(FGrids[0]->minimumSize().width(), FGrids[1]->minimumSize().width()),
                QWidget::minimumSizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        fold();
    }

    // A value that grew (a longer text) may leave no more room for the columns side by side.
    bool event(QEvent *event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::LayoutRequest)
            fold();
        return handled;
    }

private:
    void fold()
    {
        const int gap = qMax(0, FGrids[0]->horizontalSpacing());
        const bool sideBySide =
            width() >= FGrids[0]->minimumSize().width() + gap + FGrids[1]->minimumSize().width();
        FColumns->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        const int spacing = sideBySide ? gap : RowSpacing;
        if (FColumns->spacing() != spacing)  // setting it lays out again, and so comes back here
            FColumns->setSpacing(spacing);
    }

    // Rows of values close together, so that one column below the other the page still fits
    // the window's height at its default size.
    static constexpr int RowSpacing = 3;

    QBoxLayout *FColumns;
    QGridLayout *FGrids[2] = {};
};

}  // namespace

void TTimerControl::Init()
{
    setHelpContext(this, HelpTopic::TimerPage);
    AutoHint = true;
    BuildActions();
    ContentLayout()->setContentsMargins(4, 0, 4, 4);
    ContentLayout()->addWidget(BuildToolBar());
    ContentLayout()->addWidget(BuildTimerGroup());
    ContentLayout()->addSpacing(6);
    ContentLayout()->addWidget(BuildProjectGroup());
    ContentLayout()->addWidget(BuildNotesGroup(), 1);

    FState = new TimerState([this] { return Entry(); }, [this](const TimerPeriod &Period) { SaveTimesheet(Period); },
                            this);
    connect(FState, &TimerState::changed, this, &TTimerControl::ShowState);
    ProjectTimer = FState->ticker();
    connectGuarded(ProjectTimer, &WindowTimer::timeout, this, [this] { FState->tick(); });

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
    auto *contents = new FoldingColumns;
    StartDateLabel = contents->addValue<TMRXDateTimeLabel>(0, QStringLiteral("Start Date:"));
    EndDateLabel = contents->addValue<TMRXDateTimeLabel>(0, QStringLiteral("End Date:"));
    TotalDurationLabel = contents->addValue<TMRXDateTimeLabel>(1, QStringLiteral("Total Duration:"));
    TotalPauseLabel = contents->addValue<TMRXDateTimeLabel>(1, QStringLiteral("Total Pause:"));
    TotalInterruptLabel = contents->addValue<TMRXDateTimeLabel>(1, QStringLiteral("Total Interrupt:"));
    for (TMRXDateTimeLabel *total : {TotalDurationLabel, TotalPauseLabel, TotalInterruptLabel})
        total->DisplayType = dtDuration;
    // Room for the widest values from the start, so the columns do not jump when they appear:
    // a two-digit hour of the morning or the evening, a period of up to a hundred hours.
    const QFontMetrics metrics = StartDateLabel->fontMetrics();
    int widestDateTime = 0;
    for (int hour : {10, 22})
        widestDateTime = qMax(widestDateTime, metrics.horizontalAdvance(DateTimeText::formatDateTime(
                                                  DateTimeValue::encode({2026, 12, 28, hour, 58, 58}))));
    contents->column(0)->setColumnMinimumWidth(1, widestDateTime);
    const TDateTime longPeriod = (99 * 60 + 59) / (24.0 * 60);
    contents->column(1)->setColumnMinimumWidth(1, metrics.horizontalAdvance(DurationText::format(longPeriod)));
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
// page is shown, before the menu bar's ("&Tools" and "&Reports" share two of the letters): a
// tool bar button does not take its action's access key by itself. A disabled action leaves
// its key alone.
bool TTimerControl::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && watched->isWidgetType()) {
        const auto *target = static_cast<QWidget *>(watched);
        const auto &key = *static_cast<QKeyEvent *>(event);
        if (target->window() == window() && isVisible()) {
            QAction *action = ActionOfAccessKey(key);
            if (action) {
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

bool TTimerControl::IsTiming() const
{
    return FState->isTiming();
}

bool TTimerControl::HasUnsavedPeriod() const
{
    return FState->phase() == TimerState::Phase::Unsaved;
}

void TTimerControl::SelectNode(const QTreeWidget *Tree, const TProjectSelectedEvent &OnSelected) const
{
    if (FState->phase() == TimerState::Phase::Running) {
        Prompter::warning(QStringLiteral("Project Timer currently active, cannot select."));
        return;
    }
    // Another project would take the place of the period still to be saved.
    if (HasUnsavedPeriod()) {
        Prompter::warning(UnsavedRefusal);
        return;
    }
    const QTreeWidgetItem *Node = selectedNode(Tree);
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
    } else if (HasUnsavedPeriod()) {
        guarded([this] { FState->stop(); });
    }
    return !HasUnsavedPeriod() || Prompter::confirm(DiscardQuestion);
}

void TTimerControl::ExecuteTimerAction(QAction *Action)
{
    if (Action == StartAction)
        Start();
    else if (Action == StopAction)
        Stop();
    else if (Action == PauseAction)
        Suspend(&TimerState::pause, &TTimerControl::DoPause);
    else if (Action == InterruptAction && NewInterruptWindow)
        Suspend(&TimerState::interrupt, &TTimerControl::DoInterrupt);
    else if (Action == ResetAction)
        Reset();
}

// What the page shows follows the state: the end, and the amount of a billable period, once
// the period has stopped; the duration from the first tick, pause or interruption on; a
// total once a pause or interruption has ended.
void TTimerControl::ShowState()
{
    const TimerPeriod &period = FState->period();
    const auto show = [](TMRXDateTimeLabel *label, bool shown, TDateTime value) {
        if (shown)
            label->SetValue(value);
        else
            label->Clear();
    };
    show(StartDateLabel, period.start.isValid(), LocalValue(period.start));
    show(EndDateLabel, FState->hasStopped(), LocalValue(period.end));
    show(TotalDurationLabel, period.end.isValid(), period.duration());
    show(TotalPauseLabel, period.pauses > 0, period.totalPause());
    show(TotalInterruptLabel, period.interruptions > 0, period.totalInterrupt());
    if (FState->hasStopped() && period.entry.billable)
        TotalAmountLabel->setText(MoneyText::currency(period.amount));
    else
        TotalAmountLabel->Clear();
    ShowActions();
}

// While a pause dialog or interrupt window is up, no action is enabled. A stopped period
// whose row could not be written can only be written again (Stop) or discarded (Reset).
void TTimerControl::ShowActions()
{
    using Phase = TimerState::Phase;
    const Phase phase = FState->phase();
    StartAction->setEnabled(FState->canStart());
    StopAction->setEnabled(phase == Phase::Running || phase == Phase::Unsaved);
    PauseAction->setEnabled(phase == Phase::Running);
    InterruptAction->setEnabled(phase == Phase::Running && NewInterruptWindow);
    ResetAction->setEnabled(phase == Phase::Idle || phase == Phase::Unsaved);
}

void TTimerControl::Start()
{
    if (!FState->canStart())
        return;
    Notes->clear();
    FState->start();
}

// A stop that comes while a pause or interruption is in progress (the tray's Exit, the
// interrupt window closing over a nested one) ends that window first, and the state then
// adds its length and records the period, so the row exists when the stop returns. The
// window's own modal call returns later and finds nothing left to do. A period stopped
// before whose row could not be written is written again.
void TTimerControl::Stop()
{
    if (FSuspension)
        FSuspension->EndForStop();
    FState->stop();
}

// The tick stops while the pause or interrupt window is up. Should the window fail before
// it ends the suspension (its tree cannot be read, say), the period runs on as before:
// left suspended, it could be neither resumed nor recorded.
void TTimerControl::Suspend(void (TimerState::*Command)(), void (TTimerControl::*ShowWindow)())
{
    if (FState->phase() != TimerState::Phase::Running)
        return;
    (FState->*Command)();
    try {
        (this->*ShowWindow)();
    } catch (...) {
        FState->resume();
        throw;
    }
}

void TTimerControl::Reset()
{
    if (IsTiming() || (HasUnsavedPeriod() && !Prompter::confirm(DiscardQuestion)))
        return;
    FState->reset();
    ProjectNameLabel->Clear();
    ClientNameLabel->Clear();
    HourlyRate->clear();
    Notes->clear();
}

void TTimerControl::DoPause()
{
    TPauseTimer dialog(*FState, window());
    dialog.ProjectNameLabel->setText(ProjectNameLabel->text());
    FSuspension = &dialog;
    const int result = ModalRunner::exec(dialog);
    FSuspension = nullptr;
    if (FState->phase() != TimerState::Phase::Paused)
        return;  // a stop from outside has ended the pause and the period
    if (result == QDialog::Accepted)
        FState->resume();
    else
        FState->stop();
}

void TTimerControl::DoInterrupt()
{
    const std::unique_ptr<SuspensionWindow> form = NewInterruptWindow(this);
    FSuspension = form.get();
    ModalRunner::exec(*form);
    FSuspension = nullptr;
    FState->resume();  // nothing left to do after a stop from outside
}

TimerEntry TTimerControl::Entry() const
{
    return {Rate(), BillableCheckBox->isChecked(), Notes->toPlainText()};
}

// Writes the stopped period's row. Should that fail (a locked table, a full disk), the period
// stays on the page, unsaved, until a later Stop writes it or the user discards it; the
// refusal says so.
void TTimerControl::SaveTimesheet(const TimerPeriod &Period)
{
    try {
        WriteTimesheet(Period);
    } catch (const Error &e) {
        throw Refusal(QStringLiteral("The period could not be saved: %1\n"
                                     "The period is kept: choose Stop to save it again, or Reset to discard it.")
                          .arg(e.message()));
    }
}

void TTimerControl::WriteTimesheet(const TimerPeriod &Period)
{
    FTimesheet->TS_PK->Value = newGuidText();
    FTimesheet->TS_StartDate->Value = Variant::dateTime(LocalValue(Period.start));
    FTimesheet->TS_StartTime->Value = Variant::dateTime(LocalValue(Period.start));
    FTimesheet->TS_EndDate->Value = Variant::dateTime(LocalValue(Period.end));
    FTimesheet->TS_EndTime->Value = Variant::dateTime(LocalValue(Period.end));
    FTimesheet->TS_TotalDuration->Value = Variant::dateTime(Period.duration());
    FTimesheet->TS_TotalPause->Value = Variant::dateTime(Period.totalPause());
    FTimesheet->TS_TotalInterrupt->Value = Variant::dateTime(Period.totalInterrupt());
    FTimesheet->TS_Rate->Value = Period.entry.rate;
    FTimesheet->TS_Billable->Value = Period.entry.billable;
    FTimesheet->TS_TotalAmount->Value = Period.amount;
    FTimesheet->TS_Notes->Value = Period.entry.notes;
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
    FState->clear();
    Notes->clear();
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
    FState->choose();
}
