#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QKeySequence;
class QWidget;

// While a page shows, its access keys win over the menu bar's: Alt and a letter that both a
// control of the page and a menu use reach the page's control every time, wherever the focus
// is in the window, instead of taking turns with the menu. A menu keeps its letter where no
// page control uses it, and every menu stays reachable by F10.
class PageAccessKeys : public QObject {
    Q_OBJECT

public:
    using PageOnShow = std::function<QWidget *()>;
    PageAccessKeys(QWidget *window, PageOnShow page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the key does on the page on show when the menu bar uses it too; empty when nothing.
    std::function<void()> pageControlOf(const QKeyEvent &key) const;
    bool menuBarUses(const QKeySequence &key) const;

    QWidget *m_window;
    PageOnShow m_page;
};
