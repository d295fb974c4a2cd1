#pragma once

#include "seams/seam.h"

#include <QString>

// The program's message boxes. Code shows them through the static helpers
// (Prompter::warning(text), Prompter::confirm(text), ...); the running program shows a
// QMessageBox, tests install a ScriptedPrompter that answers from a script.
class Prompter : public Seam<Prompter> {
public:
    enum class Kind { Warning, Error, Information, Confirmation };
    // YesNoEscapeCancels: Yes and No, for a question where No does something too (saves):
    // Escape leaves it unanswered, as the close box does.
    enum class Buttons { Ok, YesNo, YesNoCancel, YesNoEscapeCancels };
    // Escape gives a box's dismissed answer (dismissedAnswer()): Ok, No, Cancel, Cancel.
    // Closing a question with its window's close box answers Cancel, a Yes/No one included:
    // the question was closed without an answer.
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~Prompter() = default;

    // Shows text modally with the icon of kind and the buttons; returns the answer.
    virtual Answer showMessage(Kind kind, const QString &text, Buttons buttons) = 0;

    static Answer ask(Kind kind, const QString &text, Buttons buttons)
    {
        return current().showMessage(kind, text, buttons);
    }
    static void warning(const QString &text) { ask(Kind::Warning, text, Buttons::Ok); }
    static void error(const QString &text) { ask(Kind::Error, text, Buttons::Ok); }
    static void information(const QString &text) { ask(Kind::Information, text, Buttons::Ok); }
    // A confirmation with Yes and No: true for Yes.
    static bool confirm(const QString &text)
    {
        return ask(Kind::Confirmation, text, Buttons::YesNo) == Answer::Yes;
    }

    static Answer dismissedAnswer(Buttons buttons);

    // The QMessageBox prompter: the application's display name as its title, the text as
    // plain text, Yes the default button of a question.
    static Prompter &standard();
};
