#include "treeactions.h"

#include "projecttreeview.h"

#include <QTreeWidget>

QTreeWidgetItem *selectedNode(const QTreeWidget *tree)
{
    QTreeWidgetItem *node = tree->currentItem();
    return node && node->isSelected() ? node : nullptr;
}

void expandCollapse(ProjectTreeView *tree, TreeExpansion which)
{
    switch (which) {
    case TreeExpansion::ExpandAll:
    case TreeExpansion::CollapseAll:
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            tree->SetBranchExpanded(tree->topLevelItem(i), which == TreeExpansion::ExpandAll);
        break;
    case TreeExpansion::ExpandSelection:
    case TreeExpansion::CollapseSelection:
        if (QTreeWidgetItem *node = selectedNode(tree))
            tree->SetBranchExpanded(node, which == TreeExpansion::ExpandSelection);
        break;
    }
}
