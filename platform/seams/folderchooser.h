#pragma once

#include "seams/seam.h"

#include <QString>

class QWidget;

// Asks the user for a folder. The running program shows the system's folder dialog; tests
// install a ScriptedFolderChooser.
class FolderChooser : public Seam<FolderChooser> {
public:
    virtual ~FolderChooser() = default;

    // The chosen folder, or an empty string when the user cancelled. The dialog shows
    // prompt and starts at startFolder.
    virtual QString existingFolder(QWidget *parent, const QString &prompt, const QString &startFolder) = 0;

    static QString askFolder(QWidget *parent, const QString &prompt, const QString &startFolder)
    {
        return current().existingFolder(parent, prompt, startFolder);
    }

    // QFileDialog::getExistingDirectory.
    static FolderChooser &standard();
};
