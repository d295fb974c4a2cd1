#pragma once

#include "seams/seam.h"

#include <QList>
#include <QString>
#include <QStringList>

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

// A prompter for tests. Questions (boxes with more than an OK button) take the queued
// answers in order; a box with only OK answers OK by itself and takes nothing from the
// queue. A question with no queued answer, or whose next queued answer it cannot give
// (Ok; that answer is used up), gets its dismissed answer and is listed in unanswered().
// Every box shown is recorded.
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        Kind kind;
        QString text;
        Buttons buttons;
        Answer answer;
    };

    void queue(Answer answer) { m_answers.append(answer); }

    Answer showMessage(Kind kind, const QString &text, Buttons buttons) override;

    // What was shown, in order. Reading it (or texts()) counts every box shown so far as
    // seen by the test.
    const QList<Shown> &shown() const;
    // The texts of the boxes shown, in order.
    QStringList texts() const;
    // The texts of the error boxes shown since the test last read shown() or texts().
    QStringList unseenErrors() const;
    // The texts of the questions that found no fitting queued answer.
    const QStringList &unanswered() const { return m_unanswered; }
    // The queued answers no question has taken yet.
    qsizetype pendingAnswers() const { return m_answers.size(); }

private:
    QList<Answer> m_answers;
    QList<Shown> m_shown;
    QStringList m_unanswered;
    mutable qsizetype m_seen = 0;  // boxes shown before the test last read what was shown
};
