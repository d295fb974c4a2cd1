/*
 * Tests the main window's commands through its menus, tool bars and keys: how the menus look, the
 * Add commands and their editors, the list files, the Options and About dialogs, F1 help and the
 * help files, error handling, the status bar, hiding to the tray, and working the Timer page from
 * the keyboard. Each test starts a new window through MainFormFixture, queues handlers for the
 * dialogs a command will open, triggers the command, and then checks the database, the tree or the
 * help pages the fixture records. Queued handlers run while their dialog is open, so anything
 * typed or clicked inside them happens before the trigger returns.
 */
#include "DataModule.h"
#include "dialogs/listform.h"
#include "editors/clientform.h"
#include "editors/projectform.h"
#include "widgets/editbutton.h"
#include "globaloptions.h"
#include "gui/tray.h"
#include "mainformfixture.h"
#include "mainwindow/pagebuttonbar.h"
#include "picking.h"
#include "controls/MRXLabel.h"
#include "timer/timerusercontrol.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include "controls/projecttreeview.h"

namespace {

// A menu or tool bar as text: captions in order, "-" for a separator, a submenu's items in brackets.
QString describe(const QList<QAction *> &actions)
{
    // Each action adds one item; a submenu calls describe again on its own actions, so nested
    // menus show nested brackets, for example "&File[&New[&Client|...]|...]".
    QStringList items;
    for (const QAction *action : actions) {
        if (action->isSeparator())
            items << QStringLiteral("-");
        else if (action->menu())
            items << action->text() + QLatin1Char('[') + describe(action->menu()->actions()) + QLatin1Char(']');
        else
            items << action->text();
    }
    // Items are joined with "|", so captions that contain "|" would read the same as two items.
    return items.join(QLatin1Char('|'));
}

QString helpTopicsFolder()
{
    // The help topics are read from the help folder under the program folder, which an environment
    // variable gives.
    return qEnvironmentVariable("QUORVEL_PROGRAM_DIR") + QStringLiteral("/help/");
}

}  // namespace

class TestMainFormCommands : public QObject {
    Q_OBJECT

private slots:
    // The application's help key handler is installed once for the whole run, and F1 in the tests
    // below relies on it.
    void initTestCase() { installHelpKey(*qobject_cast<QApplication *>(QCoreApplication::instance())); }
    void menusToolBarAndButtons();
    void newClientIsWrittenAndNothingRefreshed();
    void newProjectAndSubProjectShowInTheTree();
    void addCommandsOpenTheirEditors_data();
    void addCommandsOpenTheirEditors();
    void listCommandsOpenTheirFiles_data();
    void listCommandsOpenTheirFiles();
    void optionsAndAboutOpenTheirDialogs_data();
    void optionsAndAboutOpenTheirDialogs();
    void f1OpensTheTopicOfTheFocusedPart_data();
    void f1OpensTheTopicOfTheFocusedPart();
    void helpContentsAndTopicsAreThere();
    void errorInACommandIsShownAndTheWindowGoesOn();
    void showStatusWritesTheSecondPanel();
    void minimisingHidesToTheTrayOnlyWhenThereIsOne_data();
    void minimisingHidesToTheTrayOnlyWhenThereIsOne();
    void timerPageByKeyboardAlone();
};

void TestMainFormCommands::menusToolBarAndButtons()
{
    MainFormFixture fixture;
    TMainForm &form = fixture.start();

    // The menu bar's full structure, with its access-key ampersands and submenus, is compared as
    // one string.
    QCOMPARE(describe(form.menuBar()->actions()),
             QStringLiteral("&File[&New[&Client|&Project|&Timesheet]|-|Backup|Restore|Optimize|Repair|-|E&xit]|"
                            "&Reports[&Timesheet Report ...]|"
                            "&Tools[Lists[&Project Status ...|Payment Types ...|Credit Categories ...|"
                            "Debit Categories ...|Trip Types ...]|&Options ...]|"
                            "&Help[&Contents|-|&About]"));
    QCOMPARE(describe(form.ToolBar1->actions()), QStringLiteral("&Client|&Project|&Timesheet|&DR/CR|&Vehicle|-|E&xit"));
    QCOMPARE(form.ToolBar1->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(describe(form.ProjectTreePopUp->actions()),
             QStringLiteral("&Select|-|Expand Selection|Expand All|-|Collapse Selection|Collapse All|-|&Refresh"));
    QStringList buttons;
    // The buttons of the page bar are read by the text of their default actions.
    for (const QToolButton *button : form.mxOutlookBar2->buttons())
        buttons << button->defaultAction()->text();
    QCOMPARE(buttons, QStringList({"Timer", "Clients", "Projects", "Timesheets", "DRs/CRs", "Vehicles"}));
    QCOMPARE(form.CloseExit->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    QCOMPARE(form.CloseExit->toolTip(), QStringLiteral("Exit Tallibar."));

    // An Add command and the page of its table show the same icon.
    const QList<QPair<QAction *, QAction *>> sameIcon{{form.AddClientAction, form.ClientPage},
                                                      {form.AddProjectAction, form.ProjectPage},
                                                      {form.AddTimesheetAction, form.TimesheetPage},
                                                      {form.AddAccountAction, form.AccountPage},
                                                      {form.AddVehicleAction, form.VehiclePage}};
    // Cache keys are collected to check that the five pairs do not all share one icon.
    QSet<qint64> icons;
    for (const auto &[add, page] : sameIcon) {
        QVERIFY(!add->icon().isNull());
        // Matching cache keys mean that the Add command and its page show the same icon.
        QCOMPARE(add->icon().cacheKey(), page->icon().cacheKey());
        icons.insert(add->icon().cacheKey());
    }
    // Five different keys, one for each pair.
    QCOMPARE(icons.size(), 5);
}

void TestMainFormCommands::newClientIsWrittenAndNothingRefreshed()
{
    MainFormFixture fixture;
    TMainForm &form = fixture.start();
    // The editor handler types the name, the contact and the second address line, then clicks
    // Save; saving happens through that click, and the returned Rejected only ends the dialog.
    fixture.dialogs.queue(QStringLiteral("EditClient"), [](QDialog &dialog) {
        auto &editor = static_cast<TEditClient &>(dialog);
        QTest::keyClicks(editor.CL_Name, QStringLiteral("Acme"));
        QTest::keyClicks(editor.CL_Contact, QStringLiteral("Jo"));
        QTest::keyClicks(editor.DBAdvEdit8, QStringLiteral("Level 2"));
        editor.SaveButton->click();
        return int(QDialog::Rejected);
    });
    form.AddClientAction->trigger();
    QVERIFY(fixture.dialogs.unexpected().isEmpty());
    // CL_AddressLIne2 is written with that capital I, in the same way as in the timesheet list's
    // query.
    const ResultSet rows = dmData->MainDB.select(QStringLiteral("SELECT CL_PK, CL_Name, CL_AddressLIne2 FROM client"));
    QCOMPARE(rows.rows.size(), 1);
    QCOMPARE(rows.rows.first().at(1).toText(), QStringLiteral("Acme"));
    QCOMPARE(rows.rows.first().at(2).toText(), QStringLiteral("Level 2"));
    // The new client's key is generated, 38 characters long, rather than left empty.
    QCOMPARE(rows.rows.first().at(0).toText().size(), 38);
    // The window keeps the editor factory of the last command it ran.
    QVERIFY(form.FEditFormClass == &CreateEditForm<TEditClient>);
    // The tree shows the new client only after its Refresh.
    QCOMPARE(form.ProjectTree->topLevelItemCount(), 0);
    // Refresh reloads the tree from the database, and only then does the new client appear as a
    // top-level item.
    form.RefreshTreeAction->trigger();
    QCOMPARE(form.ProjectTree->topLevelItemCount(), 1);
}

void TestMainFormCommands::newProjectAndSubProjectShowInTheTree()
{
    MainFormFixture fixture;
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    TMainForm &form = fixture.start();
    // The first pass adds Site under the client Acme; the second adds Roof under the project Site,
    // so the second project is a sub-project.
    for (const auto &[parent, name] : {std::pair{"Acme", "Site"}, std::pair{"Site", "Roof"}}) {
        fixture.dialogs.queue(QStringLiteral("EditProject"), [name](QDialog &dialog) {
            auto &editor = static_cast<TEditProject &>(dialog);
            // Clicking the client button inside the editor opens the tree pick dialog, which takes
            // the node queued for this pass.
            editor.CL_Name->button()->click();
            QTest::keyClicks(editor.PR_Name, QLatin1String(name));
            editor.SaveButton->click();
            return int(QDialog::Rejected);
        });
        // The pick is queued after the editor's handler but is used from inside it, once the
        // editor clicks its button.
        queuePick(fixture.dialogs, QLatin1String(parent));
        form.AddProjectAction->trigger();
    }
    QVERIFY(fixture.dialogs.unexpected().isEmpty());
    // After two Add Project commands the window remembers the project editor.
    QVERIFY(form.FEditFormClass == &CreateEditForm<TEditProject>);
    // Site and Roof appear only after this refresh, as a child and a grandchild of the client
    // item.
    form.RefreshTreeAction->trigger();
    const QTreeWidgetItem *client = form.ProjectTree->topLevelItem(0);
    QCOMPARE(client->child(0)->text(0), QStringLiteral("Site"));
    QCOMPARE(client->child(0)->child(0)->text(0), QStringLiteral("Roof"));
}

void TestMainFormCommands::addCommandsOpenTheirEditors_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("table");
    QTest::newRow("timesheet") << "AddTimesheetAction" << "EditTimesheet" << "timesheet";
    QTest::newRow("credit or debit") << "AddAccountAction" << "EditGenLedger" << "account";
    QTest::newRow("vehicle trip") << "AddVehicleAction" << "EditVehicle" << "vehicle";
}

void TestMainFormCommands::addCommandsOpenTheirEditors()
{
    QFETCH(QString, action);
    QFETCH(QString, editor);
    QFETCH(QString, table);
    MainFormFixture fixture;
    TMainForm &form = fixture.start();
    QString title;
    // The editor's title is kept so that it can be checked once the dialog has closed.
    fixture.dialogs.queue(editor, [&title](QDialog &dialog) {
        title = dialog.windowTitle();
        // A new record counts as changed: Cancel asks, and Yes saves it.
        static_cast<TEditForm &>(dialog).CancelButton->click();
        return int(QDialog::Rejected);
    });
    // The Yes answer is for the question that Cancel asks about the new record.
    fixture.prompter.queue(Prompter::Answer::Yes);
    // Commands are found by their object names, which the data rows give.
    QAction *command = form.findChild<QAction *>(action);
    QVERIFY(command->isEnabled());
    command->trigger();
    // The fixture must report nothing left over.
    QCOMPARE(fixture.leftOvers(), QStringList());
    QVERIFY(title.startsWith(QStringLiteral("Add ")));
    // Answering Yes wrote exactly one row to the command's table.
    QCOMPARE(fixture.count(table), 1);
}

void TestMainFormCommands::listCommandsOpenTheirFiles_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("file");
    QTest::newRow("status") << "ProjectStatusAction" << "Maintain Project Status List" << "projectstatus.txt";
    QTest::newRow("payment") << "PaymentTypeAction" << "Maintain Payment Types" << "paymenttype.txt";
    QTest::newRow("credit") << "CreditCategoriesAction" << "Maintain Credit Categories" << "crcategories.txt";
    QTest::newRow("debit") << "DebitCategoriesAction" << "Maintain Debit Categories" << "drcategories.txt";
    QTest::newRow("trip") << "TripTypeAction" << "Maintain Trip Types" << "triptype.txt";
}

void TestMainFormCommands::listCommandsOpenTheirFiles()
{
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QFETCH(QString, file);
    MainFormFixture fixture;
    TMainForm &form = fixture.start();
    QString title, text;
    // The list dialog's title and text are kept, then the dialog is cancelled, so no edit is
    // saved.
    fixture.dialogs.queue(QStringLiteral("MaintainListForm"), [&](QDialog &dialog) {
        auto &list = static_cast<TMaintainListForm &>(dialog);
        title = list.windowTitle();
        text = list.Memo1->toPlainText();
        list.CancelButton->click();
        return int(QDialog::Rejected);
    });
    // All five list commands open the same dialog class and differ only in the caption and the
    // file.
    form.findChild<QAction *>(action)->trigger();
    QCOMPARE(title, caption);
    // A missing list gets its defaults first, so the dialog never starts empty.
    QVERIFY(QFile::exists(GlobalOptions->FAppFolder + file));
    // The dialog shows the file's contents.
    QVERIFY(!text.isEmpty());
}

void TestMainFormCommands::optionsAndAboutOpenTheirDialogs_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Tools > Options") << "OptionsAction" << "OptionsForm";
    QTest::newRow("Help > About") << "AboutAction" << "AboutForm";
}

void TestMainFormCommands::optionsAndAboutOpenTheirDialogs()
{
    QFETCH(QString, action);
    QFETCH(QString, dialog);
    MainFormFixture fixture;
    TMainForm &form = fixture.start();
    // Rejecting the dialog closes it; the handler's return value is not checked by this test.
    fixture.dialogs.queue(dialog, [](QDialog &shown) {
        shown.reject();
        return 0;
    });
    QAction *command = form.findChild<QAction *>(action);
    QVERIFY(command->isEnabled());
    command->trigger();
    // Exactly one dialog opened, the one expected for the command.
    QCOMPARE(fixture.dialogs.names(), QStringList{dialog});
    QCOMPARE(fixture.leftOvers(), QStringList());
}

void TestMainFormCommands::f1OpensTheTopicOfTheFocusedPart_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("page");

    // The tree and the tool bar share one topic page, while the Timer page's notes have their own.
    QTest::newRow("tree") << "ProjectTree" << "5.html";
    QTest::newRow("tool bar") << "ToolBar1" << "5.html";
    QTest::newRow("timer page") << "Notes" << "50.html";
}

void TestMainFormCommands::f1OpensTheTopicOfTheFocusedPart()
{
    QFETCH(QString, part);
    QFETCH(QString, page);
    MainFormFixture fixture;
    TMainForm &form = fixture.start();
    QWidget *widget = form.findChild<QWidget *>(part);
    QVERIFY(widget);
    // F1 is sent to the named part itself, without first checking that it has focus.
    QTest::keyClick(widget, Qt::Key_F1);
    // The help page the fixture records as opened must be exactly this one.
    QCOMPARE(fixture.help.pages(), QStringList{page});
}

void TestMainFormCommands::helpContentsAndTopicsAreThere()
{
    MainFormFixture fixture;
    // Help > Contents opens the contents page.
    fixture.start().HelpAction->trigger();
    QCOMPARE(fixture.help.pages(), QStringList{helpContentsPage()});

    // The build puts the topics into the program folder; every link between them resolves.
    const QDir folder(helpTopicsFolder());
    // The contents page and six numbered topic pages must each be present in the help folder.
    for (const QString &topic : {helpContentsPage(), helpTopicPage(5), helpTopicPage(18), helpTopicPage(19),
                                 helpTopicPage(20), helpTopicPage(22), helpTopicPage(50)}) {
        // A missing or unreadable file fails with its file name as the message.
        QFile file(folder.filePath(topic));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY(html.contains(QLatin1String("<title>")));
        // Every double-quoted href value is taken as a path relative to the help folder.
        const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
        for (const auto &match : link.globalMatch(html))
            QVERIFY2(folder.exists(match.captured(1)), qPrintable(topic + QLatin1String(": ") + match.captured(1)));
    }
}

void TestMainFormCommands::errorInACommandIsShownAndTheWindowGoesOn()
{
    MainFormFixture fixture;
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    TMainForm &form = fixture.start();
    QString shown;
    // The fixture will catch the error dialog and put the text it shows into shown.
    fixture.expectCrash(shown);
    // With the database disconnected, the next command that reads data fails.
    dmData->MainDB.disconnect();

    // The refresh fails, and its error is shown in the crash dialog instead of ending the program.
    form.RefreshTreeAction->trigger();

    QCOMPARE(fixture.dialogs.names(), QStringList{"CrashDialog"});
    QVERIFY(!shown.isEmpty());
    // The tree keeps the client it showed before the failed refresh.
    QCOMPARE(form.ProjectTree->topLevelItemCount(), 1);
    QVERIFY(form.isVisible());

    // Recreating the data module connects again, and the same window goes on working.
    dmData->DataModuleCreate();
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C2}"}, {"CL_Name", "Bolt"}});
    form.RefreshTreeAction->trigger();
    QCOMPARE(form.ProjectTree->topLevelItemCount(), 2);
    // The second refresh opened no further dialog, so only the first crash dialog is recorded.
    QCOMPARE(fixture.dialogs.names().size(), 1);
}

void TestMainFormCommands::showStatusWritesTheSecondPanel()
{
    MainFormFixture fixture;
    TMainForm &form = fixture.start();
    // ShowStatus writes its text to the second panel, index 1, and leaves the first panel empty.
    ShowStatus(&form, QStringLiteral("Optimizing client..."));
    QCOMPARE(form.StatusBarPanels[1]->text(), QStringLiteral("Optimizing client..."));
    QCOMPARE(form.StatusBarPanels[0]->text(), QString());
    // The text stays until the next one; a window that is not the main window is passed over.
    form.RefreshTreeAction->trigger();
    // Passing a widget that is not the main window changes nothing.
    ShowStatus(form.ProjectTree, QStringLiteral("elsewhere"));
    QCOMPARE(form.StatusBarPanels[1]->text(), QStringLiteral("Optimizing client..."));
    // An empty text clears the panel.
    ShowStatus(&form, QString());
    QCOMPARE(form.StatusBarPanels[1]->text(), QString());
}

void TestMainFormCommands::minimisingHidesToTheTrayOnlyWhenThereIsOne_data()
{
    QTest::addColumn<bool>("trayAvailable");
    QTest::newRow("tray") << true;
    QTest::newRow("no tray") << false;
}

void TestMainFormCommands::minimisingHidesToTheTrayOnlyWhenThereIsOne()
{
    QFETCH(bool, trayAvailable);
    // The tray's availability is overridden before the window is built.
    TrayIcon::overrideAvailability(trayAvailable);
    MainFormFixture fixture;
    TMainForm &form = fixture.start();
    // The tray icon is shown, with this tooltip, in both cases.
    QCOMPARE(form.JvTrayIcon1->toolTip(), QStringLiteral("Tallibar Time Tracker"));
    QVERIFY(form.JvTrayIcon1->isVisible());

    form.showMinimized();
    // Minimising takes effect only once pending events have been processed.
    QCoreApplication::processEvents();
    // Without a tray the window stays on the task bar, where it can be brought back.
    QCOMPARE(form.isHidden(), trayAvailable);

    // Restore brings the window back visible and no longer minimised, both after hiding to the
    // tray and after a plain minimise.
    form.RestoreFromTrayAction->trigger();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
    // Clears the override so that later tests see the tray's real availability again.
    TrayIcon::overrideAvailability(std::nullopt);
}

// The Timer page worked from the keyboard: Tab leaves the notes and reaches the tool bar's
// buttons, and each action's access key works from anywhere in the window, Alt+T (S&top)
// and Alt+R (&Reset) too, although the menu bar's "&Tools" and "&Reports" use those letters
// on the other pages.
void TestMainFormCommands::timerPageByKeyboardAlone()
{
    MainFormFixture fixture;
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "{P1}"}, {"PR_Name", "Site"}, {"PR_CL", "{C1}"},
                                               {"PR_PR", "{P1}"}, {"PR_LevelNo", 1}});
    TMainForm &form = fixture.start();
    fixture.selectNode(QStringLiteral("Site"));
    TTimerControl &timer = *form.FTimerControl;
    // Access keys only reach an active window, so the form is made active first.
    QApplication::setActiveWindow(&form);
    // press sends Alt plus the key to whatever widget has focus at that moment.
    const auto press = [](int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier); };

    timer.Notes->setFocus();
    // Tab must move focus away from the notes rather than insert a tab into them, which is why the
    // notes must stay empty.
    QTest::keyClick(timer.Notes, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != timer.Notes);
    QCOMPARE(timer.Notes->toPlainText(), QString());
    // Every button on the timer's tool bar, separators aside, must accept focus from Tab.
    for (QAction *action : timer.ToolBar1->actions())
        if (!action->isSeparator())
            QVERIFY(timer.ToolBar1->widgetForAction(action)->focusPolicy() & Qt::TabFocus);

    // Focus is put on the tree so that the access keys are pressed outside the Timer page.
    form.ProjectTree->setFocus();
    // Alt+S starts timing the selected project.
    press(Qt::Key_S);
    QVERIFY(timer.IsTiming());
    // The pause dialog is accepted straight away, which ends the pause.
    fixture.dialogs.queue(QStringLiteral("PauseTimer"), [](QDialog &dialog) {
        dialog.accept();
        return 0;
    });
    press(Qt::Key_P);
    // The interrupt dialog is closed without any choice being made.
    fixture.dialogs.queue(QStringLiteral("InterruptProjectForm"), [](QDialog &dialog) {
        dialog.close();
        return 0;
    });
    press(Qt::Key_I);
    // Both dialogs opened, in the order of the keys pressed.
    QCOMPARE(fixture.dialogs.names(), QStringList({"PauseTimer", "InterruptProjectForm"}));
    // Moves the clock on 30 minutes, so the period has a length when it is stopped.
    fixture.clock.advance(30 * 60000);
    form.ProjectTree->setFocus();
    // Focus is moved back to the tree, in case a dialog left it elsewhere, before Alt+T stops the
    // timer.
    press(Qt::Key_T);
    QVERIFY(!timer.IsTiming());
    // Stopping wrote the period as one timesheet row.
    QCOMPARE(fixture.count(QStringLiteral("Timesheet")), 1);
    // Alt+R resets the timer, which empties the project name label.
    press(Qt::Key_R);
    QCOMPARE(timer.ProjectNameLabel->text(), QString());
    QVERIFY(!QApplication::activePopupWidget());  // no menu opened on the way
}

QTEST_MAIN(TestMainFormCommands)
#include "tst_mainform_commands.moc"
