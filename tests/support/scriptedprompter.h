#pragma once

#include "seams/prompter.h"

#include <QList>
#include <QStringList>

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
