// The client/project tree with many clients and projects: how long filling the tree takes
// against the bare query that reads the same rows, measured in the same run.

#include "DataModule.h"
#include "datagenerator.h"
#include "globaloptions.h"
#include "timing.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

namespace {
const char *const TreeSql = "SELECT CLIENT.*, PROJECT.* FROM PROJECT\nRIGHT JOIN CLIENT ON PR_CL = CL_PK\n"
                            "ORDER BY CLIENT.CL_NAME COLLATE NOCASE, PR_LEVELNO, PROJECT.PR_PR, PROJECT.PR_PK ASC";
}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    GlobalOptions = new TGlobalOptions(folder.filePath(QStringLiteral("quorvel")));
    TdmData::Create(&application);
    const DataVolume volume{1000, 20000, 0};
    GenerateData(volume);

    QTreeWidget tree;
    int rows = 0;
    const double query = bestOf(5, [&] {
        Query q(dmData->MainDB.name());
        q.setSql(QString::fromLatin1(TreeSql));
        q.open();
        rows = q.recordCount();
    });
    const double fill = bestOf(5, [&] { dmData->LoadProjectTree(&tree); });

    int nodes = 0;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QList<QTreeWidgetItem *> pending{tree.topLevelItem(i)};
        while (!pending.isEmpty()) {
            QTreeWidgetItem *node = pending.takeLast();
            ++nodes;
            for (int c = 0; c < node->childCount(); ++c)
                pending.append(node->child(c));
        }
    }
    std::printf("clients %d, projects %d, query rows %d, tree nodes %d\n", volume.clients, volume.projects, rows, nodes);
    std::printf("bare query    %8.1f ms\n", query);
    std::printf("tree fill     %8.1f ms\n", fill);
    std::printf("ratio         %8.2f  (goal: at most 3.00)\n", fill / query);
    delete GlobalOptions;
    return 0;
}
