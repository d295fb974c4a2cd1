#pragma once

#include "seams/seam.h"

#include <QString>
#include <QStringList>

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

// A file chooser for tests: answers with the queued paths in order (an empty string, or
// an empty queue, is a cancelled dialog) and records the captions it was shown with.
class ScriptedFileChooser : public FileChooser {
public:
    void queue(const QString &path) { m_paths.append(path); }

    QString saveFileName(QWidget *parent, const QString &caption, const QString &suggestedPath,
                         const QString &filter) override;

    const QStringList &captions() const { return m_captions; }

private:
    QStringList m_paths;
    QStringList m_captions;
};
