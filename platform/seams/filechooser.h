#pragma once

#include "seams/seam.h"

#include <QString>

class QWidget;

// Asks the user for the name of a file to write. The running program shows the file
// dialog; tests install a ScriptedFileChooser.
class FileChooser : public Seam<FileChooser> {
public:
    virtual ~FileChooser() = default;

    // The chosen path, or an empty string when the user cancelled. suggestedPath may name
    // a folder, a file or both; filter is a file dialog filter ("Text files (*.txt)").
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &suggestedPath,
                                 const QString &filter) = 0;

    static QString askSaveFileName(QWidget *parent, const QString &caption, const QString &suggestedPath,
                                   const QString &filter)
    {
        return current().saveFileName(parent, caption, suggestedPath, filter);
    }

    // QFileDialog::getSaveFileName.
    static FileChooser &standard();
};
