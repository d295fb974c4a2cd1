#pragma once

#include "seams/seam.h"

#include <QString>


class QDialog;

// Shows dialogs modally. Code runs every modal dialog through ModalRunner::exec(dialog)
// instead of dialog.exec(); the running program enters the dialog's own event loop, tests
// install a ScriptedModalRunner that plays a script inside the dialog instead.
// The caller owns the dialog (do not set Qt::WA_DeleteOnClose on it).
class ModalRunner : public Seam<ModalRunner> {
public:
    virtual ~ModalRunner() = default;

    // Shows dialog modally until it ends; returns its result (QDialog::Accepted, Rejected
    // or the code given to done()).
    virtual int run(QDialog &dialog) = 0;

    static int exec(QDialog &dialog) { return current().run(dialog); }

    // Runs dialog.exec().
    static ModalRunner &standard();
};
