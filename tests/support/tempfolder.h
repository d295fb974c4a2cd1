#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary folder for one test, removed afterwards. Its path may be given a name with
// spaces, quotes or other letters, to prove paths are handled whatever they hold.
class TempFolder {
public:
    explicit TempFolder(const QString &subfolder = QString());
    QString path() const { return m_path; }
    // The path of a file or folder inside, with a trailing delimiter for folders.
    QString file(const QString &name) const;
    QString folder(const QString &name) const;

private:
    QTemporaryDir m_root;
    QString m_path;
};
