/*
 * Tests the project list page's search, driven only through its own widgets: each test fills a
 * fixture database with two clients, their projects and one orphan project, opens the page on the
 * Project table, and checks the results. A pick in the client-or-project tree fills the client and
 * project boxes and the keys behind them. Find then turns that pick into a WHERE clause with bound
 * parameters, and Clear drops it again. Every test ends by requiring the fixture to report nothing
 * left over, so a prompt that was queued but never used also fails the test.
 */
#include "gui/help.h"
#include "listpagefixture.h"
#include "pages/listprojectsusercontrol.h"
#include "picking.h"
#include "widgets/editbutton.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using Param = QPair<QString, QString>;

// Acme with a project and its sub-project, Bolt with one project, and a project whose
// client row is gone.
void insertProjects(ListPageFixture &fixture)
{
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "A"}, {"CL_Name", "Acme"}});
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "B"}, {"CL_Name", "Bolt"}});
    // P1 is its own parent (PR_PR equals PR_PK) at level 1, while P1A points to P1 at level 2;
    // this is how a sub-project is tied to its project in these rows.
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "P1"}, {"PR_Name", "Build"}, {"PR_CL", "A"}, {"PR_PR", "P1"},
                                               {"PR_LevelNo", 1}, {"PR_Notes", "Phase one"}});
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "P1A"}, {"PR_Name", "Build roof"}, {"PR_CL", "A"},
                                               {"PR_PR", "P1"}, {"PR_LevelNo", 2}});
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "P2"}, {"PR_Name", "Bolts"}, {"PR_CL", "B"}, {"PR_PR", "P2"},
                                               {"PR_LevelNo", 1}});
    // The client key GONE matches no client row, so the LEFT JOIN in the page's query gives this
    // project an empty client name.
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "PX"}, {"PR_Name", "Orphan"}, {"PR_CL", "GONE"},
                                               {"PR_PR", "PX"}, {"PR_LevelNo", 1}});
}

}  // namespace

class ListProjectsTest : public QObject {
    Q_OBJECT

private slots:
    void pickBuildsItsCondition_data();
    void pickBuildsItsCondition();
    void findNeedsAPick();
    void clearListsEveryProjectAgain();
    void everyControlHasANameAndTheHelpIsThePages();
};

// In each row, picks are the tree nodes chosen one after another, boxes the client and project box
// texts expected afterwards, where the condition placed into the query, params the bound values in
// order, and found the project names listed.
void ListProjectsTest::pickBuildsItsCondition_data()
{
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QList<Param>>("params");
    QTest::addColumn<QStringList>("found");

    const QString byClient = QStringLiteral("(PR_CL = :ClientKey)\r\n");
    // byProject is byClient followed by the project condition, and each part ends in CRLF, so the
    // expected text must match the page's clause character for character.
    const QString byProject = byClient + QStringLiteral(" AND (PR_PK = :ProjectKey)\r\n");
    QTest::newRow("a client: its projects of every level")
        << QStringList{"Acme"} << QStringList{"Acme", ""} << byClient << QList<Param>{{"ClientKey", "A"}}
        << QStringList{"Build", "Build roof"};
    // Picking the sub-project fills both boxes, and the query narrows to one project key, so the
    // parent Build is not listed.
    QTest::newRow("a sub-project: that one project")
        << QStringList{"Build roof"} << QStringList{"Acme", "Build roof"} << byProject
        << QList<Param>{{"ClientKey", "A"}, {"ProjectKey", "P1A"}} << QStringList{"Build roof"};
    // The second pick replaces the first one whole: choosing the client after a project empties
    // the project box and drops the ProjectKey parameter.
    QTest::newRow("a project, then its client")
        << QStringList{"Build", "Acme"} << QStringList{"Acme", ""} << byClient << QList<Param>{{"ClientKey", "A"}}
        << QStringList{"Build", "Build roof"};
    // A cancelled pick leaves the earlier Bolts pick in place, including its client Bolt and both
    // keys.
    QTest::newRow("a cancelled pick changes nothing")
        << QStringList{"Bolts", CancelPick} << QStringList{"Bolt", "Bolts"} << byProject
        << QList<Param>{{"ClientKey", "B"}, {"ProjectKey", "P2"}} << QStringList{"Bolts"};
}

void ListProjectsTest::pickBuildsItsCondition()
{
    QFETCH(QStringList, picks);
    QFETCH(QStringList, boxes);
    QFETCH(QString, where);
    QFETCH(QList<Param>, params);
    QFETCH(QStringList, found);
    ListPageFixture fixture;
    insertProjects(fixture);
    TListProjects &page = fixture.open<TListProjects>(QStringLiteral("Project"));

    // Each pick is queued for the tree dialog before the button that opens it is clicked, so that
    // the dialog finds its answer waiting when it opens.
    for (const QString &node : picks) {
        queuePick(fixture.dialogs, node);
        page.CL_Name->button()->click();
    }
    page.ButtonFind->click();

    QCOMPARE(QStringList({page.CL_Name->text(), page.PR_Name->text()}), boxes);
    // The page's base query with the expected condition placed between WHERE and ORDER BY; the
    // trailing space after ASC is part of the text being compared.
    QCOMPARE(page.qBrowse.sql(), QStringLiteral("SELECT * FROM Project LEFT JOIN CLIENT ON CL_PK = PR_CL WHERE %1 "
                                                "ORDER BY CL_Name ASC ").arg(where));
    // The parameters must be bound under these names and in this order, with keys such as A and
    // P1A rather than the names shown to the user.
    QCOMPARE(fixture.boundParams(), params);
    QCOMPARE(fixture.listed(QStringLiteral("PR_Name")), found);
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void ListProjectsTest::findNeedsAPick()
{
    ListPageFixture fixture;
    insertProjects(fixture);
    TListProjects &page = fixture.open<TListProjects>(QStringLiteral("Project"));
    // The boxes take no typing: only a pick fills them.
    QTest::keyClicks(page.PR_Name, QStringLiteral("Bolts"));
    QTest::keyClicks(page.CL_Name->lineEdit(), QStringLiteral("Bolt"));
    page.ButtonFind->click();
    QCOMPARE(page.PR_Name->text(), QString());
    QCOMPARE(page.CL_Name->text(), QString());
    // With no pick made, Find shows only this prompt and runs no search.
    QCOMPARE(fixture.prompter.texts(), QStringList{"At least one search criterion must be specified."});
    // All four projects loaded when the page opened stay listed, because the refused Find leaves
    // the earlier list alone.
    QCOMPARE(page.dsBrowse.rowCount(), 4);
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void ListProjectsTest::clearListsEveryProjectAgain()
{
    ListPageFixture fixture;
    insertProjects(fixture);
    TListProjects &page = fixture.open<TListProjects>(QStringLiteral("Project"));
    // On opening, the query has no WHERE part at all, which is why the orphan project is listed
    // too.
    QCOMPARE(page.qBrowse.sql(), QStringLiteral("SELECT * FROM Project LEFT JOIN CLIENT ON CL_PK = PR_CL "
                                                "ORDER BY CL_Name ASC "));
    queuePick(fixture.dialogs, QStringLiteral("Build roof"));
    page.CL_Name->button()->click();
    page.ButtonFind->click();
    page.ClearAction->trigger();

    // Clear empties the visible boxes and also the client and project keys behind them.
    QCOMPARE(QStringList({page.CL_Name->text(), page.PR_Name->text(), page.FClientKey, page.FProjectKey}),
             QStringList({"", "", "", ""}));
    QCOMPARE(page.FWhereClause, QString());
    // The project whose client is gone is listed first, with no client name.
    QCOMPARE(fixture.listed(QStringLiteral("PR_Name")), QStringList({"Orphan", "Build", "Build roof", "Bolts"}));
    QCOMPARE(fixture.listed(QStringLiteral("CL_Name")), QStringList({"", "Acme", "Acme", "Bolt"}));

    // Its notes, and it can be deleted like any other.
    fixture.selectRow(1);
    // The notes view shows the client name, the project name and the project's notes for the
    // selected row.
    QCOMPARE(fixture.viewNotes(), QStringList({"Acme", "Build", "Phase one"}));
    fixture.selectRow(0);
    // The delete confirmation is answered Yes ahead of time; without a queued answer it would be
    // left unanswered.
    fixture.prompter.queue(Prompter::Answer::Yes);
    page.DeleteAction->trigger();
    QCOMPARE(fixture.listed(QStringLiteral("PR_Name")), QStringList({"Build", "Build roof", "Bolts"}));
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

void ListProjectsTest::everyControlHasANameAndTheHelpIsThePages()
{
    ListPageFixture fixture;
    TListProjects &page = fixture.open<TListProjects>(QStringLiteral("Project"));
    QStringList unnamed;
    // Only controls that are visible and can take focus with Tab are checked, since those are the
    // ones a keyboard user reaches.
    for (QWidget *control : page.findChildren<QWidget *>()) {
        if (!control->isVisible() || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        // A control with no accessible interface, or with an empty accessible name, is recorded by
        // its class name, so that all such controls appear together in the failure message.
        if (!accessible || accessible->text(QAccessible::Name).isEmpty())
            unnamed << QString::fromLatin1(control->metaObject()->className());
        // Every checked control must carry help context 17; this comparison stops the test at the
        // first control that does not.
        QCOMPARE(helpContextOf(control), 17);
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
}

QTEST_MAIN(ListProjectsTest)
#include "tst_listprojects.moc"
