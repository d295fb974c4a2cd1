/*
 * Makes the tree's menu actions and the expanding and collapsing they trigger. The four expansion
 * actions and the Select and Refresh actions belong to owner. The connections use this object as
 * their context.
 */
#include "treeactions.h"

#include "DataModule.h"
#include "gui/errorguard.h"
#include "projecttreeview.h"

#include <QAction>
#include <QTreeWidget>

QTreeWidgetItem *selectedNode(const QTreeWidget *tree)
{
    QTreeWidgetItem *node = tree->currentItem();
    // The current node counts only while it is also selected, so a current node that has been
    // deselected leaves the selection actions with nothing to act on.
    return node && node->isSelected() ? node : nullptr;
}

void expandCollapse(ProjectTreeView *tree, TreeExpansion which)
{
    switch (which) {
    case TreeExpansion::ExpandAll:
    case TreeExpansion::CollapseAll:
        // Each top-level branch is handled in turn, with the whole subtree below it.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            tree->SetBranchExpanded(tree->topLevelItem(i), which == TreeExpansion::ExpandAll);
        break;
    case TreeExpansion::ExpandSelection:
    case TreeExpansion::CollapseSelection:
        // With no selected node, the action does nothing.
        if (QTreeWidgetItem *node = selectedNode(tree))
            tree->SetBranchExpanded(node, which == TreeExpansion::ExpandSelection);
        break;
    }
}

ProjectTreeActions::ProjectTreeActions(ProjectTreeView *tree, QObject *owner) : QObject(owner)
{
    const auto expansion = [this, tree](const char *caption, const char *name, TreeExpansion which) {
        // parent() is owner, so the expansion actions live as long as the other actions do.
        auto *action = new QAction(QString::fromLatin1(caption), parent());
        action->setObjectName(QString::fromLatin1(name));
        connectGuarded(action, &QAction::triggered, this, [tree, which] { expandCollapse(tree, which); });
        return action;
    };
    ExpandSelection = expansion("Expand Selection", "ExpandSelection", TreeExpansion::ExpandSelection);
    ExpandAll = expansion("Expand All", "ExpandAll", TreeExpansion::ExpandAll);
    CollapseSelection = expansion("Collapse Selection", "CollapseSelection", TreeExpansion::CollapseSelection);
    CollapseAll = expansion("Collapse All", "CollapseAll", TreeExpansion::CollapseAll);
    SelectAction = new QAction(QStringLiteral("&Select"), owner);
    SelectAction->setObjectName(QStringLiteral("SelectAction"));
    RefreshTreeAction = new QAction(QStringLiteral("&Refresh"), owner);
    RefreshTreeAction->setObjectName(QStringLiteral("RefreshTreeAction"));
    // Refresh loads the tree again through dmData.
    connectGuarded(RefreshTreeAction, &QAction::triggered, this, [tree] { dmData->LoadProjectTree(tree); });
}
