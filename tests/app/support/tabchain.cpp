/*
 * Goes once round the focus chain, starting from the window's focus widget. It then reads the name
 * a screen reader would speak for each widget found.
 */
#include "tabchain.h"

#include <QAccessible>
#include <QWidget>

QList<QWidget *> tabChain(QWidget *window)
{
    QList<QWidget *> chain;
    QWidget *first = window->focusWidget();
    // With no focus widget there is nowhere to start, so the chain is empty.
    if (!first)
        return chain;
    QWidget *widget = first;
    do {
        // Keeps the widgets Tab can reach that hand focus to no proxy and are visible inside
        // window, since the chain may also pass other widgets.
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() && window->isAncestorOf(widget)
            && widget->isVisibleTo(window))
            chain.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return chain;
}

QStringList spokenNames(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (QWidget *widget : widgets) {
        const QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(widget);
        // A name set on the widget wins; otherwise the name from its accessibility interface is
        // used.
        names << (!widget->accessibleName().isEmpty() || !spoken ? widget->accessibleName()
                                                                  : spoken->text(QAccessible::Name));
    }
    return names;
}
