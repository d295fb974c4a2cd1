/*
 * Answers message boxes from a queue and records each box. The mutable seen count, moved by
 * shown() and texts(), marks how far the test has looked. unseenErrors() reports only the error
 * boxes past that mark.
 */
#include "scriptedprompter.h"

#include <optional>

Prompter::Answer ScriptedPrompter::showMessage(Kind kind, const QString &text, Buttons buttons)
{
    Answer answer = Answer::Ok;
    if (buttons != Buttons::Ok) {
        const std::optional<Answer> queued =
            m_answers.isEmpty() ? std::nullopt : std::optional<Answer>(m_answers.takeFirst());
        // A question can be given any answer but Ok (Cancel: closed without an answer).
        if (queued && *queued != Answer::Ok) {
            answer = *queued;
        } else {
            // A queued Ok is used up but not given: the question falls back to its dismissed
            // answer and is listed as unanswered.
            answer = dismissedAnswer(buttons);
            m_unanswered.append(text);
        }
    }
    m_shown.append({kind, text, buttons, answer});
    return answer;
}

const QList<ScriptedPrompter::Shown> &ScriptedPrompter::shown() const
{
    m_seen = m_shown.size();
    return m_shown;
}

QStringList ScriptedPrompter::texts() const
{
    QStringList result;
    for (const Shown &shown : shown())
        result.append(shown.text);
    return result;
}

QStringList ScriptedPrompter::unseenErrors() const
{
    QStringList result;
    for (qsizetype i = m_seen; i < m_shown.size(); ++i)
        if (m_shown[i].kind == Kind::Error)
            result.append(m_shown[i].text);
    return result;
}
