#include "hints.h"

#include <QPalette>
#include <QStatusBar>
#include <QStatusTipEvent>

namespace {

// Hint texts travel up from the control under the mouse as status-tip events; a window
// without a main window's handling would drop them.
class HintForwarder : public QObject {
public:
    explicit HintForwarder(QStatusBar *bar) : QObject(bar), m_bar(bar) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::StatusTip)
            return QObject::eventFilter(watched, event);
        m_bar->showMessage(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }

private:
    QStatusBar *m_bar;
};

}  // namespace

void setHint(QWidget *widget, const QString &hint)
{
    widget->setToolTip(hint);
    widget->setStatusTip(hint);
}

void showHintsIn(QStatusBar *bar)
{
    bar->window()->installEventFilter(new HintForwarder(bar));
}

void useInfoColours(QWidget *view)
{
    QPalette info = view->palette();
    info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
    info.setColor(QPalette::Text, info.color(QPalette::ToolTipText));
    view->setPalette(info);
}
