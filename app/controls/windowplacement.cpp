/*
 * Centres a window on the usable area of the screen it is on.
 */
#include "windowplacement.h"

#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget *window)
{
    if (const QScreen *shownOn = window->screen())
        window->move(shownOn->availableGeometry().center() - window->rect().center());
}
