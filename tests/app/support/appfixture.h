#pragma once

#include "seams/clock.h"
#include "seams/modalrunner.h"
#include "seams/prompter.h"
#include "storefixture.h"

// Everything a window test needs: a program folder with settings and tables, a clock that
// stands still until the test moves it, and scripted message boxes and modal dialogs.
// The seams are installed for the fixture's lifetime.
class AppFixture : public StoreFixture {
public:
    explicit AppFixture(const QDateTime &now = QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    ~AppFixture();

    // What the test scripted and nothing used, and what came unscripted: questions
    // without an answer, answers and dialog handlers left over, unexpected dialogs.
    QStringList leftOvers() const;

    FakeClock clock;
    ScriptedPrompter prompter;
    ScriptedModalRunner dialogs;
};
