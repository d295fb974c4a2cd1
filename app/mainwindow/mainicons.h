#pragma once

#include <QIcon>

// The main window's icons, drawn in code so that they look the same on every desktop.
// The Add command and the page of one table share that table's icon.
namespace MainIcons {

QIcon timer();  // also the application's icon
QIcon client();
QIcon project();
QIcon timesheet();
QIcon account();
QIcon vehicle();
QIcon exit();
// The white close cross of the caption bar.
QIcon closeCross();
// The lock of the tree panel, shut or open.
QIcon padlock(bool locked);

}  // namespace MainIcons
