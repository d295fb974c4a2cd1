#pragma once

#include "seams/filechooser.h"
#include "seams/folderchooser.h"

#include <QStringList>

// A file chooser for tests: answers with the queued paths in order (an empty string, or
// an empty queue, is a cancelled dialog) and records the captions and suggested paths it was shown with.
class ScriptedFileChooser : public FileChooser {
public:
    void queue(const QString &path) { m_paths.append(path); }

    QString saveFileName(QWidget *parent, const QString &caption, const QString &suggestedPath,
                         const QString &filter) override;

    const QStringList &captions() const { return m_captions; }
    const QStringList &suggestions() const { return m_suggestions; }

private:
    QStringList m_paths;
    QStringList m_captions;
    QStringList m_suggestions;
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
