/*
 * Lays a read-only QLineEdit and a "..." QToolButton side by side with no margin or gap, and
 * forwards the button's clicks as buttonClicked.
 */
#include "editbutton.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

EditButton::EditButton(QWidget *parent) : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    m_edit->setReadOnly(true);
    m_button->setText(QStringLiteral("..."));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    setFocusProxy(m_edit);
    setSizePolicy(m_edit->sizePolicy());
    connect(m_button, &QToolButton::clicked, this, &EditButton::buttonClicked);
}

QString EditButton::text() const
{
    return m_edit->text();
}

bool EditButton::isReadOnly() const
{
    // Read-only here means only the button's enabled state; the box's own read-only flag is left
    // alone.
    return !m_button->isEnabled();
}

void EditButton::setReadOnly(bool readOnly)
{
    m_button->setEnabled(!readOnly);
}
