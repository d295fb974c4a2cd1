/*
 * Implements a dock panel with two faces in a QStackedWidget: the open face, which is a
 * lock-bearing caption bar above the content, and a narrow RolledInTab. While the panel is
 * unlocked, a Leave event or any focus change in the application calls rollInWhenLeft. That
 * switches to the tab and pins the dock to the tab's width. Pointing at or pressing the tab calls
 * rollOut, which restores the open face and the width saved at roll-in. Locking rolls the panel
 * out.
 */
#include "toolpanel.h"

#include "mainicons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The rolled-in panel: a narrow button with the caption running down it.
class RolledInTab : public QAbstractButton {
public:
    explicit RolledInTab(const QString &caption)
    {
        setText(caption);
        setAccessibleName(caption);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

    QSize sizeHint() const override
    {
        // Sized for rotated text: the width is one line's height plus 10, and the height is the
        // caption's length plus 20, the 10 pixels at each end that paintEvent leaves.
        return {fontMetrics().height() + 10, fontMetrics().horizontalAdvance(text()) + 20};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        option.initFrom(this);
        if (isDown())
            option.state |= QStyle::State_Sunken;
        painter.drawPrimitive(QStyle::PE_PanelButtonBevel, option);
        if (hasFocus())
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
        // After a 90-degree clockwise turn, x runs down the tab and y runs leftward, so a
        // rectangle from y = -width() to 0 spans the tab's width, and its length height()-20
        // starts 10 pixels from the top.
        painter.translate(0, 10);
        painter.rotate(90);
        painter.drawText(QRect(0, -width(), height() - 20, width()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

    // Hovering alone clicks the tab, so pointing at it rolls the panel out through the clicked
    // connection.
    void enterEvent(QEnterEvent *) override { click(); }
};

}  // namespace

ToolPanel::ToolPanel(const QString &caption, QWidget *content, QWidget *parent)
    : QDockWidget(caption, parent), m_body(content), m_content(new QWidget), m_stack(new QStackedWidget), m_tab(new RolledInTab(caption))
{
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    // The panel draws its own caption bar, with the lock.
    setTitleBarWidget(new QWidget);
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(captionBar(caption));
    layout->addWidget(content, 1);
    m_stack->addWidget(m_content);
    m_stack->addWidget(m_tab);
    setWidget(m_stack);
    connect(m_tab, &QAbstractButton::clicked, this, &ToolPanel::rollOut);
    // Any focus change in the application is checked, so a panel left by the keyboard rolls in
    // just as one left by the mouse does.
    connect(qApp, &QApplication::focusChanged, this, &ToolPanel::rollInWhenLeft);
}

QWidget *ToolPanel::captionBar(const QString &caption)
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("CaptionBar"));
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::Button);
    auto *label = new QLabel(caption);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // The lock is made here, before the stack holds any widget. So when setLocked(true) below sets
    // its icon and hint, isRolledIn is false and its rollOut returns at once.
    m_lockButton = new QToolButton;
    m_lockButton->setObjectName(QStringLiteral("LockButton"));
    m_lockButton->setAutoRaise(true);
    m_lockButton->setIconSize(QSize(14, 14));
    m_lockButton->setFocusPolicy(Qt::TabFocus);
    connect(m_lockButton, &QToolButton::clicked, this, [this] { setLocked(!m_locked); });
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 1, 1, 1);
    layout->addWidget(label, 1);
    layout->addWidget(m_lockButton);
    setLocked(true);
    return bar;
}

// The lock's hint says what a press does.
void ToolPanel::setLocked(bool locked)
{
    m_locked = locked;
    const QString hint = locked ? tr("Unlock panel") : tr("Lock panel");
    m_lockButton->setIcon(MainIcons::padlock(locked));
    m_lockButton->setToolTip(hint);
    m_lockButton->setAccessibleName(hint);
    // Locking a rolled-in panel opens it again; on an open panel rollOut does nothing.
    if (locked)
        rollOut();
}

bool ToolPanel::isRolledIn() const
{
    return m_stack->currentWidget() == m_tab;
}

bool ToolPanel::event(QEvent *event)
{
    if (event->type() == QEvent::Leave)
        rollInWhenLeft();
    return QDockWidget::event(event);
}

void ToolPanel::rollInWhenLeft()
{
    // Leave events and focus changes both come here, and either may arrive while the other still
    // holds the panel, so all four checks must pass.
    if (!m_locked && !isRolledIn() && !underMouse() && !isAncestorOf(QApplication::focusWidget()))
        rollIn();
}

void ToolPanel::rollIn()
{
    // The open width is saved before setFixedWidth replaces it, so rollOut can give it back.
    m_openWidth = width();
    m_stack->setCurrentWidget(m_tab);
    setFixedWidth(m_tab->sizeHint().width());
}

void ToolPanel::rollOut()
{
    if (!isRolledIn())
        return;
    // Read before the switch, because hiding the tab takes its focus away.
    const bool tabHadFocus = m_tab->hasFocus();
    m_stack->setCurrentWidget(m_content);
    // setFixedWidth set both limits in rollIn, so both are freed before the dock is resized.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    // The width is restored only when the parent is a QMainWindow, the only place resizeDocks
    // applies.
    if (auto *window = qobject_cast<QMainWindow *>(parentWidget()))
        window->resizeDocks({this}, {m_openWidth}, Qt::Horizontal);
    // The focus moves into the content only when the tab had it, so a roll-out by hovering leaves
    // the focus where it was.
    if (tabHadFocus)
        m_body->setFocus(Qt::TabFocusReason);
}
