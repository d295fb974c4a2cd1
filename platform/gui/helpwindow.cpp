/*
 * Shows help pages in a QTextBrowser that fills a top-level window, whose title follows the title
 * of the loaded page.
 */
#include "helpwindow.h"

#include <QGuiApplication>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Without this attribute, an open help window would not stop the application from quitting
    // when the other windows close.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(640, 480);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);
    updateTitle();
}

void HelpWindow::showPage(const QString &path)
{
    m_browser->setSource(QUrl::fromLocalFile(path));
    show();
    // Clears only the minimised bit, so a maximised window stays maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

QUrl HelpWindow::source() const
{
    return m_browser->source();
}

void HelpWindow::updateTitle()
{
    const QString title = m_browser->documentTitle();
    // A page without a title falls back to the application's name.
    setWindowTitle(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
}
