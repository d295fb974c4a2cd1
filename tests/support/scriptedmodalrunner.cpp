/*
 * Runs modal dialogs for tests without an event loop. run() picks the first queued handler that
 * matches the dialog, and play() shows the dialog, lets the handler act and hides it again. Every
 * call leaves a Shown record that names() and unexpected() read back. Each handler is used once,
 * and a dialog no handler matches is rejected without being shown.
 */
#include "scriptedmodalrunner.h"

#include <QDialog>
#include <QScopeGuard>

#include <algorithm>
#include <optional>

namespace {

QString nameOf(const QDialog &dialog)
{
    return dialog.objectName().isEmpty() ? QString::fromLatin1(dialog.metaObject()->className())
                                         : dialog.objectName();
}

bool matches(const QString &name, const QDialog &dialog)
{
    return name.isEmpty() || name == dialog.objectName()
           || name == QLatin1String(dialog.metaObject()->className());
}

}  // namespace

int ScriptedModalRunner::run(QDialog &dialog)
{
    const auto entry = std::find_if(m_handlers.begin(), m_handlers.end(),
                                    [&dialog](const Entry &entry) { return matches(entry.name, dialog); });
    if (entry == m_handlers.end()) {
        dialog.setResult(QDialog::Rejected);
        m_shown.append({nameOf(dialog), QDialog::Rejected, false, QString(), dialog.accessibleDescription()});
        return QDialog::Rejected;
    }
    // Taken off the queue first: the handler may run further dialogs through this runner.
    const Entry taken = std::move(*entry);
    m_handlers.erase(entry);
    // The erase above leaves only a local copy of the handler, so a nested run() started from
    // inside it cannot pick the same handler again.
    const int result = play(dialog, taken.handler);
    m_shown.append({nameOf(dialog), result, true, taken.name, dialog.accessibleDescription()});
    return result;
}

int ScriptedModalRunner::play(QDialog &dialog, const Handler &handler)
{
    std::optional<int> ended;
    // The dialog's finished signal comes from accept(), reject() or done(); the captured value
    // tells whether the handler ended the dialog, and with what result.
    const QMetaObject::Connection connection =
        QObject::connect(&dialog, &QDialog::finished, [&ended](int result) { ended = result; });
    // The guard disconnects before the local ended goes out of scope and hides the dialog even if
    // the handler throws, so a later finished signal never writes to a dead variable.
    const auto hideAgain = qScopeGuard([&] {
        QObject::disconnect(connection);
        dialog.hide();
    });
    // The result is reset so that the handler reads 0 from the dialog until it ends.
    dialog.setResult(0);
    dialog.show();
    const int handlerResult = handler(dialog);
    if (ended)
        return *ended;
    // The dialog did not end, so the handler's value is also stored as its result, for code that
    // reads dialog.result().
    dialog.setResult(handlerResult);
    return handlerResult;
}

QStringList ScriptedModalRunner::names() const
{
    QStringList result;
    for (const Shown &shown : m_shown)
        result.append(shown.name);
    return result;
}

QStringList ScriptedModalRunner::unexpected() const
{
    QStringList result;
    for (const Shown &shown : m_shown) {
        if (!shown.handled)
            result.append(shown.name);
    }
    return result;
}
