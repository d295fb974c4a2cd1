/*
 * Builds and runs the main window. The constructor builds, in order, the actions from a static
 * table, the menus, the tool bar, the project tree dock, the page area with its button bar and
 * tabs, the status bar and the tray icon; then it loads the options and the data module. Pages are
 * built on demand: each page action maps to a creator, and OpenPage builds a page only when no tab
 * with the action's caption exists, wraps it in a scrolling sheet and adds it as a tab. Each bound
 * action runs its handler inside guarded. Closing checks the timer, asks for confirmation and may
 * back up before the window placement is saved.
 */
#include "mainwindow/main.h"

#include "DataModule.h"
#include "helptopics.h"
#include "lookuplists.h"
#include "controls/projecttreeview.h"
#include "controls/treeactions.h"
#include "core/error.h"
#include "dialogs/about.h"
#include "dialogs/customtimesheet.h"
#include "dialogs/listform.h"
#include "dialogs/options.h"
#include "editors/clientform.h"
#include "editors/glform.h"
#include "editors/projectform.h"
#include "editors/timesheetform.h"
#include "editors/vehicleform.h"
#include "globaloptions.h"
#include "gui/errorguard.h"
#include "gui/help.h"
#include "gui/tray.h"
#include "mainwindow/mainicons.h"
#include "mainwindow/pageaccesskeys.h"
#include "mainwindow/pagebuttonbar.h"
#include "mainwindow/titledpanel.h"
#include "mainwindow/toolpanel.h"
#include "pages/listclientsusercontrol.h"
#include "pages/listglusercontrol.h"
#include "pages/listprojectsusercontrol.h"
#include "pages/listtimesheetsusercontrol.h"
#include "pages/listvehiclesusercontrol.h"
#include "projecttree.h"
#include "seams/modalrunner.h"
#include "seams/prompter.h"
#include "seams/windowtimer.h"
#include "timer/interruptform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace {

const QString TrayHint = QStringLiteral("Tallibar Time Tracker");
// Asked before a restore only; a backup runs without asking.
const QString RestoreQuestion = QStringLiteral(
    "This operation will overwrite your existing data files with an older \r\n"
    "version which can result in some loss of data. Also, the result of \r\n"
    "this operation is irreversible. Do you wish to continue?");

// The window's caption names the program and its major and minor version.
QString ProgramCaption()
{
    // Keeps the first two dot-separated parts of the version macro; mid clamps, so a version with
    // fewer parts keeps what it has.
    const QStringList version = QStringLiteral(QUORVEL_VERSION).split(QLatin1Char('.'));
    return QStringLiteral("Tallibar ") + version.mid(0, 2).join(QLatin1Char('.'));
}

// One row per QAction member. Field is a pointer-to-member of TMainForm where CreateActions stores
// the new action; the remaining fields give its object name, caption, tooltip, and a category kept
// as a dynamic property.
struct ActionSpec {
    QAction *TMainForm::*Field;
    const char *Name;
    const char *Caption;
    const char *Hint;
    const char *Category;
};

// CreateActions walks this table, so each listed action exists before the menus, the tool bar and
// the bindings refer to it. The page actions' captions become tab texts, which FindPage compares
// to find an open page.
const ActionSpec ActionSpecs[] = {
    {&TMainForm::CloseExit, "CloseExit", "E&xit", "Exit Tallibar.", ""},
    {&TMainForm::AddClientAction, "AddClientAction", "&Client", "Add a new client.", ""},
    {&TMainForm::AddProjectAction, "AddProjectAction", "&Project", "Add a new project.", ""},
    {&TMainForm::AddTimesheetAction, "AddTimesheetAction", "&Timesheet", "Add a new timesheet.", ""},
    {&TMainForm::AddAccountAction, "AddAccountAction", "&DR/CR", "An a credit or expense record.", ""},
    {&TMainForm::AddVehicleAction, "AddVehicleAction", "&Vehicle", "", ""},
    {&TMainForm::BackupAction, "BackupAction", "Backup", "Backup the data files.", ""},
    {&TMainForm::RestoreAction, "RestoreAction", "Restore", "Restore the data files.", ""},
    {&TMainForm::OptimizeAction, "OptimizeAction", "Optimize", "Optimize the data files.", ""},
    {&TMainForm::RepairAction, "RepairAction", "Repair", "Repair damaged data files.", ""},
    {&TMainForm::TimesheetRptAction, "TimesheetRptAction", "&Timesheet Report ...", "", "Report"},
    {&TMainForm::OptionsAction, "OptionsAction", "&Options ...", "", ""},
    {&TMainForm::AboutAction, "AboutAction", "&About", "", ""},
    {&TMainForm::HelpAction, "HelpAction", "&Contents", "", ""},
    {&TMainForm::ProjectStatusAction, "ProjectStatusAction", "&Project Status ...", "", "Lists"},
    {&TMainForm::PaymentTypeAction, "PaymentTypeAction", "Payment Types ...", "", "Lists"},
    {&TMainForm::CreditCategoriesAction, "CreditCategoriesAction", "Credit Categories ...", "", "Lists"},
    {&TMainForm::DebitCategoriesAction, "DebitCategoriesAction", "Debit Categories ...", "", "Lists"},
    {&TMainForm::TripTypeAction, "TripTypeAction", "Trip Types ...", "", "Lists"},
    {&TMainForm::RestoreFromTrayAction, "RestoreFromTrayAction", "&Show Tallibar", "", "TrayIcon"},
    {&TMainForm::TimerPage, "TimerPage", "Timer", "", ""},
    {&TMainForm::ClientPage, "ClientPage", "Clients", "", ""},
    {&TMainForm::ProjectPage, "ProjectPage", "Projects", "", ""},
    {&TMainForm::TimesheetPage, "TimesheetPage", "Timesheets", "", ""},
    {&TMainForm::AccountPage, "AccountPage", "DRs/CRs", "", ""},
    {&TMainForm::VehiclePage, "VehiclePage", "Vehicles", "", ""},
};

// A tab sheet: it scrolls its page when the page does not fit, rather than squeezing the
// page's parts over one another or pushing the tree panel aside when the window is at its
// smallest. The sheet is no stop of the Tab order of its own: Tab goes to the page's
// controls, and the sheet scrolls the one that takes the focus into view.
class PageSheet : public QScrollArea {
public:
    // NoFocus keeps the scroll area out of the Tab order. widgetResizable lets the page stretch to
    // fill the sheet when the sheet is larger than the page.
    explicit PageSheet(QWidget *Page)
    {
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(Page);
    }
};

// Gives each listed action the same icon.
void SetIcon(const QIcon &Icon, std::initializer_list<QAction *> Actions)
{
    for (QAction *action : Actions)
        action->setIcon(Icon);
}

}  // namespace

TMainForm::TMainForm(const QString &ProgramPath)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowIcon(MainIcons::timer());
    // The tool bar and the tree panel are fixed: no menu to hide them.
    setContextMenuPolicy(Qt::NoContextMenu);
    // Starting position and size; FormCreate later applies the saved placement on top of them.
    move(310, 147);
    resize(660, 567);
    // Build order matters: the actions must exist before the menus, the tool bar and the tree
    // panel use them. FormCreate comes last because SetupForm binds and triggers those actions and
    // RefreshTreeAction comes from the tree panel.
    CreateActions();
    BuildMenus();
    BuildToolBar();
    BuildTreePanel();
    BuildPageArea();
    BuildStatusBar();
    BuildTray();
    FormCreate(ProgramPath);
}

TMainForm::~TMainForm()
{
    // GlobalOptions is created in FormCreate and deleted here; it is set to null afterwards so no
    // later use sees a freed object.
    delete GlobalOptions;
    GlobalOptions = nullptr;
}

void TMainForm::FormCreate(const QString &ProgramPath)
{
    setHelpContext(this, HelpTopic::MainWindow);
    // The options exist before the data module and before SetupForm, which both may read them.
    GlobalOptions = new TGlobalOptions(ProgramPath);
    if (const QString warning = GlobalOptions->missingDataLocationWarning(); !warning.isEmpty())
        Prompter::warning(warning);
    GlobalOptions->LoadFormPlacement(this);
    // Without a working data module the window still opens, so the user sees what failed
    // and can close the program normally.
    if (!dmData)
        guarded([] { TdmData::Create(qApp); });
    // Status messages of the data module reach the status bar only when the module was created.
    if (dmData)
        connect(dmData, &TdmData::Status, this, [this](const QString &Text) { ShowStatus(this, Text); });
    SetupForm();
    // The tree is filled once at start by triggering its refresh action.
    RefreshTreeAction->trigger();
}

void TMainForm::SetupForm()
{
    SetFormCaption();
    setMinimumSize(640, 480);
    // Page actions and list actions use the overload that passes the action, so one handler serves
    // several actions.
    for (QAction *page : {AccountPage, ClientPage, ProjectPage, TimerPage, TimesheetPage, VehiclePage})
        Bind(page, &TMainForm::OpenPage);
    Bind(AddAccountAction, &TMainForm::AddAccount);
    Bind(AddClientAction, &TMainForm::AddClient);
    Bind(AddProjectAction, &TMainForm::AddProject);
    Bind(AddTimesheetAction, &TMainForm::AddTimesheet);
    Bind(AddVehicleAction, &TMainForm::AddVehicle);
    Bind(AboutAction, &TMainForm::ShowAbout);
    Bind(BackupAction, &TMainForm::BackupRestore);
    Bind(OptionsAction, &TMainForm::ShowOptions);
    Bind(RestoreAction, &TMainForm::BackupRestore);
    for (QAction *list : {ProjectStatusAction, PaymentTypeAction, CreditCategoriesAction, DebitCategoriesAction, TripTypeAction})
        Bind(list, &TMainForm::MaintainList);
    Bind(TimesheetRptAction, &TMainForm::ShowTimesheetReport);
    Bind(CloseExit, &TMainForm::CloseExitExecute);
    Bind(OptimizeAction, &TMainForm::OptimizeActionExecute);
    Bind(RepairAction, &TMainForm::RepairActionExecute);
    Bind(HelpAction, &TMainForm::HelpActionExecute);
    Bind(RestoreFromTrayAction, &TMainForm::RestoreFromTrayActionExecute);
    Bind(SelectAction, &TMainForm::SelectActionExecute);

    SetPageCreator(TimerPage, [this] { return CreateTimerPage(); });
    SetPageCreator(ClientPage, [] { return TUserControl::Create<TListClients>(QStringLiteral("Client")); });
    SetPageCreator(ProjectPage, [] { return TUserControl::Create<TListProjects>(QStringLiteral("Project")); });
    SetPageCreator(TimesheetPage, [] { return TUserControl::Create<TListTimesheets>(QStringLiteral("Timesheet")); });
    SetPageCreator(AccountPage, [] { return TUserControl::Create<TListGeneralLedger>(QStringLiteral("Account")); });
    SetPageCreator(VehiclePage, [] { return TUserControl::Create<TListVehicles>(QStringLiteral("Vehicle")); });
    // The timer page is opened first, becomes tab 0, and so can never be closed through
    // CaptionPanelButtonClick.
    TimerPage->trigger();
    // Sets the caption panel even when the timer page failed to build and no tab exists.
    PageControlChange();
}

void TMainForm::SetFormCaption()
{
    setWindowTitle(ProgramCaption());
}

void TMainForm::Bind(QAction *Action, void (TMainForm::*Handler)())
{
    // Every handler runs inside guarded, whichever action fires it.
    connect(Action, &QAction::triggered, this, [this, Handler] { guarded([this, Handler] { (this->*Handler)(); }); });
}

void TMainForm::Bind(QAction *Action, void (TMainForm::*Handler)(QAction *))
{
    // Passes the firing action to the handler, which picks its page, list or backup/restore choice
    // from it.
    connect(Action, &QAction::triggered, this,
            [this, Action, Handler] { guarded([this, Action, Handler] { (this->*Handler)(Action); }); });
}

// ---- Building the window ----

void TMainForm::CreateActions()
{
    for (const ActionSpec &spec : ActionSpecs) {
        auto *action = new QAction(QString::fromUtf8(spec.Caption), this);
        action->setObjectName(QString::fromLatin1(spec.Name));
        action->setToolTip(QString::fromUtf8(spec.Hint));
        action->setProperty("category", QString::fromUtf8(spec.Category));
        // Stores the new action, parented to the window, into the TMainForm field named by the
        // pointer-to-member.
        this->*spec.Field = action;
    }
    CloseExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    SetIcon(MainIcons::timer(), {TimerPage});
    SetIcon(MainIcons::client(), {AddClientAction, ClientPage});
    SetIcon(MainIcons::project(), {AddProjectAction, ProjectPage});
    SetIcon(MainIcons::timesheet(), {AddTimesheetAction, TimesheetPage});
    SetIcon(MainIcons::account(), {AddAccountAction, AccountPage});
    SetIcon(MainIcons::vehicle(), {AddVehicleAction, VehiclePage});
    SetIcon(MainIcons::exit(), {CloseExit});
    SetIcon(style()->standardIcon(QStyle::SP_DialogSaveButton), {BackupAction});
    SetIcon(style()->standardIcon(QStyle::SP_DialogHelpButton), {HelpAction});
    SetIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation), {AboutAction});
}

void TMainForm::BuildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    QMenu *newMenu = file->addMenu(tr("&New"));
    ::addActions(newMenu, {AddClientAction, AddProjectAction, AddTimesheetAction});
    ::addActions(file, {nullptr, BackupAction, RestoreAction, OptimizeAction, RepairAction, nullptr, CloseExit});

    ::addActions(menuBar()->addMenu(tr("&Reports")), {TimesheetRptAction});

    QMenu *tools = menuBar()->addMenu(tr("&Tools"));
    ::addActions(tools->addMenu(tr("Lists")),
               {ProjectStatusAction, PaymentTypeAction, CreditCategoriesAction, DebitCategoriesAction, TripTypeAction});
    ::addActions(tools, {OptionsAction});

    ::addActions(menuBar()->addMenu(tr("&Help")), {HelpAction, nullptr, AboutAction});
    // Gets a function that returns the page of the current tab, which is null when there is no tab
    // or the tab holds no page.
    new PageAccessKeys(this, [this] { return Page(PageControl->currentIndex()); });
    // F10 opens the first menu, from where the arrow keys reach the others.
    auto *openMenus = new QAction(this);
    openMenus->setShortcut(Qt::Key_F10);
    // Activates the first menu of the bar; constFirst needs at least one menu, and BuildMenus has
    // added four.
    connect(openMenus, &QAction::triggered, this, [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
    addAction(openMenus);
}

void TMainForm::BuildToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    // Captions show under the icons set in CreateActions, at 24 by 24.
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->addActions({AddClientAction, AddProjectAction, AddTimesheetAction, AddAccountAction, AddVehicleAction});
    ToolBar1->addSeparator();
    ToolBar1->addAction(CloseExit);
}

void TMainForm::BuildTreePanel()
{
    ProjectTree = new ProjectTreeView;
    const auto *treeActions = new ProjectTreeActions(ProjectTree, this);
    // The tree's actions are copied into the window's fields, so SetupForm can bind SelectAction
    // and FormCreate can trigger RefreshTreeAction.
    ExpandSelection = treeActions->ExpandSelection;
    ExpandAll = treeActions->ExpandAll;
    CollapseSelection = treeActions->CollapseSelection;
    CollapseAll = treeActions->CollapseAll;
    SelectAction = treeActions->SelectAction;
    RefreshTreeAction = treeActions->RefreshTreeAction;
    RefreshTreeAction->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    ProjectTreePopUp = ProjectTree->PopUp();
    ::addActions(ProjectTreePopUp, {SelectAction, nullptr, ExpandSelection, ExpandAll, nullptr, CollapseSelection,
                                  CollapseAll, nullptr, RefreshTreeAction});

    ProjectTreeToolPanel = new ToolPanel(tr("Project Tree"), ProjectTree, this);
    ProjectTreeToolPanel->setObjectName(QStringLiteral("ProjectTreeToolPanel"));
    addDockWidget(Qt::LeftDockWidgetArea, ProjectTreeToolPanel);
    // Starting width of the tree dock.
    resizeDocks({ProjectTreeToolPanel}, {170}, Qt::Horizontal);
}

void TMainForm::BuildPageArea()
{
    mxOutlookBar2 = new PageButtonBar(tr("Tallibar Menu"));
    mxOutlookBar2->setObjectName(QStringLiteral("mxOutlookBar2"));
    for (QAction *page : {TimerPage, ClientPage, ProjectPage, TimesheetPage, AccountPage, VehiclePage})
        mxOutlookBar2->addButton(page);

    PageControl = new QTabWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setTabPosition(QTabWidget::South);
    PageControl->setDocumentMode(true);
    // Every tab switch updates the caption panel's text and close button.
    connect(PageControl, &QTabWidget::currentChanged, this, &TMainForm::PageControlChange);

    CaptionPanel = new TitledPanel;
    CaptionPanel->setObjectName(QStringLiteral("CaptionPanel"));
    CaptionPanel->setContent(PageControl);
    connect(CaptionPanel, &TitledPanel::closeClicked, this, [this] { guarded([this] { CaptionPanelButtonClick(); }); });

    auto *area = new QWidget;
    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(mxOutlookBar2);
    // The button bar keeps its own width; the captioned tab control takes the rest with stretch 1.
    layout->addWidget(CaptionPanel, 1);
    setCentralWidget(area);
}

void TMainForm::BuildStatusBar()
{
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    for (QLabel *&panel : StatusBarPanels) {
        panel = new QLabel;
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // PlainText keeps status text from being read as rich text.
        panel->setTextFormat(Qt::PlainText);
    }
    StatusBarPanels[0]->setMinimumWidth(60);
    StatusBar1->addWidget(StatusBarPanels[0]);
    // Panel 0 has a minimum width; panel 1 stretches and takes the text that ShowStatus writes.
    StatusBar1->addWidget(StatusBarPanels[1], 1);
}

void TMainForm::BuildTray()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ::addActions(PopupMenu1, {RestoreFromTrayAction, nullptr, CloseExit});
    JvTrayIcon1 = new TrayIcon(this);
    JvTrayIcon1->setIcon(windowIcon());
    JvTrayIcon1->setToolTip(TrayHint);
    JvTrayIcon1->setContextMenu(PopupMenu1);
    JvTrayIcon1->show();
    // TrayAutoHide is handed the tray icon, and RestoreFromTrayActionExecute asks it to restore
    // the window.
    FTrayAutoHide = new TrayAutoHide(this, JvTrayIcon1);
}

// ---- Pages ----

TUserControl *TMainForm::CreateTimerPage()
{
    auto *page = NewTimerPage();
    // Keeps the timer page and a callback that sends a project chosen in the tree to it;
    // SelectActionExecute and FormCloseQuery use them only once this page has been built.
    FTimerControl = page;
    FOnProjectSelected = [page](const QString &Key, const std::shared_ptr<TProject> &Project) {
        page->SelectProject(Key, Project);
    };
    return page;
}

void TMainForm::SetPageCreator(QAction *PageAction, const PageCreator &Creator)
{
    // A second creator for the same action replaces the first.
    FPageCreators.insert(PageAction, Creator);
}

void TMainForm::OpenPage(QAction *Action)
{
    // An open page is brought to the front instead of opening a second copy; an action with no
    // creator does nothing.
    if (FindPage(Action->text()))
        return;
    const PageCreator creator = FPageCreators.value(Action);
    if (!creator)
        return;
    // The page is built before its tab, so a page that fails to build leaves no empty tab.
    TUserControl *page = creator();
    auto *sheet = new PageSheet(page);
    PageControl->addTab(sheet, Action->icon(), Action->text());
    PageControl->setCurrentWidget(sheet);
    PageControlChange();
}

TUserControl *TMainForm::Page(int Index) const
{
    const auto *sheet = qobject_cast<QScrollArea *>(PageControl->widget(Index));
    // Null for an index without a tab, or for a sheet that holds no TUserControl.
    return sheet ? qobject_cast<TUserControl *>(sheet->widget()) : nullptr;
}

bool TMainForm::FindPage(const QString &Caption)
{
    for (int index = 0; index < PageControl->count(); ++index) {
        // The exact tab text must match, so the tab captions must stay equal to the action
        // captions that OpenPage gave them; the first match is activated.
        if (PageControl->tabText(index) == Caption) {
            PageControl->setCurrentIndex(index);
            PageControlChange();
            return true;
        }
    }
    return false;
}

void TMainForm::PageControlChange()
{
    const int index = PageControl->currentIndex();
    // The close button is hidden on the first tab, the timer page, and when no tab exists (index
    // -1).
    CaptionPanel->setCloseButtonShown(index > 0);
    CaptionPanel->setCaption(PageControl->tabText(index));
}

// The tab to the right of the closed one becomes active, or the first when it was the last.
void TMainForm::CaptionPanelButtonClick()
{
    const int index = PageControl->currentIndex();
    if (index <= 0)
        return;
    QWidget *sheet = PageControl->widget(index);
    PageControl->removeTab(index);
    // Deleting the sheet also destroys the page it holds as its widget.
    delete sheet;
    // Example: closing tab 2 of 4 leaves 3 tabs and selects index 2, the tab that was to its
    // right. Closing tab 3 of 4 leaves index 3 out of range, so tab 0 is selected.
    PageControl->setCurrentIndex(index < PageControl->count() ? index : 0);
    PageControlChange();
}

// ---- The tree panel ----

void TMainForm::SelectActionExecute()
{
    // Does nothing until the timer page exists.
    if (FTimerControl)
        FTimerControl->SelectNode(ProjectTree, FOnProjectSelected);
}

// ---- Closing ----

void TMainForm::closeEvent(QCloseEvent *event)
{
    // An error in a check (stopping the timer, the backup) is shown and keeps the program open.
    bool CanClose = false;
    // A false result from guarded means the check threw, so the window stays open even if CanClose
    // was already set true; FormClose runs only when closing goes ahead.
    if (!guarded([this, &CanClose] { FormCloseQuery(CanClose); }))
        CanClose = false;
    if (CanClose)
        guarded([this] { FormClose(); });
    event->setAccepted(CanClose);
}

void TMainForm::FormCloseQuery(bool &CanClose)
{
    CanClose = true;
    // A paused or interrupted period is still being timed: it is stopped too.
    if (FTimerControl && !FTimerControl->StopForClose(QStringLiteral("The project timer is still active, cannot quit."))) {
        CanClose = false;
        return;
    }
    // Confirmation comes after the timer check and before the backup, so a declined quit makes no
    // backup.
    if (GlobalOptions->FConfirmExit && !Prompter::confirm(QStringLiteral("Do you wish to quit the program?")))
        CanClose = false;
    if (CanClose && GlobalOptions->FAutoBackup)
        BackupOnExit();
}

// The program stays open when the backup fails, so the user learns of it and can set it right.
// A backup the program refused is shown as the refusal it is, a fault as a fault.
void TMainForm::BackupOnExit()
{
    const QString wayOut = QStringLiteral("\n\nThe program stays open. To quit without a backup, turn off "
                                          "\"Backup data on program exit.\" in Tools > Options, on the Data page.");
    // Refusal is caught before Error, so a refusal is rethrown as a Refusal; both carry the same
    // advice appended.
    try {
        BackupRestore(BackupAction);
    } catch (const Refusal &e) {
        throw Refusal(e.message() + wayOut);
    } catch (const Error &e) {
        throw Error(e.message() + wayOut);
    }
}

void TMainForm::FormClose()
{
    // Placement is saved only after closing has been decided.
    GlobalOptions->SaveFormPlacement(this);
}

// ---- Tray and help ----

void TMainForm::RestoreFromTrayActionExecute()
{
    FTrayAutoHide->restore();
}

void TMainForm::HelpActionExecute()
{
    showHelpContents();
}

// ---- Commands of other windows and of maintenance; each is wired with its window ----

// An Add command: the editor of its table, for one new record. Nothing is refreshed after it.
void TMainForm::AddRecord(TEditFormClass EditFormClass)
{
    // Remembers the factory in FEditFormClass and asks a new editor, owned by this window, to add
    // a record.
    FEditFormClass = EditFormClass;
    FEditFormClass(this)->AddRecord();
}

void TMainForm::AddClient()
{
    AddRecord(&CreateEditForm<TEditClient>);
}

void TMainForm::AddProject()
{
    AddRecord(&CreateEditForm<TEditProject>);
}

void TMainForm::AddTimesheet()
{
    AddRecord(&CreateEditForm<TEditTimesheet>);
}

void TMainForm::AddAccount()
{
    AddRecord(&CreateEditForm<TEditGenLedger>);
}

void TMainForm::AddVehicle()
{
    AddRecord(&CreateEditForm<TEditVehicle>);
}

void TMainForm::BackupRestore(QAction *Action)
{
    // Any action other than BackupAction means a restore, and only a restore asks first.
    const bool Restore = Action != BackupAction;
    if (Restore && !Prompter::confirm(RestoreQuestion))
        return;
    // The folder the tables are open from: the ini file may name another by now (the options
    // dialog reads it again), and that one is not the data in use.
    dmData->BackupOrRestore(Restore, dmData->MainDB.directory(), GlobalOptions->FBackupLocation);
}

void TMainForm::OptimizeActionExecute()
{
    dmData->OptimizeTables();
}

void TMainForm::RepairActionExecute()
{
    dmData->RepairTables();
}

void TMainForm::MaintainList(QAction *Action)
{
    // Maps each list action to its lookup list; an action missing from the map opens nothing.
    const QList<QPair<QAction *, const TLookupList *>> lists = {
        {ProjectStatusAction, &ProjectStatusList()}, {PaymentTypeAction, &PaymentTypeList()},
        {CreditCategoriesAction, &CreditCategoryList()}, {DebitCategoriesAction, &DebitCategoryList()},
        {TripTypeAction, &TripTypeList()}};
    for (const auto &list : lists)
        if (list.first == Action)
            TMaintainListForm::Execute(*list.second);
}

void TMainForm::ShowTimesheetReport(QAction *Action)
{
    // Ignores any other action; the report is a local dialog run modally.
    if (Action != TimesheetRptAction)
        return;
    TCustomTimesheetForm report;
    ModalRunner::exec(report);
}

// The settings the dialog saves are in force from their next reading on; nothing here
// reads them again.
void TMainForm::ShowOptions()
{
    TOptionsForm dialog;
    ModalRunner::exec(dialog);
}

void TMainForm::ShowAbout()
{
    TAboutForm dialog;
    ModalRunner::exec(dialog);
}

void TMainForm::CloseExitExecute()
{
    close();
}

void ShowStatus(QWidget *Form, const QString &Text)
{
    // Writes only when the widget is the main window; any other widget is ignored.
    auto *mainForm = qobject_cast<TMainForm *>(Form);
    if (!mainForm)
        return;
    QLabel *panel = mainForm->StatusBarPanels[1];
    // The second panel is the stretching one that takes status text.
    panel->setText(Text);
    // Maintenance reports its progress while it keeps the event loop waiting.
    panel->repaint();
}
