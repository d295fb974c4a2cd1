#include "help.h"

#include "gui/helpwindow.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

const char *const HelpContextProperty = "helpContext";

QString customHelpFolder;

class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        const int context = helpContextOf(static_cast<QWidget *>(watched));
        if (context == 0)
            return false;
        showHelpTopic(context);
        return true;
    }
};

// A window shown while a modal one is up is blocked by it, out of reach behind it, unless
// it belongs to that modal window. So the help window belongs to the modal window in use
// while there is one (help asked for from a dialog stays usable beside it) and becomes a
// window of its own again, still open, when that one closes.
void belongToActiveModal(HelpWindow *help)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal == help || help->parentWidget() == modal)
        return;
    const bool shown = help->isVisible();
    help->setParent(modal, help->windowFlags() | Qt::Window);
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        QObject::connect(dialog, &QDialog::finished, help, [help] { belongToActiveModal(help); },
                         Qt::SingleShotConnection);
    if (shown)
        help->show();
}

// The one help window, made on first use and deleted with the application.
class WindowHelpViewer : public HelpViewer {
public:
    void showPage(const QString &page) override
    {
        if (!window) {
            window = new HelpWindow;
            qAddPostRoutine(deleteWindow);
        }
        belongToActiveModal(window);
        window->showPage(helpFolder() + page);
    }

private:
    static void deleteWindow() { delete window.data(); }

    static inline QPointer<HelpWindow> window;
};

}  // namespace

QString helpFolder()
{
    return customHelpFolder.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/help/")
                                      : customHelpFolder;
}

void setHelpFolder(const QString &folder)
{
    customHelpFolder = folder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        customHelpFolder += QLatin1Char('/');
}

QString helpTopicPage(int context)
{
    return QString::number(context) + QStringLiteral(".html");
}

QString helpContentsPage()
{
    return QStringLiteral("contents.html");
}

void setHelpContext(QWidget *widget, int context)
{
    widget->setProperty(HelpContextProperty, context);
}

int helpContextOf(const QWidget *widget)
{
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        const int context = widget->property(HelpContextProperty).toInt();
        if (context != 0)
            return context;
    }
    return 0;
}

void showHelpTopic(int context)
{
    if (context != 0)
        HelpViewer::current().showPage(helpTopicPage(context));
}

void showHelpContents()
{
    HelpViewer::current().showPage(helpContentsPage());
}

void installHelpKey(QApplication &application)
{
    application.installEventFilter(new HelpKeyFilter(&application));
}

HelpViewer &HelpViewer::standard()
{
    static WindowHelpViewer window;
    return window;
}
