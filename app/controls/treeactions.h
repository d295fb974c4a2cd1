#pragma once

#include <QObject>

class ProjectTreeView;
class QAction;
class QTreeWidget;
class QTreeWidgetItem;

// The four expand and collapse commands of a client/project tree.
enum class TreeExpansion { ExpandAll, ExpandSelection, CollapseAll, CollapseSelection };

// The node the user chose: the current node when it is selected. A tree that gets the focus
// makes its first node current without selecting it; that one was not chosen.
QTreeWidgetItem *selectedNode(const QTreeWidget *tree);

// ExpandAll and CollapseAll act on every node; the selection commands act on the current
// node and every node below it, and do nothing when no node is selected.
void expandCollapse(ProjectTreeView *tree, TreeExpansion which);

// The tree commands of a window with a client/project tree: the four expand and collapse
// commands, Select (its handler is the window's) and Refresh (fills the tree again).
class ProjectTreeActions : public QObject {
    Q_OBJECT

public:
    ProjectTreeActions(ProjectTreeView *tree, QObject *owner);

    QAction *ExpandSelection;
    QAction *ExpandAll;
    QAction *CollapseSelection;
    QAction *CollapseAll;
    QAction *SelectAction;
    QAction *RefreshTreeAction;
};
