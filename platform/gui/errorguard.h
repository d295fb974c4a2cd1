#pragma once

#include <QApplication>

#include <functional>

// An exception must never leave a Qt slot or event handler. Whatever escapes an event
// handler of a GuardedApplication, or a command run through guarded(), is shown in the
// crash dialog (CrashDialog, run through ModalRunner) and the program carries on. A Refusal
// is no fault: its message is shown in a plain error box (Prompter::error) instead.
// An error raised while a crash dialog is already up is only written to the debug log,
// so a failure that repeats cannot pile up dialogs.

// Runs command; returns true when it ran to its end, false when it threw (the error has
// then been shown).
bool guarded(const std::function<void()> &command);

// Connects signal to a command run through guarded(): an error the command raises is shown
// at once and never travels back through Qt's own code, which is not built to pass it.
template <typename Sender, typename Signal, typename Command>
QMetaObject::Connection connectGuarded(const Sender *sender, Signal signal, const QObject *context, Command command)
{
    return QObject::connect(sender, signal, context, [command] { guarded(command); });
}

// The application object of a program whose every event handler is guarded.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
