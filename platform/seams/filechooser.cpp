/*
 * Supplies the standard file chooser, a function-local static that forwards each request to Qt's
 * save-file dialog and returns its result unchanged.
 */
#include "filechooser.h"

#include <QFileDialog>

namespace {

class DialogFileChooser : public FileChooser {
public:
    QString saveFileName(QWidget *parent, const QString &caption, const QString &suggestedPath,
                         const QString &filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
    }
};

}  // namespace

FileChooser &FileChooser::standard()
{
    static DialogFileChooser dialog;
    return dialog;
}
