/*
 * Filters key events for the whole application. When an Alt+letter is used both by a menu bar
 * title and by a control of the page on show, the key goes to that control. The page is asked for
 * again through the callback on each key.
 */
#include "pageaccesskeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>

PageAccessKeys::PageAccessKeys(QWidget *window, PageOnShow page) : QObject(window), m_window(window), m_page(std::move(page))
{
    // The filter sits on the application, so it sees keys whatever child has the focus; the check
    // against m_window in eventFilter narrows it back to this window.
    qApp->installEventFilter(this);
}

bool PageAccessKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Claiming the key on its way to the shortcuts brings it here again as a key press.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == m_window) {
        if (const std::function<void()> press = pageControlOf(*static_cast<QKeyEvent *>(event))) {
            event->accept();
            // The same key arrives first as ShortcutOverride; acting only on KeyPress keeps one
            // press from triggering twice.
            if (event->type() == QEvent::KeyPress)
                press();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

std::function<void()> PageAccessKeys::pageControlOf(const QKeyEvent &key) const
{
    QWidget *page = m_page();
    // Only plain Alt qualifies; for example, Alt+Shift is refused.
    if (key.modifiers() != Qt::AltModifier || !page)
        return {};
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
    // Letters no menu uses are left to Qt's normal mnemonic handling.
    if (!menuBarUses(pressed))
        return {};
    const auto uses = [&pressed](const QString &caption) { return QKeySequence::mnemonic(caption) == pressed; };
    // Page actions are searched first, then buttons, then labels with a buddy; the first match
    // wins.
    for (QAction *action : page->actions())
        if (action->isEnabled() && uses(action->text()))
            return [action] { action->trigger(); };
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>())
        if (button->isVisible() && button->isEnabled() && uses(button->text()))
            return [button] { button->click(); };
    for (QLabel *label : page->findChildren<QLabel *>())
        if (label->isVisible() && label->buddy() && uses(label->text()))
            return [label] { label->buddy()->setFocus(Qt::ShortcutFocusReason); };
    return {};
}

bool PageAccessKeys::menuBarUses(const QKeySequence &key) const
{
    for (const QMenuBar *bar : m_window->findChildren<QMenuBar *>())
        for (const QAction *menu : bar->actions())
            if (menu->isVisible() && menu->isEnabled() && QKeySequence::mnemonic(menu->text()) == key)
                return true;
    return false;
}
