#pragma once

#include <QTreeWidget>

#include <initializer_list>

class QAction;
class QMenu;

// The client/project tree as the tracker's windows show it: on the tool-tip background,
// the node under the mouse highlighted, and a right click that selects the node under the
// mouse before the pop-up menu opens, so the menu acts on the clicked node.
class ProjectTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit ProjectTreeView(QWidget *parent = nullptr);
    // The pop-up menu, empty until its window fills it (see addActions).
    QMenu *PopUp() const { return m_popUp; }

    // Expands or collapses node and every node below it. The view is laid out once
    // afterwards rather than after each node: node by node, a whole tree took quadratic time.
    void SetBranchExpanded(QTreeWidgetItem *node, bool expanded);

private:
    QMenu *m_popUp;
};

// Appends the actions to a menu in order; nullptr stands for a separator.
void addActions(QMenu *menu, std::initializer_list<QAction *> actions);
