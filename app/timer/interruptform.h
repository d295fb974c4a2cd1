#pragma once

#include "timer/suspensionwindow.h"
#include "timer/timerusercontrol.h"

#include <functional>
#include <memory>

class ProjectTreeActions;
class ProjectTreeView;
class QStatusBar;
class QWidget;
class TProject;
class TTimerControl;

// A timer page as the program makes it: its Interrupt opens a TInterruptProjectForm.
TTimerControl *NewTimerPage(QWidget *parent = nullptr);

// The modal window open while a period is interrupted. The whole time it is open counts as
// one interruption; meanwhile it offers a project tree and a timer page of its own, whose
// periods are recorded as rows of their own.
class TInterruptProjectForm : public SuspensionWindow {
    Q_OBJECT

public:
    explicit TInterruptProjectForm(QWidget *parent = nullptr);

    // A period being timed on its own page is stopped and recorded first, whatever the
    // settings say. Throws, leaving the window open, when that row cannot be written.
    void EndForStop() override;

    TProjectSelectedEvent FOnProjectSelected;
    TTimerControl *FTimerControl = nullptr;

    QStatusBar *StatusBar1 = nullptr;
    ProjectTreeView *ProjectTree = nullptr;  // its pop-up menu is ProjectTree->PopUp()
    ProjectTreeActions *Actions = nullptr;   // ExpandSelection ... SelectAction, RefreshTreeAction
    QWidget *TimerPanel = nullptr;

protected:
    // While the own page times a period, closing stops and records it when Auto Stop On
    // Exit is on, and is refused otherwise.
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *BuildProjectPanel();
    void SelectActionExecute();
};
