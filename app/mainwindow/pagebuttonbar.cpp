#include "pagebuttonbar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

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

// How light a colour looks to the eye, from 0 (black) to 1 (white).
double luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// Black or white, whichever stands out more from background.
QColor readableOn(const QColor &background)
{
    // The luminance at which black and white stand out equally.
    constexpr double EvenContrast = 0.179;
    return luminance(background) > EvenContrast ? QColor(Qt::black) : QColor(Qt::white);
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
    // Reached by Tab and the arrow keys, pressed by Space; a click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    button->installEventFilter(this);
    // The captions stand on the bar itself; where the style lights a button up (under the
    // mouse, pressed) it paints the button's own light face behind them.
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, readableOn(this->palette().color(backgroundRole())));
    button->setPalette(palette);
    m_buttonLayout->addWidget(button);
    m_buttons.append(button);
    return button;
}

// The arrow keys move the focus from button to button within the bar.
bool PageButtonBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int index = m_buttons.indexOf(static_cast<QToolButton *>(watched));
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int step = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 0;
        if (index >= 0 && step != 0) {
            m_buttons.at(qBound(0, index + step, int(m_buttons.size()) - 1))->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
