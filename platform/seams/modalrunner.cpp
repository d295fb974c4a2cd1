/*
 * Supplies the standard modal runner, which enters the dialog's own exec() loop.
 */
#include "modalrunner.h"

#include <QDialog>

namespace {

class ExecModalRunner : public ModalRunner {
public:
    int run(QDialog &dialog) override { return dialog.exec(); }
};

}  // namespace

ModalRunner &ModalRunner::standard()
{
    static ExecModalRunner exec;
    return exec;
}
