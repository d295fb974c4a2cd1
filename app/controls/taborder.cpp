/*
 * Links each widget to the next in tab order; fewer than two widgets change nothing.
 */
#include "taborder.h"

#include <QWidget>

void chainTabOrder(const QList<QWidget *> &widgets)
{
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}
