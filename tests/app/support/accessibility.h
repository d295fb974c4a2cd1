#pragma once

#include <QStringList>

class QWidget;

// The controls in window that a user can reach (they take the focus) and that carry no
// accessible name for a screen reader, as "class objectName"; empty when every one has one.
// An edit gets its name from its label (the label's buddy), a button from its text.
QStringList controlsWithoutAccessibleName(const QWidget &window);
