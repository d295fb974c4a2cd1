#include "treeactions.h"

#include <QTreeWidget>

namespace {

void setExpandedBelow(QTreeWidgetItem *node, bool expanded)
{
    node->setExpanded(expanded);
    for (int i = 0; i < node->childCount(); ++i)
        setExpandedBelow(node->child(i), expanded);
}

}  // namespace

QTreeWidgetItem *selectedNode(const QTreeWidget *tree)
{
    QTreeWidgetItem *node = tree->currentItem();
    return node && node->isSelected() ? node : nullptr;
}

void expandCollapse(QTreeWidget *tree, TreeExpansion which)
{
    switch (which) {
    case TreeExpansion::ExpandAll:
    case TreeExpansion::CollapseAll:
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            setExpandedBelow(tree->topLevelItem(i), which == TreeExpansion::ExpandAll);
        break;
    case TreeExpansion::ExpandSelection:
    case TreeExpansion::CollapseSelection:
        if (QTreeWidgetItem *node = selectedNode(tree))
            setExpandedBelow(node, which == TreeExpansion::ExpandSelection);
        break;
    }
}
