#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <optional>

class QMenu;
class QWidget;

// The program's icon in the notification area (system tray).
class TrayIcon : public QObject {
    Q_OBJECT

public:
    explicit TrayIcon(QObject *parent = nullptr);

    void setIcon(const QIcon &icon) { m_icon.setIcon(icon); }
    void setToolTip(const QString &tip) { m_icon.setToolTip(tip); }
    QString toolTip() const { return m_icon.toolTip(); }
    // The menu of a right click; the caller keeps ownership.
    void setContextMenu(QMenu *menu) { m_icon.setContextMenu(menu); }
    QMenu *contextMenu() const { return m_icon.contextMenu(); }

    void setVisible(bool visible) { m_icon.setVisible(visible); }
    void show() { setVisible(true); }
    bool isVisible() const { return m_icon.isVisible(); }

    // Whether the desktop has a notification area to show the icon in.
    static bool isAvailable();
    // Tests: pretend the desktop has (true) or has no (false) notification area;
    // std::nullopt asks the desktop again.
    static void overrideAvailability(std::optional<bool> available);

    // The underlying icon; tests emit its activated() to play a click.
    QSystemTrayIcon &systemTrayIcon() { return m_icon; }

signals:
    // A left click on the icon.
    void clicked();

private:
    QSystemTrayIcon m_icon;
};

// Hides a window to the tray when it is minimised (its task-bar button goes with it), and
// brings it back on a left click on the icon, or on restore() (the tray menu's show
// command), whatever state it is in: hidden, minimised (as it stays when minimised while a
// modal window was open) or shown behind others. This happens only while a notification area exists and the icon is
// shown: otherwise a minimised window stays minimised on the task bar, where the user can
// still reach it, since a hidden window could never be brought back. Nor is it hidden while a
// modal window is open; restore() brings back such a window too.
class TrayAutoHide : public QObject {
    Q_OBJECT

public:
    // Watches window (and belongs to it).
    TrayAutoHide(QWidget *window, TrayIcon *tray);

public slots:
    // Shows the window again, no longer minimised (maximised if it was), and activates it.
    void restore();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool canHideToTray() const;
    static void showRestored(QWidget *window);
    void hideIfMinimised();

    QWidget *m_window;
    QPointer<TrayIcon> m_tray;
};
