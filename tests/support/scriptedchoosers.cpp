/*
 * Plays back queued answers for the file and folder choosers, recording what each call was shown
 * with before answering; an exhausted queue answers with an empty string.
 */
#include "scriptedchoosers.h"

QString ScriptedFileChooser::saveFileName(QWidget *, const QString &caption, const QString &suggestedPath,
                                          const QString &)
{
    m_captions.append(caption);
    m_suggestions.append(suggestedPath);
    return m_paths.isEmpty() ? QString() : m_paths.takeFirst();
}

QString ScriptedFolderChooser::existingFolder(QWidget *, const QString &prompt, const QString &startFolder)
{
    m_prompts.append(prompt);
    m_startFolders.append(startFolder);
    return m_folders.isEmpty() ? QString() : m_folders.takeFirst();
}
