#include "appfixture.h"

AppFixture::AppFixture(const QDateTime &now) : clock(now)
{
    Clock::setCurrent(&clock);
    Prompter::setCurrent(&prompter);
    ModalRunner::setCurrent(&dialogs);
}

AppFixture::~AppFixture()
{
    ModalRunner::setCurrent(nullptr);
    Prompter::setCurrent(nullptr);
    Clock::setCurrent(nullptr);
}

QStringList AppFixture::leftOvers() const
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
