#include "interruptform.h"

#include "DataModule.h"
#include "controls/projecttreeview.h"
#include "controls/treeactions.h"
#include "gui/errorguard.h"
#include "gui/help.h"
#include "helptopics.h"
#include "projecttree.h"
#include "seams/prompter.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

TTimerControl *NewTimerPage(QWidget *parent)
{
    TTimerControl *page = TUserControl::Create<TTimerControl>(QStringLiteral("Timesheet"), parent);
    page->NewInterruptWindow = [](QWidget *Owner) { return std::make_unique<TInterruptProjectForm>(Owner); };
    return page;
}

TInterruptProjectForm::TInterruptProjectForm(QWidget *parent) : SuspensionWindow(parent, Qt::Window)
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

    FTimerControl = NewTimerPage(TimerPanel);
    timerLayout->addWidget(FTimerControl);
    FOnProjectSelected = [this](const QString &Key, const std::shared_ptr<TProject> &Project) {
        FTimerControl->SelectProject(Key, Project);
    };
    setWindowTitle(QStringLiteral("Project Timer Interrupt"));
    Actions = new ProjectTreeActions(ProjectTree, this);
    connectGuarded(Actions->SelectAction, &QAction::triggered, this, [this] { SelectActionExecute(); });
    // The tree's pop-up offers no Refresh: the tree is filled once, when the window opens.
    ::addActions(ProjectTree->PopUp(), {Actions->SelectAction, nullptr, Actions->ExpandAll, Actions->ExpandSelection,
                                        nullptr, Actions->CollapseAll, Actions->CollapseSelection, nullptr});
    dmData->LoadProjectTree(ProjectTree);
    setHelpContext(this, HelpTopic::InterruptWindow);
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
    FTimerControl->SelectNode(ProjectTree, FOnProjectSelected);
}

void TInterruptProjectForm::EndForStop()
{
    // A period stopped before whose row could not be written is written now, or the
    // window stays open with it.
    if (FTimerControl->IsTiming() || FTimerControl->HasUnsavedPeriod())
        FTimerControl->ExecuteTimerAction(FTimerControl->StopAction);
    done(QDialog::Rejected);
}

// A period timed in this window is stopped and recorded first, or the close is refused.
// When that stop fails (its row cannot be written) the window stays open unless the user
// agrees to discard that period: closed anyway, it would take the period with it.
void TInterruptProjectForm::closeEvent(QCloseEvent *event)
{
    bool canClose = false;
    if (!guarded([this, &canClose] {
            canClose = FTimerControl->StopForClose(QStringLiteral("The project timer is still active, cannot close."));
        })
        || !canClose) {
        event->ignore();
        return;
    }
    SuspensionWindow::closeEvent(event);
}
