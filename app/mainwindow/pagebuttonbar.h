#pragma once

#include <QFrame>
#include <QList>

class QAction;
class QToolButton;
class QVBoxLayout;

// A vertical bar under a header with one large button per action (icon above caption),
// in the manner of an outlook bar with a single group.
class PageButtonBar : public QFrame {
    Q_OBJECT

public:
    PageButtonBar(const QString &header, QWidget *parent = nullptr);

    // Adds a button bound to action below the existing ones.
    QToolButton *addButton(QAction *action);
    const QList<QToolButton *> &buttons() const { return m_buttons; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVBoxLayout *m_buttonLayout;
    QList<QToolButton *> m_buttons;
};
