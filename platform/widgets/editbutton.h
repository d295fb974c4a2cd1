#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A text box with a "..." button at its right end, for a value the user picks elsewhere
// (a client or project from the picker the button opens): the box cannot be typed into,
// its text changes only through what the button does.
class EditButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    explicit EditButton(QWidget *parent = nullptr);

    QString text() const;
    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *button() const { return m_button; }

    // A read-only box also refuses the button.
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

signals:
    // The user pressed the button.
    void buttonClicked();

private:
    QLineEdit *m_edit;
    QToolButton *m_button;
};
