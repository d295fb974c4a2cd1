/*
 * Walks every child widget of the window and lists, by class and object name, the focusable ones
 * that are visible within it and have no accessible name.
 */
#include "accessibility.h"

#include <QAccessible>
#include <QWidget>

QStringList controlsWithoutAccessibleName(const QWidget &window)
{
    QStringList unnamed;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(&window) || widget->focusProxy())
            continue;
        const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        // A name made only of whitespace counts as none.
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
    }
    return unnamed;
}
