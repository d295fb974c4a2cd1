#pragma once

#include "seams/modalrunner.h"

#include <QList>
#include <QStringList>

#include <functional>

// A modal runner for tests. Each dialog takes the first queued handler that matches it:
// one queued without a name matches any dialog, one queued with a name matches a dialog
// whose objectName or class name is that name. The dialog is shown (so its show handlers
// run, on the offscreen platform too), the handler plays with it (fills its widgets,
// clicks its buttons, may run further dialogs), and the dialog is hidden again. The result
// is the one the dialog ended with (accept(), reject(), done()), or the handler's return
// value when the dialog did not end. A dialog no handler matches is not shown: it ends
// with Rejected and is listed in unexpected().
class ScriptedModalRunner : public ModalRunner {
public:
    using Handler = std::function<int(QDialog &)>;

    struct Shown {
        QString name;         // objectName, or the class name when it has none
        int result;
        bool handled;
        QString queuedFor;    // the name the handler that took it was queued with ("" for any)
        QString description;  // the dialog's accessible description (a crash dialog's message)
    };

    void queue(Handler handler) { m_handlers.append({QString(), std::move(handler)}); }
    void queue(const QString &name, Handler handler) { m_handlers.append({name, std::move(handler)}); }

    int run(QDialog &dialog) override;

    const QList<Shown> &shown() const { return m_shown; }
    // The names of the dialogs shown, in order.
    QStringList names() const;
    // The names of the dialogs that no handler matched.
    QStringList unexpected() const;
    qsizetype pendingHandlers() const { return m_handlers.size(); }

private:
    struct Entry {
        QString name;
        Handler handler;
    };

    int play(QDialog &dialog, const Handler &handler);

    QList<Entry> m_handlers;
    QList<Shown> m_shown;
};
