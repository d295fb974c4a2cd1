/*
 * Checks SubProjectsOf on a small set of projects whose PR_PR column names the parent: each case
 * names a project and expects every sub-project below it with its depth, and a circle of parents
 * must end.
 */
#include "DataModule.h"
#include "projecthierarchy.h"
#include "storefixture.h"

#include <QTest>

namespace {
// "key:depth" of each sub-project, in key order.
QStringList describe(const QList<TSubProject> &subProjects)
{
    QStringList found;
    for (const TSubProject &sub : subProjects)
        found << QStringLiteral("%1:%2").arg(sub.Key).arg(sub.Depth);
    // Sorted, so the comparison does not depend on the order SubProjectsOf returns them in.
    found.sort();
    return found;
}
}  // namespace

class ProjectHierarchyTest : public QObject {
    Q_OBJECT

private slots:
    void subProjects_data();
    void subProjects();
};

void ProjectHierarchyTest::subProjects_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QStringList>("expected");
    // A is its own parent yet is not listed; B and D lie one below A and C two.
    QTest::newRow("a branch, depth by depth") << "A" << QStringList{"B:1", "C:2", "D:1"};
    QTest::newRow("a leaf") << "C" << QStringList();
    QTest::newRow("a project no row has") << "Z" << QStringList();
    // From X: Y is one below, W two below, and W's child X is not followed again.
    QTest::newRow("a circle of parents is followed round once") << "X" << QStringList{"W:2", "Y:1"};
}

void ProjectHierarchyTest::subProjects()
{
    QFETCH(QString, project);
    QFETCH(QStringList, expected);
    StoreFixture fixture;
    // A (its own parent) > B > C, A > D; damaged: X > Y > W > X.
    const QList<QPair<const char *, const char *>> parents = {{"A", "A"}, {"B", "A"}, {"C", "B"}, {"D", "A"},
                                                              {"X", "W"}, {"Y", "X"}, {"W", "Y"}};
    for (const auto &[key, parent] : parents)
        fixture.insert(QStringLiteral("project"), {{"PR_PK", key}, {"PR_Name", key}, {"PR_PR", parent}});
    QCOMPARE(describe(SubProjectsOf(dmData->MainDB, project)), expected);
}

QTEST_MAIN(ProjectHierarchyTest)
#include "tst_projecthierarchy.moc"
