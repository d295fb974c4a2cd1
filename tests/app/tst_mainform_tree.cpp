/*
 * Checks the main window's project tree against a small set of client and project rows: how it is
 * filled, how Select hands a project to the timer, the expand and collapse commands, refresh and
 * the right-click pop-up. TreeBench inserts its rows through the fixture before start(), so the
 * first fill of the tree already holds them, then offers lookups of a node by its text, the
 * timer's project label and the list of expanded nodes. Select is expected to be refused with a
 * warning while the timer runs.
 */
#include "DataModule.h"
#include "controls/MRXLabel.h"
#include "mainformfixture.h"
#include "timer/timerusercontrol.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include "controls/projecttreeview.h"

namespace {

// Two clients; Acme has a project "Site" with a sub-project "Roof", Bolt has none.
struct TreeBench {
    TreeBench()
    {
        // Rows go in before start(), so the tree built at start-up shows them without a refresh.
        fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
        fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C2}"}, {"CL_Name", "Bolt"}});
        fixture.insert(QStringLiteral("project"), {{"PR_PK", "{P1}"}, {"PR_Name", "Site"}, {"PR_CL", "{C1}"},
                                                   {"PR_PR", "{P1}"}, {"PR_LevelNo", 1}});
        // Roof at PR_LevelNo 2 is expected to hang below Site, as startupFillsTheTree checks.
        fixture.insert(QStringLiteral("project"), {{"PR_PK", "{P2}"}, {"PR_Name", "Roof"}, {"PR_CL", "{C1}"},
                                                   {"PR_PR", "{P1}"}, {"PR_LevelNo", 2}});
        fixture.start();
    }

    TMainForm &form() { return fixture.form(); }
    TTimerControl &timer() { return *form().FTimerControl; }
    // The timer shows its project in this label; empty text means no project was handed over.
    QString selectedProject() { return timer().ProjectNameLabel->text(); }

    QTreeWidgetItem *node(const QString &text)
    {
        // value(0) gives null when no node has that text, which refreshShowsNewRows uses to show a
        // node is absent.
        return form().ProjectTree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    }

    // The texts of the expanded nodes that have nodes below them, in tree order.
    QStringList expanded()
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(form().ProjectTree); *it; ++it)
            if ((*it)->childCount() > 0 && (*it)->isExpanded())
                texts << (*it)->text(0);
        return texts;
    }

    MainFormFixture fixture;
};

// The warning text the tests expect when Select is asked for while timing.
const QString SelectRefused = QStringLiteral("Project Timer currently active, cannot select.");

}  // namespace

class TestMainFormTree : public QObject {
    Q_OBJECT

private slots:
    void startupFillsTheTree();
    void selectHandsProjectsToTheTimer_data();
    void selectHandsProjectsToTheTimer();
    void selectRefusedWhileTheTimerRuns();
    void expandAndCollapse_data();
    void expandAndCollapse();
    void refreshShowsNewRows();
    void rightClickSelectsTheNodeForThePopUp();
};

void TestMainFormTree::startupFillsTheTree()
{
    TreeBench bench;
    QCOMPARE(bench.form().ProjectTree->topLevelItemCount(), 2);
    QCOMPARE(bench.node(QStringLiteral("Roof"))->parent(), bench.node(QStringLiteral("Site")));
    QCOMPARE(bench.selectedProject(), QString());
}

void TestMainFormTree::selectHandsProjectsToTheTimer_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("project");

    QTest::newRow("project") << "Site" << true << "Site";
    QTest::newRow("sub-project") << "Roof" << true << "Roof";
    // A client hands no project over, so the label stays empty and Start stays disabled.
    QTest::newRow("client") << "Acme" << true << "";
    QTest::newRow("client without projects") << "Bolt" << true << "";
    QTest::newRow("nothing selected") << "" << false << "";
    // The tree makes a node current when it gets the focus, without the user choosing it.
    QTest::newRow("project current but not selected") << "Site" << false << "";
}

void TestMainFormTree::selectHandsProjectsToTheTimer()
{
    QFETCH(QString, node);
    QFETCH(bool, selected);
    QFETCH(QString, project);
    TreeBench bench;
    // An empty node name leaves the tree with no current item.
    if (!node.isEmpty())
        bench.form().ProjectTree->setCurrentItem(bench.node(node));
    // clearSelection leaves the current item in place but unselected, so only a selected node
    // counts for Select.
    if (!selected)
        bench.form().ProjectTree->clearSelection();
    bench.form().SelectAction->trigger();
    QCOMPARE(bench.selectedProject(), project);
    // Start is enabled exactly when a project reached the timer.
    QCOMPARE(bench.timer().StartAction->isEnabled(), !project.isEmpty());
    QVERIFY(bench.fixture.prompter.shown().isEmpty());
}

void TestMainFormTree::selectRefusedWhileTheTimerRuns()
{
    TreeBench bench;
    bench.fixture.selectNode(QStringLiteral("Site"));
    bench.timer().StartAction->trigger();

    bench.fixture.selectNode(QStringLiteral("Roof"));
    // The refusal is one warning, and the timer keeps Site and keeps running.
    QCOMPARE(bench.fixture.prompter.texts(), QStringList{SelectRefused});
    QCOMPARE(bench.fixture.prompter.shown().first().kind, Prompter::Kind::Warning);
    QCOMPARE(bench.selectedProject(), QStringLiteral("Site"));
    QVERIFY(bench.timer().IsTiming());

    bench.timer().StopAction->trigger();
    bench.fixture.selectNode(QStringLiteral("Roof"));
    // After Stop, selecting works again without another prompt.
    QCOMPARE(bench.fixture.prompter.texts().size(), 1);
    QCOMPARE(bench.selectedProject(), QStringLiteral("Roof"));
}

void TestMainFormTree::expandAndCollapse_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("expanded");

    // Bolt has no children, so only Acme and Site can appear in the expanded list.
    QTest::newRow("expand all") << "ExpandAll" << "" << QStringList{"Acme", "Site"};
    QTest::newRow("expand selection") << "ExpandSelection" << "Site" << QStringList{"Acme", "Site"};
    // With no current node, ExpandSelection leaves the collapsed tree as it is.
    QTest::newRow("expand selection without one") << "ExpandSelection" << "" << QStringList();
    QTest::newRow("collapse all") << "CollapseAll" << "" << QStringList();
    // Collapsing Site leaves its client Acme expanded.
    QTest::newRow("collapse selection") << "CollapseSelection" << "Site" << QStringList{"Acme"};
}

void TestMainFormTree::expandAndCollapse()
{
    QFETCH(QString, action);
    QFETCH(QString, current);
    QFETCH(QStringList, expanded);
    TreeBench bench;
    // Collapse commands start from a fully expanded tree, expand commands from a collapsed one.
    if (action.startsWith(QLatin1String("Collapse")))
        bench.form().ExpandAll->trigger();
    if (!current.isEmpty())
        bench.form().ProjectTree->setCurrentItem(bench.node(current));
    // Actions are looked up by object name, which must match the row's action string.
    bench.form().findChild<QAction *>(action)->trigger();
    QCOMPARE(bench.expanded(), expanded);
}

void TestMainFormTree::refreshShowsNewRows()
{
    TreeBench bench;
    // Inserted after start-up, the new client shows only once RefreshTreeAction runs.
    bench.fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C3}"}, {"CL_Name", "Crane"}});
    QVERIFY(!bench.node(QStringLiteral("Crane")));
    bench.form().RefreshTreeAction->trigger();
    QVERIFY(bench.node(QStringLiteral("Crane")));
    QCOMPARE(bench.form().ProjectTree->topLevelItemCount(), 3);
}

void TestMainFormTree::rightClickSelectsTheNodeForThePopUp()
{
    TreeBench bench;
    QTreeWidget *tree = bench.form().ProjectTree;
    // Expanded so Roof has a visible rectangle whose centre can be used for the click.
    bench.form().ExpandAll->trigger();
    tree->setCurrentItem(bench.node(QStringLiteral("Acme")));
    const QPoint onRoof = tree->visualItemRect(bench.node(QStringLiteral("Roof"))).center();

    // Emitted directly with Roof's centre, as the tree does on a right click.
    emit tree->customContextMenuRequested(onRoof);

    QVERIFY(bench.form().ProjectTreePopUp->isVisible());
    // Hidden so the pop-up doesn't stay open through the later steps.
    bench.form().ProjectTreePopUp->hide();
    QCOMPARE(tree->currentItem(), bench.node(QStringLiteral("Roof")));
    bench.form().SelectAction->trigger();
    QCOMPARE(bench.selectedProject(), QStringLiteral("Roof"));
}

QTEST_MAIN(TestMainFormTree)
#include "tst_mainform_tree.moc"
