// The client/project tree with many clients and projects, measured in one run:
// - a refill of a filled tree (the Refresh command) against raw SQLite stepping through the
//   same query on the same files, and against the engine's own query, the three taking turns;
// - the memory a node keeps (heap bytes per node after a fill into an empty tree);
// - the commands that expand or collapse a whole tree or branch, with the view laid out;
//   Expand All and Collapse All on a quarter, a half and the whole of the tree, so that the
//   time per node shows whether they grow in step with the tree.
// Every time is the median of five runs.
// Usage: bench_projecttree [projects]   (1000 clients; 20000 projects unless given)

#include "DataModule.h"
#include "controls/projecttreeview.h"
#include "controls/treeactions.h"
#include "datagenerator.h"
#include "globaloptions.h"
#include "timing.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <sqlite3.h>

#include <malloc.h>

#include <cstdio>
#include <memory>

namespace {
const char *const TreeSql = "SELECT CLIENT.*, PROJECT.* FROM PROJECT\nRIGHT JOIN CLIENT ON PR_CL = CL_PK\n"
                            "ORDER BY CLIENT.CL_NAME COLLATE NOCASE, PR_LEVELNO, PROJECT.PR_PR, PROJECT.PR_PK ASC";
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// The tree query straight through SQLite's own interface: every column of every row read
// as the type it is stored in, text as its bytes.
class RawQuery {
public:
    explicit RawQuery(const QString &dataFolder)
    {
        sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
        for (const char *table : {"client", "project"}) {
            const QByteArray uri =
                QUrl::fromLocalFile(QDir(dataFolder).filePath(QString::fromLatin1(table) + ".dat"))
                    .toString(QUrl::FullyEncoded)
                    .toUtf8()
                + "?mode=ro";
            sqlite3_exec(m_db, QByteArray("ATTACH '" + uri + "' AS " + table).constData(), nullptr, nullptr, nullptr);
        }
    }
    ~RawQuery() { sqlite3_close(m_db); }

    int run()
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, TreeSql, -1, &statement, nullptr) != SQLITE_OK)
            qFatal("raw query: %s", sqlite3_errmsg(m_db));
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            for (int column = 0, count = sqlite3_column_count(statement); column < count; ++column) {
                switch (sqlite3_column_type(statement, column)) {
                case SQLITE_INTEGER: m_sink += sqlite3_column_int64(statement, column); break;
                case SQLITE_FLOAT: m_sink += qint64(sqlite3_column_double(statement, column)); break;
                case SQLITE_TEXT:
                    m_sink += *sqlite3_column_text(statement, column) + sqlite3_column_bytes(statement, column);
                    break;
                default: break;
                }
            }
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3 *m_db = nullptr;
    qint64 m_sink = 0;
};

int countNodes(const QTreeWidget &tree)
{
    int nodes = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it)
        ++nodes;
    return nodes;
}

// The command and the layout of the view that follows it.
double timeExpansion(ProjectTreeView &tree, TreeExpansion which)
{
    return millisecondsOf([&] {
        expandCollapse(&tree, which);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    });
}

// The medians of a command that expands and the one that collapses the same nodes, taking
// turns, so that each finds the nodes as the other left them.
std::pair<double, double> expandAndCollapse(ProjectTreeView &tree, TreeExpansion expand, TreeExpansion collapse)
{
    std::vector<double> expanding, collapsing;
    for (int run = 0; run < MedianRuns; ++run) {
        expanding.push_back(timeExpansion(tree, expand));
        collapsing.push_back(timeExpansion(tree, collapse));
    }
    return {median(expanding), median(collapsing)};
}

// Keeps the first share of the tree's clients, with their projects.
void keepClients(ProjectTreeView &tree, double share)
{
    const int keep = std::max(1, int(tree.topLevelItemCount() * share));
    while (tree.topLevelItemCount() > keep)
        delete tree.takeTopLevelItem(tree.topLevelItemCount() - 1);
}
}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    OpenDataModule(application, folder.path());
    const DataVolume volume{1000, argc > 1 ? std::atoi(argv[1]) : 20000, 0};
    GenerateData(volume);

    RawQuery raw(GlobalOptions->GetDataFolder());
    ProjectTreeView tree;
    const size_t before = heapInUse();
    dmData->LoadProjectTree(&tree);
    const int nodes = countNodes(tree);
    const double bytesPerNode = double(heapInUse() - before) / nodes;

    int rows = 0;
    const auto [rawQuery, engineQuery, refill] = mediansInTurns(
        MedianRuns, [&] { rows = raw.run(); },
        [&] {
            Query q(dmData->MainDB.name());
            q.setSql(QString::fromLatin1(TreeSql));
            q.open();
        },
        [&] { dmData->LoadProjectTree(&tree); });
    // A fill into an empty tree, each time a new one; the trees are freed afterwards.
    std::vector<std::unique_ptr<ProjectTreeView>> trees;
    const double firstFill = medianOf(MedianRuns, [&] {
        trees.push_back(std::make_unique<ProjectTreeView>());
        dmData->LoadProjectTree(trees.back().get());
    });
    trees.clear();

    std::printf("clients %d, projects %d, query rows %d, tree nodes %d; medians of %d runs\n", volume.clients,
                volume.projects, rows, nodes, MedianRuns);
    std::printf("raw SQLite query  %9.1f ms\n", rawQuery);
    std::printf("engine query      %9.1f ms\n", engineQuery);
    std::printf("first fill        %9.1f ms\n", firstFill);
    std::printf("refill            %9.1f ms   %.2f x raw SQLite (goal: at most 3.00), %.2f x engine query\n", refill,
                refill / rawQuery, refill / engineQuery);
    std::printf("memory            %9.0f bytes per node\n", bytesPerNode);

    tree.resize(300, 800);
    tree.show();
    QCoreApplication::processEvents();
    tree.setCurrentItem(tree.topLevelItem(0));
    const auto [expandSelection, collapseSelection] =
        expandAndCollapse(tree, TreeExpansion::ExpandSelection, TreeExpansion::CollapseSelection);
    std::printf("expand selection  %9.2f ms\ncollapse selection%9.2f ms\n", expandSelection, collapseSelection);
    std::printf("%8s %14s %14s %16s\n", "nodes", "expand all ms", "collapse all ms", "collapse us/node");
    for (const double share : {0.25, 0.5, 1.0}) {
        dmData->LoadProjectTree(&tree);
        keepClients(tree, share);
        QCoreApplication::processEvents();
        const int shown = countNodes(tree);
        const auto [expandAll, collapseAll] = expandAndCollapse(tree, TreeExpansion::ExpandAll, TreeExpansion::CollapseAll);
        std::printf("%8d %14.1f %14.1f %16.2f\n", shown, expandAll, collapseAll, collapseAll * 1000 / shown);
    }
    delete GlobalOptions;
    return 0;
}
