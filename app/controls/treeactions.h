#pragma once

class QTreeWidget;

// The four expand and collapse commands of a client/project tree.
enum class TreeExpansion { ExpandAll, ExpandSelection, CollapseAll, CollapseSelection };

// ExpandAll and CollapseAll act on every node; the selection commands act on the current
// node and every node below it, and do nothing when no node is current.
void expandCollapse(QTreeWidget *tree, TreeExpansion which);
