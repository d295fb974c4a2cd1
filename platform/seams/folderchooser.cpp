/*
 * Supplies the standard folder chooser, which asks Qt's directory dialog and converts the chosen
 * path to native separators; a cancelled dialog's empty string stays empty.
 */
#include "folderchooser.h"

#include <QDir>
#include <QFileDialog>

namespace {

class DialogFolderChooser : public FolderChooser {
public:
    QString existingFolder(QWidget *parent, const QString &prompt, const QString &startFolder) override
    {
        return QDir::toNativeSeparators(QFileDialog::getExistingDirectory(parent, prompt, startFolder));
    }
};

}  // namespace

FolderChooser &FolderChooser::standard()
{
    static DialogFolderChooser dialog;
    return dialog;
}
