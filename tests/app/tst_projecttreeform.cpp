#include "accessibility.h"
#include "appfixture.h"
#include "controls/projecttreeview.h"
#include "controls/treeactions.h"
#include "dialogs/projecttreeform.h"
#include "gui/help.h"
#include "projecttree.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {
// Acme with project Site (level 1) and its sub-project Roof.
void fillTree(StoreFixture &fixture)
{
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    fixture.insert(QStringLiteral("project"),
                   {{"PR_PK", "{P1}"}, {"PR_Name", "Site"}, {"PR_CL", "{C1}"}, {"PR_PR", "{P1}"}, {"PR_LevelNo", 1}});
    fixture.insert(QStringLiteral("project"),
                   {{"PR_PK", "{P2}"}, {"PR_Name", "Roof"}, {"PR_CL", "{C1}"}, {"PR_PR", "{P1}"}, {"PR_LevelNo", 2}});
}

QTreeWidgetItem *nodeAt(QTreeWidget *tree, int depth)
{
    QTreeWidgetItem *node = tree->topLevelItem(0);
    for (int i = 0; i < depth; ++i)
        node = node->child(0);
    return node;
}
}  // namespace

class ProjectTreeFormTest : public QObject {
    Q_OBJECT
private slots:
    void select_data();
    void select();
    void selectWithoutANodeDoesNothing();
    void opensWithNothingSelected();
    void pickedObjectOutlivesTheDialog();
    void popUpAndHelp();
};

void ProjectTreeFormTest::select_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<int>("depth");  // 0 client, 1 project, 2 sub-project; -1 none
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("clientKey");
    QTest::addColumn<QString>("projectKey");
    QTest::addColumn<QString>("warning");
    const QString refused = QStringLiteral("Please select a project.");
    QTest::newRow("no caller, client") << "" << 0 << true << "{C1}" << "" << "";
    QTest::newRow("no caller, project") << "" << 1 << true << "" << "{P1}" << "";
    QTest::newRow("no caller, sub-project") << "" << 2 << true << "" << "{P2}" << "";
    QTest::newRow("timesheet, client") << "Timesheet" << 0 << false << "" << "" << refused;
    QTest::newRow("timesheet in lower case, client") << "timesheet" << 0 << false << "" << "" << refused;
    QTest::newRow("timesheet, sub-project") << "Timesheet" << 2 << true << "" << "{P2}" << "";
    QTest::newRow("account, client") << "Account" << 0 << true << "{C1}" << "" << "";
    QTest::newRow("vehicle, project") << "Vehicle" << 1 << true << "" << "{P1}" << "";
}

void ProjectTreeFormTest::select()
{
    QFETCH(QString, caller);
    QFETCH(int, depth);
    QFETCH(bool, accepted);
    QFETCH(QString, clientKey);
    QFETCH(QString, projectKey);
    QFETCH(QString, warning);
    AppFixture fixture;
    fillTree(fixture);
    TProjectTree picker;
    picker.FCallerTable = caller;
    picker.FClientKey = QStringLiteral("stale");
    QTreeWidgetItem *node = nodeAt(picker.ProjectTree, depth);
    picker.ProjectTree->setCurrentItem(node);
    picker.Actions->SelectAction->trigger();
    QCOMPARE(picker.result() == QDialog::Accepted, accepted);
    QCOMPARE(picker.FClientKey, clientKey);
    QCOMPARE(picker.FProjectKey, projectKey);
    QCOMPARE(picker.FSelected, NodeObject(node));
    QCOMPARE(fixture.prompter.texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
}

void ProjectTreeFormTest::selectWithoutANodeDoesNothing()
{
    AppFixture fixture;
    fillTree(fixture);
    TProjectTree picker;
    picker.FClientKey = QStringLiteral("{EARLIER}");
    picker.ProjectTree->setCurrentItem(nullptr);
    picker.Button1->click();
    QCOMPARE(picker.result(), int(QDialog::Rejected));
    QCOMPARE(picker.FClientKey, QStringLiteral("{EARLIER}"));
    QVERIFY(!picker.FSelected);
}

// The picker opens with no node chosen: the focus makes the first client current without
// selecting it, and Enter (Select) then does nothing.
void ProjectTreeFormTest::opensWithNothingSelected()
{
    AppFixture fixture;
    fillTree(fixture);
    QList<QTreeWidgetItem *> selected{nullptr};
    QWidget *focused = nullptr;
    bool stillOpen = false;
    fixture.dialogs.queue(QStringLiteral("TProjectTree"), [&](QDialog &dialog) {
        auto &picker = static_cast<TProjectTree &>(dialog);
        QApplication::setActiveWindow(&dialog);  // as the window system does
        focused = QApplication::focusWidget();
        selected = picker.ProjectTree->selectedItems();
        QTest::keyClick(picker.ProjectTree, Qt::Key_Return);
        stillOpen = dialog.isVisible();
        picker.Button4->click();
        return 0;
    });
    TProjectTree picker;
    QCOMPARE(ModalRunner::exec(picker), int(QDialog::Rejected));
    QCOMPARE(focused, static_cast<QWidget *>(picker.ProjectTree));
    QCOMPARE(selected, QList<QTreeWidgetItem *>());
    QVERIFY(stillOpen);
    QVERIFY(!picker.FSelected);
    QVERIFY(picker.FClientKey.isEmpty() && picker.FProjectKey.isEmpty());
}

void ProjectTreeFormTest::pickedObjectOutlivesTheDialog()
{
    AppFixture fixture;
    fillTree(fixture);
    TBusinessObjectPtr picked;
    fixture.dialogs.queue(QStringLiteral("TProjectTree"), [](QDialog &dialog) {
        auto &picker = static_cast<TProjectTree &>(dialog);
        picker.ProjectTree->setCurrentItem(nodeAt(picker.ProjectTree, 2));
        picker.Actions->RefreshTreeAction->trigger();  // a refill loses the selection
        picker.ProjectTree->setCurrentItem(nodeAt(picker.ProjectTree, 2));
        picker.Button1->click();
        return QDialog::Rejected;
    });
    {
        TProjectTree picker;
        QCOMPARE(ModalRunner::exec(picker), int(QDialog::Accepted));
        picked = picker.FSelected;
    }
    const auto project = std::dynamic_pointer_cast<TProject>(picked);
    QVERIFY(project);
    QCOMPARE(project->PR_Name->Value.toText(), QStringLiteral("Roof"));
    QCOMPARE(project->CL_Name->Value.toText(), QStringLiteral("Acme"));
    QCOMPARE(project->PR_LevelNo->Value.toInteger(), qint64(2));

    fixture.dialogs.queue(QStringLiteral("TProjectTree"), [](QDialog &dialog) {
        static_cast<TProjectTree &>(dialog).Button4->click();
        return QDialog::Accepted;
    });
    TProjectTree cancelled;
    QCOMPARE(ModalRunner::exec(cancelled), int(QDialog::Rejected));
    QVERIFY(cancelled.FClientKey.isEmpty() && cancelled.FProjectKey.isEmpty());
}

void ProjectTreeFormTest::popUpAndHelp()
{
    AppFixture fixture;
    TProjectTree picker;
    QStringList items;
    for (QAction *action : picker.ProjectTree->PopUp()->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(items, (QStringList{"&Select", "-", "Expand Selection", "Expand All", "-", "Collapse Selection",
                                 "Collapse All", "-", "&Refresh"}));
    QCOMPARE(helpContextOf(picker.ProjectTree), 23);
    QCOMPARE(picker.windowTitle(), QStringLiteral("Select Project"));
    picker.show();
    QCOMPARE(controlsWithoutAccessibleName(picker).join(", "), QString());
}

QTEST_MAIN(ProjectTreeFormTest)
#include "tst_projecttreeform.moc"
