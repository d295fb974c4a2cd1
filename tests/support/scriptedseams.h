#pragma once

#include "fakeclock.h"
#include "scriptedmodalrunner.h"
#include "scriptedprompter.h"

#include <QStringList>

// The seams a window test scripts: a clock that stands still until the test moves it,
// message boxes answered from a queue, and modal dialogs played by handlers. They are
// installed for the object's lifetime.
//
// When the object goes, at the end of the test, the test fails if a dialog it did not
// expect was shown (unexpectedDialogs()). A test expects a crash dialog by queueing a
// handler for "CrashDialog" by name, and an error box by reading prompter.texts() or
// prompter.shown() after it came.
class ScriptedSeams {
public:
    explicit ScriptedSeams(const QDateTime &now = QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    ~ScriptedSeams();
    ScriptedSeams(const ScriptedSeams &) = delete;
    ScriptedSeams &operator=(const ScriptedSeams &) = delete;

    // What the test scripted and nothing used, and what came unscripted: questions
    // without an answer, answers and dialog handlers left over, unexpected dialogs.
    QStringList leftOvers() const;

    // The dialogs the test did not ask for: a modal dialog no handler took, a crash dialog
    // taken by a handler queued for any dialog, a question no answer was queued for, and an
    // error box shown after the test last read what the prompter showed.
    QStringList unexpectedDialogs() const;

    // Queues a handler for the next crash dialog: it keeps the dialog's message (in a list,
    // appended) and closes the dialog.
    void expectCrash(QString &message);
    void expectCrash(QStringList &messages);

    FakeClock clock;
    ScriptedPrompter prompter;
    ScriptedModalRunner dialogs;
};
