/*
 * Bundles the fake clock, prompter and modal runner into one object that installs them as the
 * current seams for its lifetime and audits what they recorded. unexpectedDialogs() combines the
 * runner's unmatched or wrongly taken crash dialogs with the prompter's unanswered questions and
 * unseen errors, and the destructor fails the running test on any of them. leftOvers() also lists
 * what the test queued but nothing used. expectCrash() queues a named handler that copies the
 * crash message out and rejects the dialog.
 */
#include "scriptedseams.h"

#include "gui/crashdialog.h"
#include "scriptedmodalrunner.h"

#include <QTest>

namespace {
const QString CrashDialogName = QStringLiteral("CrashDialog");

QString described(const ScriptedModalRunner::Shown &shown)
{
    return shown.description.isEmpty() ? shown.name : shown.name + QStringLiteral(" (") + shown.description + u')';
}

ScriptedModalRunner::Handler keepingMessage(std::function<void(const QString &)> keep)
{
    return [keep = std::move(keep)](QDialog &dialog) {
        // The cast relies on the dialog matched by the name CrashDialog being a CrashDialog.
        keep(static_cast<CrashDialog &>(dialog).message());
        // Rejecting ends the dialog, so the runner takes Rejected from the finished signal rather
        // than from the value returned below.
        dialog.reject();
        return int(QDialog::Rejected);
    };
}
}  // namespace

ScriptedSeams::ScriptedSeams(const QDateTime &now) : clock(now)
{
    Clock::setCurrent(&clock);
    Prompter::setCurrent(&prompter);
    ModalRunner::setCurrent(&dialogs);
}

ScriptedSeams::~ScriptedSeams()
{
    // A test that failed already has said what went wrong first; outside a test function
    // there is nothing to fail.
    if (QTest::currentTestFunction() && !QTest::currentTestFailed()) {
        const QStringList unexpected = unexpectedDialogs();
        QTest::qVerify(unexpected.isEmpty(), "unexpectedDialogs().isEmpty()",
                       qPrintable(QStringLiteral("shown without being expected: ") + unexpected.join(QStringLiteral("; "))),
                       __FILE__, __LINE__);
    }
    // The seams are removed in the reverse order of installation, and only after the check, which
    // still reads the prompter and the runner.
    ModalRunner::setCurrent(nullptr);
    Prompter::setCurrent(nullptr);
    Clock::setCurrent(nullptr);
}

QStringList ScriptedSeams::leftOvers() const
{
    QStringList found;
    for (const QString &text : prompter.unanswered())
        found << QStringLiteral("unanswered question: ") + text;
    if (prompter.pendingAnswers())
        found << QStringLiteral("%1 answer(s) not taken").arg(prompter.pendingAnswers());
    if (dialogs.pendingHandlers())
        found << QStringLiteral("%1 dialog handler(s) not used").arg(dialogs.pendingHandlers());
    for (const QString &name : dialogs.unexpected())
        found << QStringLiteral("unexpected dialog: ") + name;
    return found;
}

QStringList ScriptedSeams::unexpectedDialogs() const
{
    QStringList found;
    for (const ScriptedModalRunner::Shown &shown : dialogs.shown()) {
        if (!shown.handled)
            found << QStringLiteral("dialog ") + described(shown);
        else if (shown.name == CrashDialogName && shown.queuedFor != CrashDialogName)
            found << QStringLiteral("dialog ") + described(shown) + QStringLiteral(" taken by a handler for any dialog");
    }
    for (const QString &text : prompter.unanswered())
        found << QStringLiteral("unanswered question: ") + text;
    for (const QString &text : prompter.unseenErrors())
        found << QStringLiteral("error box: ") + text;
    return found;
}

void ScriptedSeams::expectCrash(QString &message)
{
    // The referenced string must still exist when the crash dialog runs, because the handler
    // writes through that reference.
    dialogs.queue(CrashDialogName, keepingMessage([&message](const QString &shown) { message = shown; }));
}

void ScriptedSeams::expectCrash(QStringList &messages)
{
    dialogs.queue(CrashDialogName, keepingMessage([&messages](const QString &shown) { messages << shown; }));
}
