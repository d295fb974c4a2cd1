/*
 * Builds the error dialog: an icon beside the message and the error type, both as selectable plain
 * text, above a button box with "Save report..." and "Close". The constructor reads the moment
 * from Clock once, and no method changes it, so every report of one dialog carries the same time
 * however late it is saved. "Save report..." runs askAndSaveReport(), which asks FileChooser for a
 * path. It then has saveReport() write reportText() as UTF-8 through QSaveFile, and Prompter shows
 * the error when that fails. "Close" and Escape reject the dialog.
 */
#include "crashdialog.h"

#include "seams/clock.h"
#include "seams/filechooser.h"
#include "seams/prompter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel *selectableLabel(const QString &text)
{
    // The label is made without a parent; the dialog owns it once its layout holds it.
    auto *label = new QLabel(text);
    // Plain text keeps angle brackets or ampersands in a message from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

int widestLineWidth(const QString &text, const QFontMetrics &metrics)
{
    // Each line is measured on its own: "a\nlonger" yields the width of "longer". An empty text
    // yields 0.
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Four fifths of the screen's width, less the dialog's icon and margins.
int maximumTextWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With 1920 pixels of available width the result is 1920 * 4 / 5 - 100 = 1436. Without a
    // primary screen it is 800.
    return screen ? screen->availableGeometry().width() * 4 / 5 - 100 : 800;
}

}  // namespace

CrashDialog::CrashDialog(const QString &message, const QString &errorType, QWidget *parent)
    : QDialog(parent), m_message(message), m_errorType(errorType), m_time(Clock::current().now())
{
    setObjectName(QStringLiteral("CrashDialog"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    // A screen reader reads the message as the alert's description.
    setAccessibleDescription(message);

    auto *icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    // Keeps the icon level with the first line of a message that runs over several lines.
    icon->setAlignment(Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    QLabel *messageLabel = selectableLabel(message);
    // Wrapping would break a path in the message at its slashes: a message that fits the
    // screen keeps its lines whole.
    if (widestLineWidth(message, messageLabel->fontMetrics()) <= maximumTextWidth())
        messageLabel->setWordWrap(false);
    else
        messageLabel->setMinimumWidth(maximumTextWidth() / 2);
    texts->addWidget(messageLabel);
    texts->addWidget(selectableLabel(tr("Error type: %1").arg(errorType)));
    auto *body = new QHBoxLayout;
    body->addWidget(icon);
    // Stretch factor 1 gives the texts all the spare width, so the icon keeps its size.
    body->addLayout(texts, 1);

    auto *buttons = new QDialogButtonBox;
    m_saveReportButton = buttons->addButton(tr("Save report..."), QDialogButtonBox::ActionRole);
    // RejectRole makes this button emit the box's rejected() signal, which the connection below
    // turns into reject().
    m_closeButton = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    // As the default button, Close is the one that Enter presses.
    m_closeButton->setDefault(true);
    connect(m_saveReportButton, &QPushButton::clicked, this, &CrashDialog::askAndSaveReport);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    // Enter closes the dialog: the focus starts on Close, not on the first button.
    m_closeButton->setFocus();
}

QString CrashDialog::reportText() const
{
    // The version is added only when it is set: name "Tool" and version "2.0" give "Tool 2.0", and
    // an empty version leaves "Tool".
    const QString version = QCoreApplication::applicationVersion();
    QString program = QGuiApplication::applicationDisplayName();
    if (!version.isEmpty())
        program += QLatin1Char(' ') + version;
    // The time has a fixed format that does not follow the locale, so reports read alike
    // everywhere.
    return QStringLiteral("%1\nTime: %2\nError type: %3\nMessage:\n%4\n")
        .arg(program, m_time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), m_errorType, m_message);
}

bool CrashDialog::saveReport(const QString &path) const
{
    // QSaveFile writes to a temporary file, and commit() replaces the target only when every write
    // succeeded. A failed save therefore leaves an existing file as it was.
    QSaveFile file(path);
    // Text mode writes each '\n' as the platform's line break.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(reportText().toUtf8());
    return file.commit();
}

void CrashDialog::askAndSaveReport()
{
    // The suggested file is "<application name> error report.txt" in the home folder.
    const QString suggested = QDir::home().filePath(QCoreApplication::applicationName() + QStringLiteral(" error report.txt"));
    const QString path = FileChooser::askSaveFileName(this, tr("Save report"), suggested, tr("Text files (*.txt)"));
    // An empty path is taken as no choice, and nothing is written.
    if (path.isEmpty())
        return;
    // The path is shown with the platform's separators.
    if (!saveReport(path))
        Prompter::error(tr("Unable to write to %1").arg(QDir::toNativeSeparators(path)));
}
