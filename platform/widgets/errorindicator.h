#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

// Error marks beside controls: a small error icon just right of the control, carrying
// the error message as its tool tip. A mark follows its control as the control moves,
// hides with it and goes with it. Leave a little room right of a control that may be
// marked (ErrorIndicator::MarkSpace).
class ErrorIndicator : public QObject {
    Q_OBJECT

public:
    static constexpr int MarkSpace = 20;

    explicit ErrorIndicator(QObject *parent = nullptr);
    ~ErrorIndicator() override;

    // Marks control with message; an empty message removes its mark.
    void setError(QWidget *control, const QString &message);
    // The mark of control sits right of neighbour, a sibling right of control (the button
    // beside a box), rather than over it.
    void setAnchor(const QWidget *control, QWidget *neighbour);
    void clearError(QWidget *control);
    void clearErrors();

    // The message of control's mark; empty when it has none.
    QString errorOf(const QWidget *control) const;
    QList<QWidget *> markedControls() const;
    // The mark beside control; nullptr when it has none.
    QLabel *markOf(const QWidget *control) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place(QWidget *control) const;

    QHash<const QWidget *, QPointer<QLabel>> m_marks;
    QHash<const QWidget *, QPointer<QWidget>> m_anchors;
};
