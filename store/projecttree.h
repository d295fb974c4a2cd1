#pragma once

#include "businessobject.h"

class QTreeWidgetItem;
class DataSet;

// The record object a client/project tree node carries: a TClient on a client node
// (level 0), a TProject on a project node; nullptr for no node or one the tree loader did
// not make. A node makes its object when first asked and hands out that one from then on.
TBusinessObjectPtr NodeObject(const QTreeWidgetItem *node);
std::shared_ptr<TProject> NodeProject(const QTreeWidgetItem *node);

// Builds the client/project tree from the rows of the tree query (clients by name, then
// projects by level, parent and key), returning the client nodes. A project hangs under
// its client when it is a top-level one (its parent key is its own key), else under its
// parent project; one whose parent is not (yet) there is left out with its sub-projects.
// Clients and projects are looked up separately: converted data may hold a client and a
// project with the same key.
QList<QTreeWidgetItem *> BuildProjectTree(DataSet &rows);
