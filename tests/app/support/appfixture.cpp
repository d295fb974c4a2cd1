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
