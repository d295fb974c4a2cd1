#pragma once

#include <QList>

class QWidget;

// Tab goes from each of widgets to the next, in the order given.
void chainTabOrder(const QList<QWidget *> &widgets);
