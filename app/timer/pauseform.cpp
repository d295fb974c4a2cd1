/*
 * Runs the pause dialog from the shared TimerState. The constructor lays out the project, pause
 * date and total pause rows, the buttons and a five-second display tick. The program's show takes
 * the pause's start and starts the tick, and each tick reformats how long the pause has lasted.
 */
#include "pauseform.h"

#include "controls/MRXLabel.h"
#include "gui/help.h"
#include "helptopics.h"
#include "seams/windowtimer.h"
#include "text/durationtext.h"
#include "timer/timerclock.h"
#include "timer/timerstate.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int DisplayTickMsecs = 5000;

// Adds each caption and bold value in the next row, so rows follow the order of the calls.
template <class Label>
Label *addBoldRow(QGridLayout *grid, const QString &caption)
{
    const int row = grid->rowCount();
    auto *value = new Label;
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(value, row, 1);
    return value;
}

}  // namespace

TPauseTimer::TPauseTimer(const TimerState &State, QWidget *parent)
    : SuspensionWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FState(State)
{
    setObjectName(QStringLiteral("PauseTimer"));
    setWindowTitle(QStringLiteral("PauseTimer"));

    auto *group = new QGroupBox;
    auto *grid = new QGridLayout(group);
    grid->setColumnStretch(1, 1);
    ProjectNameLabel = addBoldRow<TMRXLabel>(grid, QStringLiteral("Project:"));
    PauseDateLabel = addBoldRow<TMRXDateTimeLabel>(grid, QStringLiteral("Pause Date:"));
    TotalPauseLabel = addBoldRow<TMRXDateTimeLabel>(grid, QStringLiteral("Total Pause:"));

    ButtonStop = new QPushButton(QStringLiteral("&Stop"));
    ButtonCancel = new QPushButton(QStringLiteral("&Resume"));
    ButtonCancel->setDefault(true);
    connect(ButtonStop, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonStop);
    buttons->addWidget(ButtonCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    PauseTimer = new WindowTimer(this);
    PauseTimer->setInterval(DisplayTickMsecs);
    connect(PauseTimer, &WindowTimer::timeout, this, &TPauseTimer::PauseTimerTimer);

    ProjectNameLabel->Clear();
    PauseDateLabel->Clear();
    TotalPauseLabel->Clear();
    setHelpContext(this, HelpTopic::PauseWindow);
}

void TPauseTimer::showEvent(QShowEvent *event)
{
    SuspensionWindow::showEvent(event);
    // A show from the window system, such as a restore, leaves the date and tick as they are.
    if (event->spontaneous())
        return;
    // The state was paused before this window was made, so its start is already set. The total
    // stays blank until the first tick, five seconds later.
    PauseDateLabel->SetValue(LocalValue(FState.suspendedSince()));
    PauseTimer->setEnabled(true);
}

void TPauseTimer::EndForStop()
{
    done(QDialog::Rejected);
}

void TPauseTimer::PauseTimerTimer()
{
    // suspendedFor counts whole minutes, so a new minute appears within five seconds of being
    // reached.
    TotalPauseLabel->setText(DurationText::format(FState.suspendedFor()));
}
