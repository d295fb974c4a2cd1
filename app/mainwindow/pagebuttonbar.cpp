#include "pagebuttonbar.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *headerLabel(const QString &text)
{
    auto *header = new QLabel(text);
    header->setObjectName(QStringLiteral("Header"));
    header->setAlignment(Qt::AlignCenter);
    header->setFrameStyle(QFrame::Panel | QFrame::Raised);
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Button);
    header->setForegroundRole(QPalette::ButtonText);
    header->setMargin(3);
    QFont font = header->font();
    font.setBold(true);
    header->setFont(font);
    return header;
}

}  // namespace

PageButtonBar::PageButtonBar(const QString &header, QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(headerLabel(header));
    m_buttonLayout = new QVBoxLayout;
    m_buttonLayout->setContentsMargins(4, 6, 4, 6);
    m_buttonLayout->setSpacing(4);
    layout->addLayout(m_buttonLayout);
    layout->addStretch(1);
}

QToolButton *PageButtonBar::addButton(QAction *action)
{
    auto *button = new QToolButton;
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFocusPolicy(Qt::NoFocus);
    // Light captions on the dark bar; dark ones where the style lights the button up
    // (under the mouse, pressed), or the caption would vanish into its background.
    button->setStyleSheet(QStringLiteral("QToolButton { color: white; }"
                                         "QToolButton:hover, QToolButton:pressed { color: black; }"));
    m_buttonLayout->addWidget(button);
    m_buttons.append(button);
    return button;
}
