#include "interruptform.h"

#include "controls/projecttreeview.h"
#include "globaloptions.h"
#include "gui/help.h"
#include "projecttree.h"
#include "seams/prompter.h"
#include "seams/windowtimer.h"
#include "timer/timerclock.h"
#include "timer/timerusercontrol.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

constexpr int InterruptHelpContext = 15;

}  // namespace

TInterruptProjectForm::TInterruptProjectForm(QWidget *parent) : EscapelessDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("InterruptProjectForm"));

    TimerPanel = new QWidget;
    auto *timerLayout = new QVBoxLayout(TimerPanel);
    timerLayout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(BuildProjectPanel());
    splitter->addWidget(TimerPanel);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 660});
    StatusBar1 = new QStatusBar;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(splitter, 1);
    layout->addWidget(StatusBar1);
    resize(880, 600);

    FTimerControl = TUserControl::Create<TTimerControl>(QStringLiteral("Timesheet"), TimerPanel);
    timerLayout->addWidget(FTimerControl);
    FOnProjectSelected = [this](const QString &Key, const std::shared_ptr<TProject> &Project) {
        FTimerControl->SelectProject(Key, Project);
    };
    FInterruptStart = NowToMinute();
    setWindowTitle(QStringLiteral("Project Timer Interrupt"));
    Actions = new ProjectTreeActions(ProjectTree, this);
    connect(Actions->SelectAction, &QAction::triggered, this, &TInterruptProjectForm::SelectActionExecute);
    // The tree's pop-up offers no Refresh: the tree is filled once, when the window opens.
    ::addActions(ProjectTree->PopUp(), {Actions->SelectAction, nullptr, Actions->ExpandAll, Actions->ExpandSelection,
                                        nullptr, Actions->CollapseAll, Actions->CollapseSelection, nullptr});
    Actions->RefreshTreeAction->trigger();
    setHelpContext(this, InterruptHelpContext);
}

QWidget *TInterruptProjectForm::BuildProjectPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("AdvToolPanel1"));
    auto *caption = new QLabel(QStringLiteral("Projects"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    ProjectTree = new ProjectTreeView;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 0, 4);
    layout->addWidget(caption);
    layout->addWidget(ProjectTree, 1);
    return panel;
}

void TInterruptProjectForm::SelectActionExecute()
{
    if (FTimerControl->ProjectTimer->isEnabled()) {
        Prompter::warning(QStringLiteral("Project Timer currently active, cannot select."));
        return;
    }
    const QTreeWidgetItem *node = ProjectTree->currentItem();
    if (node && node->parent())
        FOnProjectSelected(NodeObject(node)->FKeyValue, NodeProject(node));
}

void TInterruptProjectForm::StopAndClose()
{
    if (FTimerControl->IsTiming())
        FTimerControl->ExecuteTimerAction(FTimerControl->StopAction);
    done(QDialog::Rejected);
}

void TInterruptProjectForm::done(int result)
{
    FInterruptTime = NowToMinute() - FInterruptStart;
    EscapelessDialog::done(result);
}

void TInterruptProjectForm::closeEvent(QCloseEvent *event)
{
    if (!CanClose()) {
        event->ignore();
        return;
    }
    EscapelessDialog::closeEvent(event);
}

bool TInterruptProjectForm::CanClose()
{
    if (!FTimerControl->IsTiming())
        return true;
    if (!GlobalOptions->FAutoStopOnExit) {
        Prompter::warning(QStringLiteral("The project timer is still active, cannot close."));
        return false;
    }
    FTimerControl->ExecuteTimerAction(FTimerControl->StopAction);
    return true;
}
