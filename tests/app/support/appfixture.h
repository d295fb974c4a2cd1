#pragma once

#include "scriptedseams.h"
#include "storefixture.h"

// Everything a window test needs: a program folder with settings and tables, and the
// scripted seams (a clock that stands still until the test moves it, scripted message
// boxes and modal dialogs). The test fails at its end when a dialog it did not expect was
// shown (see ScriptedSeams).
class AppFixture : public StoreFixture, public ScriptedSeams {
public:
    explicit AppFixture(const QDateTime &now = QDateTime(QDate(2026, 3, 2), QTime(9, 0)));

    // Copies one of the program's report templates into the reports folder.
    void installTemplate(const QString &fileName);
};
