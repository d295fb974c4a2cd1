#include "export/viewedexports.h"
#include "gui/errorguard.h"
#include "gui/help.h"
#include "mainwindow/main.h"
#include "mainwindow/mainicons.h"

// The time tracker. Its program folder, the folder of this executable, holds the settings,
// the data and backup folders, the lookup lists, the report templates and the help topics.
int main(int argc, char *argv[])
{
    GuardedApplication application(argc, argv);
    // The application's title (message boxes, the crash report). Set as its name rather than
    // as a display name, which some desktops would append to the main window's caption.
    application.setApplicationName(QStringLiteral("Tallibar Time Tracker"));
    application.setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    application.setWindowIcon(MainIcons::timer());
    installHelpKey(application);
    // Views of exports that a run which did not end normally left behind; this run's own go
    // when the application object does.
    ViewedExports::removeStale();

    // The program ends when its main window closes, also when the window is hidden in the
    // tray at the time (the tray menu's Exit): closing a hidden window would not end it.
    application.setQuitOnLastWindowClosed(false);
    auto *MainForm = new TMainForm;
    MainForm->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(MainForm, &QObject::destroyed, &application, &QCoreApplication::quit);
    MainForm->show();
    return application.exec();
}
