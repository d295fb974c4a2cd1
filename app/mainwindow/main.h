#pragma once

#include "editors/basiceditform.h"
#include "timer/timerusercontrol.h"

#include <QCoreApplication>
#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

class PageButtonBar;
class ProjectTreeView;
class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class QStatusBar;
class QTabWidget;
class QToolBar;
class TitledPanel;
class ToolPanel;
class TProject;
class TTimerControl;
class TUserControl;
class TrayAutoHide;
class TrayIcon;

// The program's one main window: the client/project tree, the pages on tabs (the Timer page
// first, never closed), the menus, tool bar and button bar with their commands, the tray
// icon, and the checks that decide whether the program may end.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window and runs its creation (FormCreate) for the program at ProgramPath,
    // whose folder holds the ini file, the data and the backup folders.
    explicit TMainForm(const QString &ProgramPath = QCoreApplication::applicationFilePath());
    // Frees the settings object (FormDestroy).
    ~TMainForm() override;

    // Builds a page without a parent; OpenPage puts it on its tab.
    using PageCreator = std::function<TUserControl *()>;

    // The pages.
    // Makes PageAction open the page that Creator builds.
    void SetPageCreator(QAction *PageAction, const PageCreator &Creator);
    // Activates the page of Action when it is open, else creates it on a new last tab. A
    // page action without a page class does nothing.
    void OpenPage(QAction *Action);
    // The page on the tab at Index (nullptr when there is none).
    TUserControl *Page(int Index) const;
    // Activates the tab with exactly that caption; false when there is none.
    bool FindPage(const QString &Caption);
    // The caption panel follows the active tab: its caption, and a close button except on
    // the first (Timer) tab.
    void PageControlChange();
    // Closes the active page, unless it is the Timer page.
    void CaptionPanelButtonClick();

    // The tree panel: Select hands the selected project node to the Timer page, refused
    // while its timer ticks; the expand, collapse and refresh commands are ProjectTreeActions'.
    void SelectActionExecute();

    // The close checks: CanClose is false when the program must stay open.
    void FormCloseQuery(bool &CanClose);
    // Saves the window placement.
    void FormClose();

    void RestoreFromTrayActionExecute();
    void HelpActionExecute();

    // The commands that open other windows or run maintenance.
    void AddClient();
    void AddProject();
    void AddTimesheet();
    void AddAccount();
    void AddVehicle();
    void BackupRestore(QAction *Action);
    void OptimizeActionExecute();
    void RepairActionExecute();
    void MaintainList(QAction *Action);
    void ShowTimesheetReport(QAction *Action);
    void ShowOptions();
    void ShowAbout();
    void CloseExitExecute();

    TTimerControl *FTimerControl = nullptr;
    // The editor class the last Add command constructed.
    TEditFormClass FEditFormClass = nullptr;
    TProjectSelectedEvent FOnProjectSelected;

    // The window's parts, named as the form knows them.
    QToolBar *ToolBar1 = nullptr;
    ToolPanel *ProjectTreeToolPanel = nullptr;
    ProjectTreeView *ProjectTree = nullptr;
    QMenu *ProjectTreePopUp = nullptr;
    PageButtonBar *mxOutlookBar2 = nullptr;
    TitledPanel *CaptionPanel = nullptr;
    QTabWidget *PageControl = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *StatusBarPanels[2] = {nullptr, nullptr};
    TrayIcon *JvTrayIcon1 = nullptr;
    QMenu *PopupMenu1 = nullptr;

    QAction *CloseExit = nullptr;
    QAction *AddClientAction = nullptr;
    QAction *AddProjectAction = nullptr;
    QAction *AddTimesheetAction = nullptr;
    QAction *AddAccountAction = nullptr;
    QAction *AddVehicleAction = nullptr;
    QAction *BackupAction = nullptr;
    QAction *RestoreAction = nullptr;
    QAction *OptimizeAction = nullptr;
    QAction *RepairAction = nullptr;
    QAction *TimesheetRptAction = nullptr;
    QAction *OptionsAction = nullptr;
    QAction *AboutAction = nullptr;
    QAction *HelpAction = nullptr;
    QAction *ProjectStatusAction = nullptr;
    QAction *PaymentTypeAction = nullptr;
    QAction *CreditCategoriesAction = nullptr;
    QAction *DebitCategoriesAction = nullptr;
    QAction *TripTypeAction = nullptr;
    QAction *RestoreFromTrayAction = nullptr;
    QAction *TimerPage = nullptr;
    QAction *ClientPage = nullptr;
    QAction *ProjectPage = nullptr;
    QAction *TimesheetPage = nullptr;
    QAction *AccountPage = nullptr;
    QAction *VehiclePage = nullptr;
    // The tree's commands, made by ProjectTreeActions.
    QAction *ExpandSelection = nullptr;
    QAction *ExpandAll = nullptr;
    QAction *CollapseSelection = nullptr;
    QAction *CollapseAll = nullptr;
    QAction *SelectAction = nullptr;
    QAction *RefreshTreeAction = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate(const QString &ProgramPath);
    void BackupOnExit();
    void SetupForm();
    void SetFormCaption();
    TUserControl *CreateTimerPage();
    void AddRecord(TEditFormClass EditFormClass);

    void CreateActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildTreePanel();
    void BuildPageArea();
    void BuildStatusBar();
    void BuildTray();

    // Runs Handler when Action fires; an error it raises is shown and the program goes on.
    void Bind(QAction *Action, void (TMainForm::*Handler)());
    void Bind(QAction *Action, void (TMainForm::*Handler)(QAction *));

    QHash<QAction *, PageCreator> FPageCreators;
    TrayAutoHide *FTrayAutoHide = nullptr;
};

// Puts Text into the second panel of the main window's status line; Form is the main window.
void ShowStatus(QWidget *Form, const QString &Text);
