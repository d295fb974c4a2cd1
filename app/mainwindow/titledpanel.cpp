/*
 * Builds a panel whose top row is a maroon caption bar with a bold white label and a close button,
 * and whose content is added below by setContent. The constructor makes the label and button and
 * hands them to captionBar, which lays them out in a fixed-height bar. That bar goes first into a
 * zero-margin vertical layout, so later content lands under it. The button's click is passed on as
 * closeClicked.
 */
#include "titledpanel.h"

#include "mainicons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor BarColour(0x80, 0x00, 0x00);

QWidget *captionBar(QLabel *caption, QToolButton *closeButton)
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("CaptionBar"));
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, BarColour);
    palette.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(palette);

    QFont font = caption->font();
    font.setBold(true);
    font.setPointSize(10);
    caption->setFont(font);

    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 3, 3, 3);
    layout->addWidget(caption, 1);
    layout->addWidget(closeButton);
    // The bar's height is the taller of label and button plus 6, the 3-pixel top and bottom
    // margins set above: a 16-pixel label and a 20-pixel button give 26.
    bar->setFixedHeight(qMax(caption->sizeHint().height(), closeButton->sizeHint().height()) + 6);
    return bar;
}

}  // namespace

TitledPanel::TitledPanel(QWidget *parent) : QWidget(parent), m_caption(new QLabel), m_closeButton(new QToolButton)
{
    m_caption->setObjectName(QStringLiteral("Caption"));
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    m_closeButton->setIcon(MainIcons::closeCross());
    m_closeButton->setIconSize(QSize(14, 14));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setToolTip(tr("Close"));
    m_closeButton->setAccessibleName(tr("Close"));
    // Reached by Tab and pressed by Space, so a page can be closed without a mouse.
    m_closeButton->setFocusPolicy(Qt::TabFocus);
    connect(m_closeButton, &QToolButton::clicked, this, &TitledPanel::closeClicked);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(captionBar(m_caption, m_closeButton));
}

void TitledPanel::setContent(QWidget *content)
{
    // layout() is the vertical layout made in the constructor, so content goes below the bar, and
    // a second call stacks another widget below the first.
    layout()->addWidget(content);
}

QString TitledPanel::caption() const
{
    return m_caption->text();
}

void TitledPanel::setCaption(const QString &caption)
{
    m_caption->setText(caption);
}

bool TitledPanel::isCloseButtonShown() const
{
    // isHidden reports the button's own hidden flag, so the setting reads the same while the panel
    // itself is not shown, where isVisible would give false.
    return !m_closeButton->isHidden();
}

void TitledPanel::setCloseButtonShown(bool shown)
{
    m_closeButton->setVisible(shown);
}
