#pragma once

#include <QApplication>

#include <functional>

// An exception must never leave a Qt slot or event handler. Whatever escapes an event
// handler of a GuardedApplication, or a command run through guarded(), is shown in the
// crash dialog (CrashDialog, run through ModalRunner) and the program carries on.
// An error raised while a crash dialog is already up is only written to the debug log,
// so a failure that repeats cannot pile up dialogs.

// Runs command; returns true when it ran to its end, false when it threw (the error has
// then been shown).
bool guarded(const std::function<void()> &command);

// The application object of a program whose every event handler is guarded.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
