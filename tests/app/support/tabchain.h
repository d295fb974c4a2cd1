#pragma once

#include <QList>
#include <QStringList>

class QWidget;

// The widgets Tab moves through in window, in order, starting at the one that has (or
// will have, once the window is active) the focus: each widget that takes the focus by
// Tab and is shown, its focus proxy standing for a compound box.
QList<QWidget *> tabChain(QWidget *window);

// What each of widgets is called for a screen reader: its accessible name, or else what its
// kind takes as its name (a button's text).
QStringList spokenNames(const QList<QWidget *> &widgets);
