/*
 * Builds the about box in code: a coloured caption bar above a column of plain-text labels, two
 * link labels and an OK button that accepts the dialog. The constructor creates every child and
 * places it in a fixed-size layout. It then fills in the build number and centres the box, in that
 * order, so the size used for centring already includes all the text. A failed link opens nothing
 * and throws a Refusal inside guarded, carrying that link's own message.
 */
#include "about.h"

#include "controls/windowplacement.h"
#include "core/error.h"
#include "gui/errorguard.h"
#include "seams/opener.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString SupportAddress = QStringLiteral("support@tallibar.example");
const QString WebAddress = QStringLiteral("https://www.tallibar.example/");

// The SansSerif hint lets font matching fall back to a sans-serif family where Tahoma is not
// installed.
QFont tahoma(int pointSize, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"), pointSize, bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// Plain text keeps a caption from being read as markup, whatever characters it holds.
QLabel *label(const QString &text, const QFont &font)
{
    auto *label = new QLabel(text);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A label with a caption and a link: a click, or Enter on the link, opens its target
// with the program the desktop has for it. Where the desktop has none, unopened says so.
QLabel *linkLabel(const QString &caption, const QString &target, const QString &text, const QString &unopened,
                  QObject *context)
{
    // Target and text are HTML-escaped because the label is rich text: an ampersand or angle
    // bracket in either would otherwise break the anchor.
    auto *link = new QLabel(caption + QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), text.toHtmlEscaped()));
    link->setFont(tahoma(9));
    link->setTextFormat(Qt::RichText);
    // Keyboard access lets Tab reach the link and Enter follow it, not only a mouse click.
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Screen readers get the caption and link text together, without the markup.
    link->setAccessibleName(caption + text);
    // unopened is captured by value, so the message lives as long as the connection, which ends
    // when context is destroyed.
    QObject::connect(link, &QLabel::linkActivated, context, [unopened](const QString &url) {
        guarded([&] {
            if (!Opener::open(QUrl(url)))
                throw Refusal(unopened);
        });
    });
    return link;
}

}  // namespace

TAboutForm::TAboutForm(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About Tallibar"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The caption bar is a label that paints its own background: without autoFillBackground the
    // palette's Window colour would not be drawn.
    JvCaptionPanel1 = label(QStringLiteral("Tallibar Time Tracker"), tahoma(12, true));
    JvCaptionPanel1->setAutoFillBackground(true);
    QPalette bar = JvCaptionPanel1->palette();
    bar.setColor(QPalette::Window, QColor(0x80, 0x00, 0x00));
    bar.setColor(QPalette::WindowText, Qt::white);
    JvCaptionPanel1->setPalette(bar);
    JvCaptionPanel1->setContentsMargins(8, 4, 8, 4);

    Label1 = label(QStringLiteral("Tallibar Time Tracker"), tahoma(14, true));
    // Starts empty; FormCreate gives it its text.
    BuildLabel = label(QString(), tahoma(9));
    Label2 = label(QStringLiteral("This program is provided as is, without warranty of any kind.\n"
                                  "All rights reserved."),
                   tahoma(9));
    TechSupportLabel = linkLabel(QStringLiteral("Technical Support: "), QStringLiteral("mailto:") + SupportAddress,
                                 SupportAddress,
                                 QStringLiteral("No program could be started to write to %1. Write to it from the "
                                                "mail program you use.")
                                     .arg(SupportAddress),
                                 this);
    WebsiteLabel = linkLabel(QStringLiteral("Web Site: "), WebAddress, WebAddress,
                             QStringLiteral("No program could be started to open %1. Open it in the web browser "
                                            "you use.")
                                 .arg(WebAddress),
                             this);
    TechSupportLabel->setObjectName(QStringLiteral("TechSupportLabel"));
    WebsiteLabel->setObjectName(QStringLiteral("WebsiteLabel"));

    // As the default button, Enter presses OK, which accepts and closes the box.
    Button1 = new QPushButton(QStringLiteral("OK"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto *content = new QVBoxLayout;
    content->setContentsMargins(16, 12, 16, 12);
    content->setSpacing(6);
    content->addWidget(Label1);
    content->addWidget(BuildLabel);
    content->addSpacing(8);
    content->addWidget(Label2);
    content->addSpacing(8);
    content->addWidget(TechSupportLabel);
    content->addWidget(WebsiteLabel);
    content->addSpacing(8);
    content->addWidget(Button1, 0, Qt::AlignHCenter);

    auto *layout = new QVBoxLayout(this);
    // SetFixedSize pins the dialog to its layout's size hint, so the box cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The caption bar sits in the outer layout with no margins, so it spans the full width; the
    // inner layout keeps its own margins.
    layout->addWidget(JvCaptionPanel1);
    layout->addLayout(content);
    // FormCreate runs before centring so the measured size includes the build number.
    FormCreate();
    CentreOnScreen();
}

// The box stands in the middle of the screen, wherever the window that opened it is.
void TAboutForm::CentreOnScreen()
{
    // centreOnScreen uses the window's rect, so the box must have its final size first or it lands
    // off centre.
    adjustSize();
    centreOnScreen(this);
}

// The build number is the version the program was built as.
void TAboutForm::FormCreate()
{
    // QStringLiteral takes only a string literal, so QUORVEL_VERSION must expand to one.
    BuildLabel->setText(QStringLiteral("Build No. ") + QStringLiteral(QUORVEL_VERSION));
}
