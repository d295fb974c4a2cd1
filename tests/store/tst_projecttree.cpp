/*
 * Checks that dmData->LoadProjectTree fills a QTreeWidget from client and project rows put into a
 * StoreFixture. Each test builds its own fixture, inserts rows by column name and loads a fresh
 * view. The data-driven cases render the tree as one line and compare it with the expected text,
 * pinning client and sibling order, nesting by parent and which rows are dropped. The other tests
 * check the objects behind the nodes through NodeObject and NodeProject, how long those objects
 * live across reloads, and the lookups of names by key.
 */
#include "DataModule.h"
#include "projecttree.h"
#include "storefixture.h"

#include <QTest>
#include <QTreeWidget>

namespace {
// One project row; in the cases below, a top-level project names its own key as parent, and level
// is stored as PR_LevelNo.
struct ProjectRow {
    const char *key, *name, *client, *parent;
    int level;
};
struct ClientRow {
    const char *key, *name;
};

// "Client[Project[Sub],Project]; Client" — the tree as a reader sees it.
QString render(const QTreeWidgetItem *node)
{
    // A node's text, then its children's renderings in brackets, comma-separated and recursive; a
    // leaf gets no brackets, so Acme with children B and A (which holds A1) gives "Acme[B,A[A1]]".
    QString text = node->text(0);
    if (node->childCount()) {
        QStringList children;
        for (int i = 0; i < node->childCount(); ++i)
            children << render(node->child(i));
        text += QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return text;
}

QString render(const QTreeWidget &tree)
{
    // Top-level nodes are joined by "; ", so an empty tree renders as the empty string.
    QStringList roots;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        roots << render(tree.topLevelItem(i));
    return roots.join(QStringLiteral("; "));
}
}  // namespace

using Clients = QList<ClientRow>;
using Projects = QList<ProjectRow>;
// These declarations let QTest::addColumn and QFETCH carry the row lists.
Q_DECLARE_METATYPE(Clients)
Q_DECLARE_METATYPE(Projects)

class ProjectTreeTest : public QObject {
    Q_OBJECT
private slots:
    void fill_data();
    void fill();
    void nodesCarryTheirObjects();
    void objectsOutliveARefill();
    void namesByKey();
};

void ProjectTreeTest::fill_data()
{
    QTest::addColumn<Clients>("clients");
    QTest::addColumn<Projects>("projects");
    QTest::addColumn<QString>("tree");
    QTest::newRow("empty") << Clients{} << Projects{} << "";
    QTest::newRow("client without projects") << Clients{{"{C1}", "Acme"}} << Projects{} << "Acme";
    // "beta" is expected between "Acme" and "Zulu", so clients are ordered by name with case
    // ignored.
    QTest::newRow("clients by name without case")
        << Clients{{"{C1}", "beta"}, {"{C2}", "Acme"}, {"{C3}", "Zulu"}} << Projects{} << "Acme; beta; Zulu";
    // Names A and B come out as B then A, because their keys are {P2} and {P1}; siblings follow
    // key order, not name. A1 names {P2} as parent, so it sits under A.
    QTest::newRow("siblings by key, sub-project under its parent")
        << Clients{{"{C1}", "Acme"}}
        << Projects{{"{P2}", "A", "{C1}", "{P2}", 1}, {"{P1}", "B", "{C1}", "{P1}", 1}, {"{P3}", "A1", "{C1}", "{P2}", 2}}
        << "Acme[B,A[A1]]";
    // {GONE} matches no row, so Orphan is dropped, and so is P3, which hangs from the dropped P2.
    QTest::newRow("orphan and its sub-project left out")
        << Clients{{"{C1}", "Acme"}}
        << Projects{{"{P1}", "A", "{C1}", "{P1}", 1}, {"{P2}", "Orphan", "{C1}", "{GONE}", 2},
                    {"{P3}", "Below orphan", "{C1}", "{P2}", 3}}
        << "Acme[A]";
    // Child has level 2, but its parent has the higher level 3; the expected tree leaves Child
    // out.
    QTest::newRow("parent sorted after its child")
        << Clients{{"{C1}", "Acme"}}
        << Projects{{"{P1}", "A", "{C1}", "{P1}", 1}, {"{P2}", "Deep parent", "{C1}", "{P1}", 3},
                    {"{P3}", "Child", "{C1}", "{P2}", 2}}
        << "Acme[A[Deep parent]]";
    // A project whose client key matches no client is dropped, and the client still gets its node.
    QTest::newRow("project of a missing client")
        << Clients{{"{C1}", "Acme"}} << Projects{{"{P1}", "Lost", "{C9}", "{P1}", 1}} << "Acme";
    // Beta's sub names client {C2}, yet it appears under {P1} of the other client, and Beta gets
    // no node at all.
    QTest::newRow("client with only sub-projects gets no node")
        << Clients{{"{C1}", "Acme"}, {"{C2}", "Beta"}}
        << Projects{{"{P1}", "A", "{C1}", "{P1}", 1}, {"{P2}", "Beta's sub", "{C2}", "{P1}", 2}}
        << "Acme[A[Beta's sub]]";
    // Equal names do not merge clients: each keeps its own node and its own project.
    QTest::newRow("two clients of one name")
        << Clients{{"{C1}", "Same"}, {"{C2}", "Same"}}
        << Projects{{"{P1}", "One", "{C1}", "{P1}", 1}, {"{P2}", "Two", "{C2}", "{P2}", 1}} << "Same[One]; Same[Two]";
    // Client and project keys live apart: project "7" belongs to client "8", so client "7" (Seven)
    // stays empty.
    QTest::newRow("client and project share a key")
        << Clients{{"7", "Seven"}, {"8", "Eight"}}
        << Projects{{"7", "Project seven", "8", "7", 1}, {"9", "Sub of seven", "8", "7", 2}}
        << "Eight[Project seven[Sub of seven]]; Seven";
}

void ProjectTreeTest::fill()
{
    QFETCH(Clients, clients);
    QFETCH(Projects, projects);
    QFETCH(QString, tree);
    // A new fixture per row, so no data from another case reaches the view.
    StoreFixture fixture;
    // Clients go in before projects.
    for (const ClientRow &c : clients)
        fixture.insert(QStringLiteral("client"), {{"CL_PK", c.key}, {"CL_Name", c.name}});
    for (const ProjectRow &p : projects)
        fixture.insert(QStringLiteral("project"), {{"PR_PK", p.key}, {"PR_Name", p.name}, {"PR_CL", p.client},
                                                   {"PR_PR", p.parent}, {"PR_LevelNo", p.level}});
    QTreeWidget view;
    dmData->LoadProjectTree(&view);
    QCOMPARE(render(view), tree);
}

void ProjectTreeTest::nodesCarryTheirObjects()
{
    StoreFixture fixture;
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "{P1}"}, {"PR_Name", "Site"}, {"PR_CL", "{C1}"},
                                               {"PR_PR", "{P1}"}, {"PR_LevelNo", 1}, {"PR_Rate", Currency::fromScaled(5)}});
    QTreeWidget view;
    dmData->LoadProjectTree(&view);
    const auto client = std::dynamic_pointer_cast<TClient>(NodeObject(view.topLevelItem(0)));
    QVERIFY(client);
    QCOMPARE(client->FKeyValue, QStringLiteral("{C1}"));
    // A client node carries no project.
    QVERIFY(!NodeProject(view.topLevelItem(0)));
    const auto project = NodeProject(view.topLevelItem(0)->child(0));
    QVERIFY(project);
    QCOMPARE(project->FKeyValue, QStringLiteral("{P1}"));
    // The project object carries its client's CL_Name, which is stored only in the client row.
    QCOMPARE(project->CL_Name->Value.toText(), QStringLiteral("Acme"));
    QCOMPARE(project->PR_Rate->Value, Variant(Currency::fromScaled(5)));
    QCOMPARE(project->FTableName, QStringLiteral("Project"));
    // A node hands out one object, whoever asks.
    QCOMPARE(NodeObject(view.topLevelItem(0)->child(0)), TBusinessObjectPtr(project));
    QCOMPARE(NodeObject(view.topLevelItem(0)), TBusinessObjectPtr(client));
}

void ProjectTreeTest::objectsOutliveARefill()
{
    StoreFixture fixture;
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    QTreeWidget view;
    dmData->LoadProjectTree(&view);
    std::weak_ptr<TBusinessObject> watched = NodeObject(view.topLevelItem(0));
    // The lock gives a strong reference that keeps the first client object alive through both
    // reloads.
    const TBusinessObjectPtr held = watched.lock();
    dmData->LoadProjectTree(&view);
    dmData->LoadProjectTree(&view);
    QCOMPARE(held->FKeyValue, QStringLiteral("{C1}"));
    QCOMPARE(view.topLevelItemCount(), 1);
    // Each reload makes a new object instead of reusing the one still held.
    QVERIFY(NodeObject(view.topLevelItem(0)) != held);
    // Once nobody holds it, the old object goes: a refill leaks nothing.
    std::weak_ptr<TBusinessObject> current = NodeObject(view.topLevelItem(0));
    view.clear();
    // Expiry after clear shows the node held the only strong reference to its object.
    QVERIFY(current.expired());
}

void ProjectTreeTest::namesByKey()
{
    StoreFixture fixture;
    fixture.insert(QStringLiteral("client"), {{"CL_PK", "{C1}"}, {"CL_Name", "Acme"}});
    fixture.insert(QStringLiteral("project"), {{"PR_PK", "{P1}"}, {"PR_Name", "Site"}});
    QCOMPARE(dmData->GetClientName(QStringLiteral("{C1}")), QStringLiteral("Acme"));
    QCOMPARE(dmData->GetProjectName(QStringLiteral("{P1}")), QStringLiteral("Site"));
    // A project key asked for as a client key yields an empty name; keys never match across
    // tables.
    QCOMPARE(dmData->GetClientName(QStringLiteral("{P1}")), QString());
    QCOMPARE(dmData->GetProjectName(QString()), QString());
}

QTEST_MAIN(ProjectTreeTest)
#include "tst_projecttree.moc"
