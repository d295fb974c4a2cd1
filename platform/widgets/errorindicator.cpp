/*
 * Keeps one QLabel per marked control in m_marks, made on the first setError and reused after,
 * carrying the message as tool tip and accessible description. The label normally is a child of
 * the control's parent. The indicator filters the control's move, resize, show and hide events and
 * lets place() put the icon right of the control or of its setAnchor neighbour. clearError deletes
 * the label and removes the filter and the destroyed hook.
 */
#include "errorindicator.h"

#include <QEvent>
#include <QLabel>
#include <QStyle>

namespace {
constexpr int IconSize = 16;
constexpr int Gap = 2;
}  // namespace

ErrorIndicator::ErrorIndicator(QObject *parent) : QObject(parent) {}

ErrorIndicator::~ErrorIndicator()
{
    // Deletes every mark and removes the filter from controls that outlive the indicator.
    clearErrors();
}

void ErrorIndicator::setError(QWidget *control, const QString &message)
{
    if (message.isEmpty()) {
        clearError(control);
        return;
    }
    QLabel *mark = markOf(control);
    if (!mark) {
        // A sibling of the control, so the mark sits beside it rather than inside it; a
        // control without a parent carries the mark at its own right end.
        mark = new QLabel(control->parentWidget() ? control->parentWidget() : control);
        mark->setPixmap(control->style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(IconSize, IconSize));
        mark->setFixedSize(IconSize, IconSize);
        m_marks.insert(control, mark);
        control->installEventFilter(this);
        connect(control, &QObject::destroyed, this, [this, control] { m_marks.remove(control); });
    }
    mark->setToolTip(message);
    mark->setAccessibleDescription(message);
    place(control);
}

void ErrorIndicator::setAnchor(const QWidget *control, QWidget *neighbour)
{
    m_anchors.insert(control, neighbour);
}

void ErrorIndicator::clearError(QWidget *control)
{
    // The entry is taken out even when its QPointer is already null.
    const QPointer<QLabel> mark = m_marks.take(control);
    if (!mark)
        return;
    control->removeEventFilter(this);
    disconnect(control, &QObject::destroyed, this, nullptr);
    delete mark.data();
}

void ErrorIndicator::clearErrors()
{
    // A copy, since clearError takes entries out of m_marks.
    const QList<QWidget *> controls = markedControls();
    for (QWidget *control : controls)
        clearError(control);
}

QString ErrorIndicator::errorOf(const QWidget *control) const
{
    const QLabel *mark = markOf(control);
    return mark ? mark->toolTip() : QString();
}

QList<QWidget *> ErrorIndicator::markedControls() const
{
    QList<QWidget *> controls;
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it)
        if (it.value())
            controls.append(const_cast<QWidget *>(it.key()));
    return controls;
}

QLabel *ErrorIndicator::markOf(const QWidget *control) const
{
    return m_marks.value(control).data();
}

bool ErrorIndicator::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        place(static_cast<QWidget *>(watched));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ErrorIndicator::place(QWidget *control) const
{
    QLabel *mark = markOf(control);
    if (!mark)
        return;
    if (mark->parentWidget() == control) {
        // The mark is the control's own child: a 100x24 control puts the 16-pixel icon at 82,4,
        // inset by Gap from its right edge.
        mark->move(control->width() - IconSize - Gap, (control->height() - IconSize) / 2);
        mark->show();
        return;
    }
    const QWidget *anchor = m_anchors.value(control);
    const QRect box = (anchor ? anchor : control)->geometry();
    // geometry().right() is the last pixel inside, so a sibling at x 10 with width 100 (right 109)
    // gets its mark at x 112.
    mark->move(box.right() + 1 + Gap, box.top() + (box.height() - IconSize) / 2);
    mark->setVisible(control->isVisibleTo(control->parentWidget()));
    mark->raise();
}
