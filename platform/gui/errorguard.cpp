/*
 * Turns an exception that escaped a command or an event handler into something the user sees, so
 * it never unwinds through Qt. guarded() and GuardedApplication::notify() catch everything and
 * call reportCurrentException(). That function rethrows the exception still being handled in order
 * to sort it: a Refusal goes to Prompter::error, and anything else becomes a message and a
 * demangled type name shown in a CrashDialog through ModalRunner. The reporting flag is shared by
 * all callers. While a dialog is up, any further failure is only logged with qCritical.
 */
#include "errorguard.h"

#include "core/error.h"
#include "gui/crashdialog.h"
#include "seams/modalrunner.h"
#include "seams/prompter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace {

QString typeNameOf(const std::type_info *type)
{
    if (!type)
        return QString();
    int status = 0;
    // With a null buffer the demangled name is allocated with malloc, hence std::free. When
    // demangling fails, status is nonzero and the raw name is used; freeing the null result does
    // nothing.
    char *demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 ? demangled : type->name());
    std::free(demangled);
    return name;
}

struct Failure {
    QString message;
    QString type;
};

// To be called inside a catch block: what the exception being handled says.
Failure describeCurrentException()
{
    try {
        // Rethrows the exception being handled so that the clauses below can tell its kind; they
        // are tried in order.
        throw;
    } catch (const Error &error) {
        return {error.message(), typeNameOf(&typeid(error))};
    } catch (const std::exception &error) {
        return {QString::fromLocal8Bit(error.what()), typeNameOf(&typeid(error))};
    } catch (...) {
        return {QCoreApplication::translate("CrashDialog", "An unknown error occurred."),
                typeNameOf(abi::__cxa_current_exception_type())};
    }
}

bool reporting = false;

void reportCurrentException()
{
    try {
        throw;
    } catch (const Refusal &refusal) {
        Prompter::error(refusal.message());
        return;
    } catch (...) {
    }
    const Failure failure = describeCurrentException();
    // The flag is set, so a dialog is already up: logging instead keeps dialogs from piling up.
    if (reporting) {
        qCritical("%s: %s", qUtf8Printable(failure.type), qUtf8Printable(failure.message));
        return;
    }
    reporting = true;
    // An exception from building or running the dialog is logged rather than escaping into the
    // caller's catch block.
    try {
        CrashDialog dialog(failure.message, failure.type);
        ModalRunner::exec(dialog);
    } catch (...) {
        qCritical("%s: %s", qUtf8Printable(failure.type), qUtf8Printable(failure.message));
    }
    reporting = false;
}

}  // namespace

bool guarded(const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        // False tells Qt that the event was not handled.
        return false;
    }
}
