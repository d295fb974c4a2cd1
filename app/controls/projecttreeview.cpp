/*
 * Sets up the project tree view with its pop-up menu, expands or collapses whole branches, and
 * fills menus from action lists.
 */
#include "projecttreeview.h"

#include "widgets/hints.h"

#include <QAction>
#include <QMenu>

ProjectTreeView::ProjectTreeView(QWidget *parent) : QTreeWidget(parent), m_popUp(new QMenu(this))
{
    setObjectName(QStringLiteral("ProjectTree"));
    setAccessibleName(tr("Project Tree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setMouseTracking(true);
    useInfoColours(this);
    m_popUp->setObjectName(QStringLiteral("ProjectTreePopUp"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        // A right click on empty space still opens the menu, and the current node stays as it was.
        if (QTreeWidgetItem *node = itemAt(position))
            setCurrentItem(node);
        // The click position is in viewport coordinates, so it is mapped from the viewport.
        m_popUp->popup(viewport()->mapToGlobal(position));
    });
}

namespace {
void setExpandedBelow(QTreeWidgetItem *node, bool expanded)
{
    // A node without children has nothing to show or hide.
    if (node->childCount() == 0)
        return;
    node->setExpanded(expanded);
    for (int i = 0; i < node->childCount(); ++i)
        setExpandedBelow(node->child(i), expanded);
}
}  // namespace

void ProjectTreeView::SetBranchExpanded(QTreeWidgetItem *node, bool expanded)
{
    // With a layout pending, the view only notes each node's state.
    scheduleDelayedItemsLayout();
    setExpandedBelow(node, expanded);
}

void addActions(QMenu *menu, std::initializer_list<QAction *> actions)
{
    for (QAction *action : actions) {
        if (action)
            menu->addAction(action);
        else
            menu->addSeparator();
    }
}
