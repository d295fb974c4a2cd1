#pragma once

#include "controls/escapelessdialog.h"

// A modal window that holds a timer page's period suspended while it is up: the pause
// dialog and the interrupt window.
class SuspensionWindow : public EscapelessDialog {
    Q_OBJECT

public:
    using EscapelessDialog::EscapelessDialog;

    // The page stops its period from outside the window (the tray's Exit, closing the window
    // the page is on): the window ends at once. Throws, leaving the window open, when it
    // cannot end.
    virtual void EndForStop() = 0;
};
