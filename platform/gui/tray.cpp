#include "tray.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

std::optional<bool> availabilityOverride;

}  // namespace

TrayIcon::TrayIcon(QObject *parent) : QObject(parent)
{
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            emit clicked();
    });
}

bool TrayIcon::isAvailable()
{
    return availabilityOverride.value_or(QSystemTrayIcon::isSystemTrayAvailable());
}

void TrayIcon::overrideAvailability(std::optional<bool> available)
{
    availabilityOverride = available;
}

TrayAutoHide::TrayAutoHide(QWidget *window, TrayIcon *tray) : QObject(window), m_window(window), m_tray(tray)
{
    window->installEventFilter(this);
    connect(tray, &TrayIcon::clicked, this, &TrayAutoHide::restore);
}

void TrayAutoHide::restore()
{
    showRestored(m_window);
    // A modal window the program waits on comes back too, in front.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != m_window)
        showRestored(modal);
}

void TrayAutoHide::showRestored(QWidget *window)
{
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

bool TrayAutoHide::eventFilter(QObject *watched, QEvent *event)
{
    // Hidden once the state change is through: hiding in the middle of it leaves a
    // task-bar button behind on some desktops.
    if (watched == m_window && event->type() == QEvent::WindowStateChange && m_window->isMinimized()
        && canHideToTray())
        QMetaObject::invokeMethod(this, &TrayAutoHide::hideIfMinimised, Qt::QueuedConnection);
    return false;
}

// While a modal window is open the program waits on it: hidden, the window could not be
// brought back from the tray, whose menu the modal window blocks too.
bool TrayAutoHide::canHideToTray() const
{
    return m_tray && m_tray->isVisible() && TrayIcon::isAvailable() && !QApplication::activeModalWidget();
}

void TrayAutoHide::hideIfMinimised()
{
    if (m_window->isMinimized() && canHideToTray())
        m_window->hide();
}
