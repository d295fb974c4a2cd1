#pragma once

#include <QDockWidget>

class QAbstractButton;
class QLabel;
class QStackedWidget;
class QToolButton;

// A side panel under a caption bar with a lock. Locked, it stays open beside the pages.
// Unlocked, it rolls in to a narrow tab bearing its caption once the mouse and the focus
// have left it, and rolls out again, as wide as it was, when the tab is pointed at or pressed.
class ToolPanel : public QDockWidget {
    Q_OBJECT

public:
    ToolPanel(const QString &caption, QWidget *content, QWidget *parent = nullptr);

    void setLocked(bool locked);
    bool isRolledIn() const;
    QToolButton *lockButton() const { return m_lockButton; }
    QAbstractButton *rolledInTab() const { return m_tab; }

protected:
    bool event(QEvent *event) override;

private:
    QWidget *captionBar(const QString &caption);
    void rollIn();
    void rollOut();
    // Rolls an unlocked panel in once neither the mouse nor the focus is in it.
    void rollInWhenLeft();

    // What the panel holds, and it under the caption bar.
    QWidget *m_body;
    QWidget *m_content;
    QStackedWidget *m_stack;
    QToolButton *m_lockButton = nullptr;
    QAbstractButton *m_tab;
    bool m_locked = true;
    int m_openWidth = 0;
};
