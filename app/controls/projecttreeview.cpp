#include "projecttreeview.h"

#include "DataModule.h"
#include "gui/errorguard.h"
#include "treeactions.h"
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
        if (QTreeWidgetItem *node = itemAt(position))
            setCurrentItem(node);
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

ProjectTreeActions::ProjectTreeActions(ProjectTreeView *tree, QObject *owner) : QObject(owner)
{
    const auto expansion = [this, tree](const char *caption, const char *name, TreeExpansion which) {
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
    connectGuarded(RefreshTreeAction, &QAction::triggered, this, [tree] { dmData->LoadProjectTree(tree); });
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
