#pragma once

#include "appfixture.h"
#include "gui/help.h"
#include "mainwindow/main.h"

#include <memory>

// The main window started the way the program starts it, on the program folder of an
// AppFixture. The window makes its own settings object (the fixture's is handed over to
// it), and finds the fixture's data module there already, so the rows a test inserts are
// what it shows. Help pages asked for are recorded instead of shown.
class MainFormFixture : public AppFixture {
public:
    MainFormFixture();
    ~MainFormFixture();

    // Creates and shows the window (a window already up is destroyed first, unclosed).
    TMainForm &start();
    TMainForm &form() const { return *m_form; }

    // Selects the tree node with that text (searched through the whole tree) and chooses Select.
    void selectNode(const QString &text);

    RecordingHelpViewer help;

private:
    std::unique_ptr<TMainForm> m_form;
};
