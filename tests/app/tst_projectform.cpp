/*
 * Drives the project editor dialog through scripted sessions and checks what it shows, what it
 * asks and what it writes to the project table. Each test seeds rows with fillTree where it needs
 * them. It then queues on the fixture a script for the EditProject dialog, plus any picks or
 * prompt answers, and only after that calls AddRecord, EditRecord or ViewRecord, because the
 * queued script runs when the dialog opens inside those calls. Once the dialog closes, the test
 * reads the database back through projectRow, fenceColumn or projectsInTree and compares the
 * result, together with the texts the prompter recorded. Every test gets a fresh AppFixture under
 * an Australian locale, and cleanup fails the test if the fixture reports leftovers.
 */
#include "DataModule.h"
#include "appfixture.h"
#include "picking.h"
#include "tabchain.h"
#include "typing.h"
#include "lookuplists.h"
#include "controls/projecttreeview.h"
#include "dialogs/listform.h"
#include "dialogs/projecttreeform.h"
#include "editors/projectform.h"
#include "globaloptions.h"
#include "gui/help.h"
#include "widgets/datetimeboxes.h"
#include "widgets/editbutton.h"
#include "widgets/moneyedit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Recorded when Save is pressed while any control carries an error mark; the dialog then stays
// open.
const QString ErrorsExist = QStringLiteral("Save operation not allowed as errors exist.");
// Asked on Cancel when the record has changed; a No answer closes without saving, and a Yes first
// tries to save.
const QString SaveQuestion = QStringLiteral("Changes have been made to the record. Do you wish to save them?");
// Shown when a pick would put the edited project under itself; the pick is then dropped and the
// placement is kept.
const QString ParentRefused =
    QStringLiteral("A project cannot be placed under itself or under one of its own sub-projects.");
// In an expected parent key: the project's own key.
const QString OwnKey = QStringLiteral("own");

// The placement columns of one project: its client key, its parent key (a top project holds its
// own key) and its depth, which is 1 for a top project.
struct ProjectRow {
    QString client;
    QString parent;
    qint64 level;
};

// Reads one project's placement by key. When the key matches no row, or more than one, it returns
// a value-initialized row (empty strings, level 0), so the caller's comparisons fail.
ProjectRow projectRow(const QString &key)
{
    const ResultSet rows = dmData->MainDB.select(
        QStringLiteral("SELECT PR_CL, PR_PR, PR_LevelNo FROM project WHERE PR_PK = :PR_PK"), {{"PR_PK", key}});
    if (rows.rows.size() != 1)
        return {};
    const QList<Variant> &row = rows.rows.first();
    return {row.at(0).toText(), row.at(1).toText(), row.at(2).toInteger()};
}

// A column of the one project named Fence.
Variant fenceColumn(const char *column)
{
    // The column name is pasted into the SQL text, so it must be a plain column name. A null
    // Variant comes back unless exactly one row is named Fence.
    const ResultSet rows = dmData->MainDB.select(
        QStringLiteral("SELECT %1 FROM project WHERE PR_Name = 'Fence'").arg(QLatin1String(column)));
    return rows.rows.size() == 1 ? rows.rows.first().first() : Variant();
}

// The project list's query (project columns, then the client's), on one project.
Query projectList(const QString &key)
{
    // Opened here so that EditRecord and ViewRecord can read its row 0 straight away.
    Query query(QStringLiteral("dbMain"));
    query.setSql(QStringLiteral("SELECT * FROM Project INNER JOIN CLIENT ON CL_PK = PR_CL WHERE PR_PK = :PR_PK"));
    query.setParam(QStringLiteral("PR_PK"), key);
    query.open();
    return query;
}

// Every project of the tree, by depth-first walk.
int projectsInTree()
{
    QTreeWidget tree;
    dmData->LoadProjectTree(&tree);
    // Top-level items are walked but not counted; each child at any depth adds one. With
    // fillTree's rows, Acme's Site and Paint, Site's Roof, Roof's Gutter and Bravo's Shed give 5.
    int count = 0;
    QList<QTreeWidgetItem *> pending;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        pending << tree.topLevelItem(i);
    while (!pending.isEmpty()) {
        // Taking from the back makes the list a stack, so the walk goes deep first; the order does
        // not change the count.
        QTreeWidgetItem *node = pending.takeLast();
        for (int i = 0; i < node->childCount(); ++i) {
            pending << node->child(i);
            ++count;
        }
    }
    return count;
}

}  // namespace

class ProjectFormTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs these before and after each test function, so every test starts on a fresh
    // fixture.
    void init();
    void cleanup();

    void addStartsWithTodayAndInProgress();
    void addStoresWhatWasEntered();
    // Each _data slot fills a table, and its test function runs once per row of that table.
    void requiredMarks_data();
    void requiredMarks();
    void pickSequence_data();
    void pickSequence();
    void parentInOwnBranchIsRefused_data();
    void parentInOwnBranchIsRefused();
    void moveTakesTheSubProjectsAlong_data();
    void moveTakesTheSubProjectsAlong();
    void statusListIsWrittenAndShownSorted();
    void unreadableStatusListStillOpensTheEditor();
    void storedStatus_data();
    void storedStatus();
    void loadShowsThePlaceAndAsksNothingUnchanged();
    void rateAndTotalCostChangesAreSaved();
    void viewIsReadOnly();
    void opensInItsFirstFieldWithSaveAndCancelLast();
    void marksFollowThePickAndTheCalendar();
    void unreadableDateIsNamedNotReplaced();
    void statusLongerThanItsColumnIsNamed();

private:
    // Acme: Site (level 1) > Roof (2) > Gutter (3), and Paint (1); Bravo: Shed (1).
    void fillTree();
    // Runs the editor's window with script inside it.
    void script(const std::function<void(TEditProject &)> &inside);
    // Opens the editor on an existing project and returns what EditRecord returns: in these tests,
    // true after a save and false after a cancel.
    bool edit(const QString &key);

    // Built in init, then checked and destroyed in cleanup.
    std::unique_ptr<AppFixture> fixture;
};

void ProjectFormTest::init()
{
    // en_AU shows dates day first, so the fixture clock's 2 March 2026 reads 2/3/2026 and
    // fillTree's 6 January 2025 reads 6/1/2025.
    QLocale::setDefault(QLocale(QStringLiteral("en_AU")));
    fixture = std::make_unique<AppFixture>();
}

void ProjectFormTest::cleanup()
{
    // Any leftover the fixture reports fails the test before the fixture is torn down.
    QCOMPARE(fixture->leftOvers(), QStringList());
    fixture.reset();
}

void ProjectFormTest::fillTree()
{
    fixture->insert("client", {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    fixture->insert("client", {{"CL_PK", "{C2}"}, {"CL_Name", "Bravo"}});
    // Every seeded project is PENDING and starts on 6 January 2025. A top project's PR_PR holds
    // its own key rather than null, and PR_LevelNo is its depth.
    const auto project = [this](const char *key, const char *name, const char *client, const char *parent,
                                int level) {
        fixture->insert("project", {{"PR_PK", key},
                                    {"PR_Name", name},
                                    {"PR_CL", client},
                                    {"PR_PR", parent},
                                    {"PR_LevelNo", level},
                                    {"PR_Status", "PENDING"},
                                    {"PR_StartDate", Variant::dateTime(DateTimeValue::encodeDate(2025, 1, 6))}});
    };
    // Parents are inserted before their children; P4 and P5 are top projects, so each names itself
    // as its parent.
    project("{P1}", "Site", "{C1}", "{P1}", 1);
    project("{P2}", "Roof", "{C1}", "{P1}", 2);
    project("{P3}", "Gutter", "{C1}", "{P2}", 3);
    project("{P4}", "Paint", "{C1}", "{P4}", 1);
    project("{P5}", "Shed", "{C2}", "{P5}", 1);
}

void ProjectFormTest::script(const std::function<void(TEditProject &)> &inside)
{
    // The handler runs when the next EditProject dialog opens; the cast relies on that dialog
    // being a TEditProject.
    fixture->dialogs.queue(QStringLiteral("EditProject"), [inside](QDialog &dialog) {
        inside(static_cast<TEditProject &>(dialog));
        // Returning Rejected lets a script that never presses Save end the session unsaved, as
        // requiredMarks does for its invalid rows.
        return int(QDialog::Rejected);
    });
}

bool ProjectFormTest::edit(const QString &key)
{
    // The query must still exist while EditRecord runs, because EditRecord reads row 0 from it.
    Query list = projectList(key);
    TEditProject editor;
    return editor.EditRecord(list, 0);
}

void ProjectFormTest::addStartsWithTodayAndInProgress()
{
    script([](TEditProject &e) {
        QCOMPARE(e.windowTitle(), QStringLiteral("Add Project"));
        QCOMPARE(helpContextOf(&e), 7);
        QCOMPARE(e.PR_StartDate->text(), QStringLiteral("2/3/2026"));  // the fixture's clock
        QCOMPARE(e.PR_EndDate->text(), QString());
        QCOMPARE(e.PR_Status->currentText(), QStringLiteral("IN PROGRESS"));
        QCOMPARE(e.CL_Name->text(), QString());
        QCOMPARE(e.DBText1->text(), QString());
        QCOMPARE(e.PR_Rate->text(), QStringLiteral("0.00"));
        QCOMPARE(e.PR_TotalCost->text(), QStringLiteral("0.00"));
        // Save starts disabled until something is changed by hand, even though the new record
        // already holds defaults.
        QVERIFY(!e.SaveButton->isEnabled());
        e.CancelButton->click();  // the defaults and the key are changes: the question comes
    });
    // This No answers the save question raised by the Cancel click, so AddRecord returns false and
    // no row is written.
    fixture->prompter.queue(Prompter::Answer::No);
    TEditProject editor;
    QVERIFY(!editor.AddRecord());
    QCOMPARE(fixture->prompter.texts(), QStringList{SaveQuestion});
    QCOMPARE(fixture->count("project"), 0);
}

void ProjectFormTest::addStoresWhatWasEntered()
{
    fillTree();
    // When the client button opens the picker, the pick script chooses the Bravo client node.
    queuePick(fixture->dialogs, QStringLiteral("Bravo"));
    script([](TEditProject &e) {
        e.CL_Name->button()->click();
        // A pick on its own counts as a change and enables Save.
        QVERIFY(e.SaveButton->isEnabled());
        typeInto(e.PR_Name, QStringLiteral("Fence"));
        typeInto(e.PR_Code, QStringLiteral("F-01"));
        typeInto(e.PR_Category, QStringLiteral("Outdoor"));
        e.PR_Status->setFocus();
        QTest::keyClicks(e.PR_Status, QStringLiteral("PEN"));  // keyboard search chooses an entry
        QCOMPARE(e.PR_Status->currentText(), QStringLiteral("PENDING"));
        // Typed day first under en_AU, so this is 30 June 2026.
        typeInto(e.PR_EndDate->lineEdit(), QStringLiteral("30/6/2026"));
        typeInto(e.PR_Rate, QStringLiteral("80.5"));
        // More decimals than the box shows; all four typed decimals are still stored.
        typeInto(e.PR_TotalCost, QStringLiteral("1234.5678"));
        QTest::keyClicks(e.DBMemo1, QStringLiteral("Along the back."));
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    TEditProject editor;
    QVERIFY(editor.AddRecord());

    const ResultSet rows = dmData->MainDB.select(QStringLiteral("SELECT * FROM project WHERE PR_Name = 'Fence'"));
    QCOMPARE(rows.rows.size(), 1);
    // Looks columns up by name in the SELECT * result, so the checks do not depend on column
    // order.
    const auto value = [&](const char *name) { return rows.rows.first().at(rows.indexOf(QLatin1String(name))); };
    QCOMPARE(value("PR_PK").toText().size(), 38);
    // A new top project is its own parent at level 1, like the top rows fillTree seeds.
    QCOMPARE(value("PR_PR"), value("PR_PK"));
    QCOMPARE(value("PR_CL").toText(), QStringLiteral("{C2}"));
    QCOMPARE(value("PR_LevelNo").toInteger(), qint64(1));
    QCOMPARE(value("PR_Code").toText(), QStringLiteral("F-01"));
    QCOMPARE(value("PR_Category").toText(), QStringLiteral("Outdoor"));
    QCOMPARE(value("PR_Status").toText(), QStringLiteral("PENDING"));
    // The start date kept its default, the fixture clock's day.
    QCOMPARE(value("PR_StartDate").toDateTime(), DateTimeValue::encodeDate(2026, 3, 2));
    QCOMPARE(value("PR_EndDate").toDateTime(), DateTimeValue::encodeDate(2026, 6, 30));
    // Money is held scaled by 10000: 80.5 becomes 805000 and 1234.5678 becomes 12345678.
    QCOMPARE(value("PR_Rate").toCurrency(), Currency::fromScaled(805000));
    QCOMPARE(value("PR_TotalCost").toCurrency(), Currency::fromScaled(12345678));
    QCOMPARE(value("PR_Notes").toText(), QStringLiteral("Along the back."));
    // The five seeded projects plus Fence.
    QCOMPARE(projectsInTree(), 6);
}

void ProjectFormTest::requiredMarks_data()
{
    // pickClient picks Acme, clearStart empties the defaulted start date, and marks holds the
    // expected error text for client, name and start date, empty where no mark is expected.
    QTest::addColumn<bool>("pickClient");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("clearStart");
    QTest::addColumn<QStringList>("marks");  // client, name, start date
    QTest::newRow("all given") << true << "Fence" << false << QStringList{"", "", ""};
    QTest::newRow("no client") << false << "Fence" << false << QStringList{"Client must be specified.", "", ""};
    QTest::newRow("no name") << true << "" << false << QStringList{"", "Project Name must be specified.", ""};
    QTest::newRow("no start date") << true << "Fence" << true
                                   << QStringList{"", "", "Start Date must be specified."};
    QTest::newRow("nothing") << false << "" << true
                             << QStringList{"Client must be specified.", "Project Name must be specified.",
                                            "Start Date must be specified."};
}

void ProjectFormTest::requiredMarks()
{
    QFETCH(bool, pickClient);
    QFETCH(QString, name);
    QFETCH(bool, clearStart);
    QFETCH(QStringList, marks);
    fillTree();
    if (pickClient)
        queuePick(fixture->dialogs, QStringLiteral("Acme"));
    // Captured by reference: the script runs inside AddRecord, while the fetched values are still
    // alive.
    script([&](TEditProject &e) {
        if (pickClient)
            e.CL_Name->button()->click();
        typeInto(e.PR_Code, QStringLiteral("X"));  // Save stays off until something is typed
        typeInto(e.PR_Name, name);
        if (clearStart)
            typeInto(e.PR_StartDate->lineEdit(), QString());
        e.SaveButton->click();
        QCOMPARE(e.ErrorProvider.errorOf(e.CL_Name), marks.at(0));
        QCOMPARE(e.ErrorProvider.errorOf(e.PR_Name), marks.at(1));
        QCOMPARE(e.ErrorProvider.errorOf(e.PR_StartDate), marks.at(2));
    });
    TEditProject editor;
    // The record is valid only when no mark is expected. Then Save stores a row (5 seeded plus 1)
    // with no message; otherwise the refused Save records ErrorsExist once and nothing is written.
    const bool valid = marks.join(QString()).isEmpty();
    QCOMPARE(editor.AddRecord(), valid);
    QCOMPARE(fixture->count("project"), valid ? 6 : 5);
    QCOMPARE(fixture->prompter.texts(), valid ? QStringList() : QStringList{ErrorsExist});
}

void ProjectFormTest::pickSequence_data()
{
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("clientBox");
    QTest::addColumn<QString>("parentLabel");
    // client, parent and level are the stored values; clientBox and parentLabel are what the
    // client box and the parent label show after the picks. OwnKey means the new project's own
    // key, which is known only once the dialog makes it.
    QTest::newRow("a client") << QStringList{"Acme"} << "{C1}" << OwnKey << 1 << "Acme" << "";
    QTest::newRow("a project of level 1") << QStringList{"Site"} << "{C1}" << "{P1}" << 2 << "Acme" << "Site";
    QTest::newRow("a sub-project of level 2") << QStringList{"Roof"} << "{C1}" << "{P2}" << 3 << "Acme" << "Roof";
    // Each pick replaces the last one: a client pick clears the parent and sets the level back to
    // 1.
    QTest::newRow("a project, then a client") << QStringList{"Roof", "Bravo"} << "{C2}" << OwnKey << 1 << "Bravo"
                                              << "";
    // A project pick brings its own client, here Acme from Gutter, and sets the level one deeper:
    // Gutter is 3, so the new project is 4.
    QTest::newRow("a client, then another client's project")
        << QStringList{"Bravo", "Gutter"} << "{C1}" << "{P3}" << 4 << "Acme" << "Gutter";
    // CancelPick leaves the placement from the Shed pick: Bravo, parent P5, level 2.
    QTest::newRow("a cancelled pick changes nothing")
        << QStringList{"Shed", CancelPick} << "{C2}" << "{P5}" << 2 << "Bravo" << "Shed";
}

void ProjectFormTest::pickSequence()
{
    QFETCH(QStringList, picks);
    QFETCH(QString, client);
    QFETCH(QString, parent);
    QFETCH(int, level);
    QFETCH(QString, clientBox);
    QFETCH(QString, parentLabel);
    fillTree();
    // Queued in order; each click of the client button takes the next pick.
    for (const QString &node : picks)
        queuePick(fixture->dialogs, node);
    QString key;
    script([&](TEditProject &e) {
        for (qsizetype i = 0; i < picks.size(); ++i)
            e.CL_Name->button()->click();
        QCOMPARE(e.CL_Name->text(), clientBox);
        QCOMPARE(e.DBText1->text(), parentLabel);
        typeInto(e.PR_Name, QStringLiteral("New"));
        // The new key is read before Save so the row can be found afterwards and compared with the
        // expected parent where that is OwnKey.
        key = e.TempData.fieldValue("PR_PK").toText();
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    TEditProject editor;
    QVERIFY(editor.AddRecord());
    const ProjectRow row = projectRow(key);
    QCOMPARE(row.client, client);
    QCOMPARE(row.parent, parent == OwnKey ? key : parent);
    QCOMPARE(row.level, qint64(level));
    QCOMPARE(projectsInTree(), 6);
}

void ProjectFormTest::parentInOwnBranchIsRefused_data()
{
    // Each node is Site itself or a project below it; the test edits Site.
    QTest::addColumn<QString>("node");
    QTest::newRow("itself") << "Site";
    QTest::newRow("its child") << "Roof";
    QTest::newRow("its grandchild") << "Gutter";
}

void ProjectFormTest::parentInOwnBranchIsRefused()
{
    QFETCH(QString, node);
    fillTree();
    queuePick(fixture->dialogs, node);
    script([](TEditProject &e) {
        // The refused pick leaves the client, the parent label, the stored parent and the level as
        // they were loaded.
        e.CL_Name->button()->click();
        QCOMPARE(e.CL_Name->text(), QStringLiteral("Acme"));
        QCOMPARE(e.DBText1->text(), QString());
        QCOMPARE(e.TempData.fieldValue("PR_PR").toText(), QStringLiteral("{P1}"));
        QCOMPARE(e.TempData.fieldValue("PR_LevelNo").toInteger(), qint64(1));
        QVERIFY(!e.SaveButton->isEnabled());
        e.CancelButton->click();  // nothing changed: no question
        QVERIFY(!e.isVisible());
    });
    // Edits Site (P1), a top project of Acme. The pick is refused, Cancel saves nothing, and the
    // refusal is the only message recorded.
    QVERIFY(!edit(QStringLiteral("{P1}")));
    QCOMPARE(fixture->prompter.texts(), QStringList{ParentRefused});
    QCOMPARE(projectsInTree(), 5);
}

void ProjectFormTest::moveTakesTheSubProjectsAlong_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QStringList>("keys");  // the moved project, then its branch
    QTest::addColumn<QString>("client");
    // levels pairs with keys: the expected depth of each project after the move.
    QTest::addColumn<QList<int>>("levels");
    // Shed is at level 1, so Site becomes 2 and its Roof and Gutter become 3 and 4, all under
    // Bravo's key C2.
    QTest::newRow("under another client's project")
        << "{P1}" << "Shed" << QStringList{"{P1}", "{P2}", "{P3}"} << "{C2}" << QList<int>{2, 3, 4};
    // Picking a client keeps Site at the top, so the levels stay 1, 2, 3 while the client changes.
    QTest::newRow("to another client, same level")
        << "{P1}" << "Bravo" << QStringList{"{P1}", "{P2}", "{P3}"} << "{C2}" << QList<int>{1, 2, 3};
    // Moving Roof to the top of Acme takes it from level 2 to 1 and Gutter from 3 to 2.
    QTest::newRow("up to the top of its client")
        << "{P2}" << "Acme" << QStringList{"{P2}", "{P3}"} << "{C1}" << QList<int>{1, 2};
    // Paint is another top project of Acme; placed under it, Site and its branch each go one level
    // deeper.
    QTest::newRow("down under a sibling") << "{P1}" << "Paint" << QStringList{"{P1}", "{P2}", "{P3}"} << "{C1}"
                                          << QList<int>{2, 3, 4};
}

void ProjectFormTest::moveTakesTheSubProjectsAlong()
{
    QFETCH(QString, moved);
    QFETCH(QString, node);
    QFETCH(QStringList, keys);
    QFETCH(QString, client);
    QFETCH(QList<int>, levels);
    fillTree();
    queuePick(fixture->dialogs, node);
    // The pick is the only change, and it is enough for the save to go through.
    script([](TEditProject &e) {
        e.CL_Name->button()->click();
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    QVERIFY(edit(moved));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const ProjectRow row = projectRow(keys.at(i));
        QCOMPARE(row.client, client);
        QCOMPARE(row.level, qint64(levels.at(i)));
    }
    QCOMPARE(projectRow("{P5}").level, qint64(1));  // outside the branch, nothing moved
    // A move changes no count: there are still five projects.
    QCOMPARE(projectsInTree(), 5);
}

void ProjectFormTest::statusListIsWrittenAndShownSorted()
{
    const QString listFile = GlobalOptions->FAppFolder + QStringLiteral("projectstatus.txt");
    // The file must be absent at the start so that the editor writes its defaults.
    QVERIFY(!QFile::exists(listFile));
    // Cancels the list maintenance dialog that the status button opens.
    fixture->dialogs.queue(QStringLiteral("MaintainListForm"), [](QDialog &dialog) {
        static_cast<TMaintainListForm &>(dialog).CancelButton->click();
        return int(QDialog::Rejected);
    });
    script([](TEditProject &e) {
        QStringList shown;
        for (int i = 0; i < e.PR_Status->count(); ++i)
            shown << e.PR_Status->itemText(i);
        // The combo shows the statuses sorted alphabetically.
        QCOMPARE(shown, (QStringList{"CANCELLED", "IN PROGRESS", "NOT YET STARTED", "PENDING", "SUSPENDED"}));
        e.AddStatusButton->click();
    });
    TEditProject editor;
    // The result is not checked, because the script never saves.
    editor.AddRecord();
    // The file keeps the order the defaults were written in, not the sorted order the combo shows.
    QCOMPARE(ReadListFile(listFile),
             (QStringList{"PENDING", "IN PROGRESS", "CANCELLED", "SUSPENDED", "NOT YET STARTED"}));
    // Confirms that the status button opened the maintenance dialog.
    QVERIFY(fixture->dialogs.names().contains(QStringLiteral("MaintainListForm")));
    QCOMPARE(editor.FListCaption, QStringLiteral("Project Status List"));
}

void ProjectFormTest::unreadableStatusListStillOpensTheEditor()
{
    // A folder where the list file should be: it exists, and cannot be read.
    QVERIFY(QDir().mkpath(GlobalOptions->FAppFolder + QStringLiteral("projectstatus.txt")));
    // Starts at -1 so a script that never ran can be told apart from an empty list.
    int statuses = -1;
    script([&statuses](TEditProject &e) { statuses = e.PR_Status->count(); });
    TEditProject editor;
    editor.AddRecord();
    const QStringList errors = fixture->prompter.texts();
    QCOMPARE(errors.size(), 1);
    // Only the start of the message is fixed; the full text is printed if the check fails.
    QVERIFY2(errors.first().startsWith(QStringLiteral("Cannot open file ")), qPrintable(errors.first()));
    // The editor still opened, with an empty status list.
    QCOMPARE(statuses, 0);
}

void ProjectFormTest::storedStatus_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("selected");  // -1: none
    // Indexes point into the sorted list: CANCELLED 0, IN PROGRESS 1, NOT YET STARTED 2, PENDING
    // 3, SUSPENDED 4.
    QTest::newRow("an entry") << "SUSPENDED" << 4;
    // Matched without regard to case.
    QTest::newRow("an entry in other letters") << "in Progress" << 1;
    QTest::newRow("not in the list") << "ON HOLD" << -1;
    // An empty string is written as NULL.
    QTest::newRow("none") << "" << -1;
}

void ProjectFormTest::storedStatus()
{
    QFETCH(QString, stored);
    QFETCH(int, selected);
    fillTree();
    dmData->MainDB.execute(QStringLiteral("UPDATE project SET PR_Status = :s WHERE PR_PK = '{P4}'"),
                           {{"s", stored.isEmpty() ? Variant::null() : Variant(stored)}});
    script([&](TEditProject &e) {
        QCOMPARE(e.PR_Status->currentIndex(), selected);
        if (selected < 0)
            QCOMPARE(e.PR_Status->placeholderText(), stored);  // shown greyed, not chosen
        // A typed change so that Save is enabled.
        typeInto(e.PR_Code, QStringLiteral("P-4"));
        e.SaveButton->click();
        // A listed status saves at once and closes the dialog; the rest of the script covers an
        // unlisted or missing status.
        if (selected >= 0)
            return;
        // An unlisted status blocks the save with ErrorsExist, yet no control carries a mark.
        QVERIFY(e.isVisible());
        QVERIFY2(e.ErrorProvider.markedControls().isEmpty(), "the status check marks nothing");
        e.PR_Status->setFocus();
        // Keyboard search on C selects CANCELLED, the only entry that starts with C.
        QTest::keyClicks(e.PR_Status, QStringLiteral("C"));
        QCOMPARE(e.PR_Status->currentText(), QStringLiteral("CANCELLED"));
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    QVERIFY(edit(QStringLiteral("{P4}")));
    QCOMPARE(fixture->prompter.texts(), selected < 0 ? QStringList{ErrorsExist} : QStringList());
    const ResultSet rows = dmData->MainDB.select(QStringLiteral("SELECT PR_Status FROM project WHERE PR_PK = '{P4}'"));
    // A matched status is written back exactly as stored ('in Progress' keeps its letters); an
    // unmatched one ends as CANCELLED.
    QCOMPARE(rows.rows.first().first().toText(), selected < 0 ? QStringLiteral("CANCELLED") : stored);
}

void ProjectFormTest::loadShowsThePlaceAndAsksNothingUnchanged()
{
    fillTree();
    // Sets the money of every project: at 10000 to one unit, 455000 shows as 45.50 and 10000000 as
    // 1000.00.
    dmData->MainDB.execute(QStringLiteral("UPDATE project SET PR_Rate = 455000, PR_TotalCost = 10000000"));
    script([](TEditProject &e) {
        QCOMPARE(e.windowTitle(), QStringLiteral("Edit Project"));
        // Editing Gutter: FClientKey holds its client and FProjectKey its parent, Roof, whose name
        // the parent label shows.
        QCOMPARE(e.FClientKey, QStringLiteral("{C1}"));
        QCOMPARE(e.FProjectKey, QStringLiteral("{P2}"));
        QCOMPARE(e.CL_Name->text(), QStringLiteral("Acme"));
        QCOMPARE(e.DBText1->text(), QStringLiteral("Roof"));
        QCOMPARE(e.PR_Name->text(), QStringLiteral("Gutter"));
        // fillTree's 6 January 2025, shown day first.
        QCOMPARE(e.PR_StartDate->text(), QStringLiteral("6/1/2025"));
        QCOMPARE(e.PR_Status->currentText(), QStringLiteral("PENDING"));
        QCOMPARE(e.PR_Rate->text(), QStringLiteral("45.50"));
        QCOMPARE(e.PR_TotalCost->text(), QStringLiteral("1000.00"));
        QVERIFY(!e.SaveButton->isEnabled());
        e.CancelButton->click();
        QVERIFY(!e.isVisible());
    });
    QVERIFY(!edit(QStringLiteral("{P3}")));
    QVERIFY2(fixture->prompter.texts().isEmpty(), "an unchanged record asks nothing");
}

void ProjectFormTest::rateAndTotalCostChangesAreSaved()
{
    fillTree();
    script([](TEditProject &e) {
        // Stored as 601250 and 999900 under the 10000 scale.
        typeInto(e.PR_Rate, QStringLiteral("60.125"));
        typeInto(e.PR_TotalCost, QStringLiteral("99.99"));
        QVERIFY(e.SaveButton->isEnabled());
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    QVERIFY(edit(QStringLiteral("{P4}")));
    const ResultSet rows =
        dmData->MainDB.select(QStringLiteral("SELECT PR_Rate, PR_TotalCost, PR_PR FROM project WHERE PR_PK = '{P4}'"));
    QCOMPARE(rows.rows.first().at(0).toCurrency(), Currency::fromScaled(601250));
    QCOMPARE(rows.rows.first().at(1).toCurrency(), Currency::fromScaled(999900));
    // Saving money changes leaves a top project's own-key parent as it was.
    QCOMPARE(rows.rows.first().at(2).toText(), QStringLiteral("{P4}"));
}

void ProjectFormTest::viewIsReadOnly()
{
    fillTree();
    script([](TEditProject &e) {
        QCOMPARE(e.windowTitle(), QStringLiteral("View Project"));
        // Every line edit in the dialog is read-only, including those inside the composite boxes.
        for (QLineEdit *box : e.findChildren<QLineEdit *>())
            QVERIFY(box->isReadOnly());
        QVERIFY(!e.CL_Name->button()->isEnabled());
        QVERIFY(e.PR_StartDate->isReadOnly() && e.PR_EndDate->isReadOnly());
        QVERIFY(!e.PR_StartDate->calendarButton()->isEnabled());
        QVERIFY(!e.PR_Status->isEnabled() && !e.AddStatusButton->isEnabled());
        QVERIFY2(e.DBMemo1->isReadOnly() && e.DBMemo1->isEnabled(), "a description is read, not greyed out");
        QVERIFY(!e.SaveButton->isVisible());
        // With Save hidden, this single button closes the view and is labelled OK, with O as its
        // shortcut.
        QCOMPARE(e.CancelButton->text(), QStringLiteral("&OK"));
        e.CancelButton->click();
    });
    Query list = projectList(QStringLiteral("{P2}"));
    TEditProject editor;
    // ViewRecord returns false, as nothing is saved from a view.
    QVERIFY(!editor.ViewRecord(list, 0));
    QVERIFY(fixture->prompter.texts().isEmpty());
}

void ProjectFormTest::opensInItsFirstFieldWithSaveAndCancelLast()
{
    script([](TEditProject &e) {
        QCOMPARE(e.focusWidget(), e.CL_Name->lineEdit());
        const QList<QWidget *> order{e.CL_Name->lineEdit(), e.CL_Name->button(),         e.PR_Name,
                                     e.PR_Code,             e.PR_Category,               e.PR_Status,
                                     e.AddStatusButton,     e.PR_StartDate->lineEdit(), e.PR_EndDate->lineEdit(),
                                     e.PR_Rate,             e.PR_TotalCost,              e.DBMemo1,
                                     e.SaveButton,          e.CancelButton};
        // The focus chain from the dialog must match this order exactly, with Save and Cancel
        // last.
        QCOMPARE(tabChain(&e), order);
        // The names spokenNames reports for the same controls, in the same order.
        QCOMPARE(spokenNames(order),
                 (QStringList{"Client", "Choose Client", "Name", "Code", "Category", "Status",
                              "Maintain the project status", "Start Date", "End Date", "Rate", "Total Cost",
                              "Description", "Save", "Cancel"}));
    });
    TEditProject editor;
    // The script closes nothing, so the add ends unsaved.
    QVERIFY(!editor.AddRecord());
}

void ProjectFormTest::marksFollowThePickAndTheCalendar()
{
    fillTree();
    queuePick(fixture->dialogs, QStringLiteral("Bravo"));
    script([](TEditProject &e) {
        typeInto(e.PR_Name, QStringLiteral("Fence"));
        typeInto(e.PR_StartDate->lineEdit(), QString());
        e.SaveButton->click();
        // No client and an empty start date give two marks; the name was given.
        QCOMPARE(e.ErrorProvider.markedControls().size(), 2);

        e.CL_Name->button()->click();
        QVERIFY2(e.ErrorProvider.errorOf(e.CL_Name).isEmpty(), "the pick puts the client right");
        typeInto(e.PR_StartDate->lineEdit(), QStringLiteral("31/02/2026"));
        // A focus-out event sent straight to the date's line edit runs the check made on leaving
        // the box, without moving real focus.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e.PR_StartDate->lineEdit(), &leave);
        QCOMPARE(e.ErrorProvider.errorOf(e.PR_StartDate),
                 QStringLiteral("\"31/02/2026\" is not a date such as 31/12/2026."));
        e.PR_StartDate->calendarButton()->click();
        // Emitting clicked acts like choosing 28 February 2026 in the calendar, which replaces the
        // bad text and clears the last mark.
        emit e.PR_StartDate->calendar()->clicked(QDate(2026, 2, 28));
        QVERIFY2(e.ErrorProvider.markedControls().isEmpty(), "the calendar puts the date right");
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    TEditProject editor;
    QVERIFY(editor.AddRecord());
    // Only the first Save, made while two marks stood, gave a message.
    QCOMPARE(fixture->prompter.texts(), QStringList{ErrorsExist});
    QCOMPARE(fenceColumn("PR_StartDate").toDateTime(), DateTimeValue::encodeDate(2026, 2, 28));
    QCOMPARE(fenceColumn("PR_CL").toText(), QStringLiteral("{C2}"));
}

void ProjectFormTest::unreadableDateIsNamedNotReplaced()
{
    fillTree();
    // Yes answers the first save question and No the second.
    fixture->prompter.queue(Prompter::Answer::Yes);
    fixture->prompter.queue(Prompter::Answer::No);
    script([](TEditProject &e) {
        typeInto(e.PR_EndDate->lineEdit(), QStringLiteral("soon"));
        e.CancelButton->click();  // typing that is no date yet is a change: it is asked about
        // The Yes led to a save attempt that failed on the date, so the dialog stays open with the
        // text kept and marked.
        QVERIFY(e.isVisible());
        QCOMPARE(e.PR_EndDate->text(), QStringLiteral("soon"));
        QCOMPARE(e.ErrorProvider.errorOf(e.PR_EndDate), QStringLiteral("\"soon\" is not a date such as 31/12/2026."));
        e.CancelButton->click();
        QVERIFY(!e.isVisible());
    });
    // The second Cancel was answered No, so nothing is saved and P4's end date stays null.
    QVERIFY(!edit(QStringLiteral("{P4}")));
    QCOMPARE(fixture->prompter.texts(), (QStringList{SaveQuestion, ErrorsExist, SaveQuestion}));
    const ResultSet rows = dmData->MainDB.select(QStringLiteral("SELECT PR_EndDate FROM project WHERE PR_PK = '{P4}'"));
    QVERIFY(rows.rows.first().first().isNull());
}

void ProjectFormTest::statusLongerThanItsColumnIsNamed()
{
    fillTree();
    // Replaces the default list with two entries, one of them longer than the 20-character Status
    // column.
    WriteListFile(GlobalOptions->FAppFolder + QStringLiteral("projectstatus.txt"),
                  {QStringLiteral("PENDING"), QStringLiteral("AWAITING CUSTOMER APPROVAL")});
    queuePick(fixture->dialogs, QStringLiteral("Acme"));
    script([](TEditProject &e) {
        e.CL_Name->button()->click();
        typeInto(e.PR_Name, QStringLiteral("Fence"));
        e.PR_Status->setFocus();
        // Keyboard search on AW chooses the long entry.
        QTest::keyClicks(e.PR_Status, QStringLiteral("AW"));
        e.SaveButton->click();
        QCOMPARE(e.ErrorProvider.errorOf(e.PR_Status),
                 QStringLiteral("\"AWAITING CUSTOMER APPROVAL\" is longer than the 20 characters Status can hold."));
        // In the sorted list the long entry comes first, so Down moves to PENDING and clears the
        // mark.
        QTest::keyClick(e.PR_Status, Qt::Key_Down);
        QCOMPARE(e.PR_Status->currentText(), QStringLiteral("PENDING"));
        QVERIFY2(e.ErrorProvider.markedControls().isEmpty(), "another choice puts it right");
        e.SaveButton->click();
        QVERIFY(!e.isVisible());
    });
    TEditProject editor;
    QVERIFY(editor.AddRecord());
    // One message, from the refused first Save.
    QCOMPARE(fixture->prompter.texts(), QStringList{ErrorsExist});
    QCOMPARE(fenceColumn("PR_Status").toText(), QStringLiteral("PENDING"));
}

// Builds the application object and runs each private slot as a test function, with init and
// cleanup around each one.
QTEST_MAIN(ProjectFormTest)
#include "tst_projectform.moc"
