#pragma once

#include "seams/seam.h"

#include <QString>
#include <QStringList>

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

// A folder chooser for tests: answers with the queued folders in order (an empty string,
// or an empty queue, is a cancelled dialog) and records the prompts and start folders.
class ScriptedFolderChooser : public FolderChooser {
public:
    void queue(const QString &folder) { m_folders.append(folder); }

    QString existingFolder(QWidget *parent, const QString &prompt, const QString &startFolder) override;

    const QStringList &prompts() const { return m_prompts; }
    const QStringList &startFolders() const { return m_startFolders; }

private:
    QStringList m_folders;
    QStringList m_prompts;
    QStringList m_startFolders;
};
