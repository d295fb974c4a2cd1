#pragma once

#include <QIcon>

// The icons of the list pages' tool bar, drawn in code.
namespace ListIcons {

QIcon newRecord();
QIcon editRecord();
QIcon deleteRecord();
QIcon viewRecord();
QIcon exportList();
QIcon printList();
QIcon designReport();

}  // namespace ListIcons
