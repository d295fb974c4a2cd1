/*
 * Wraps a QTemporaryDir, optionally nested in a subfolder. Every folder path it returns ends in
 * '/', and folder() creates the folder while file() only joins the name.
 */
#include "tempfolder.h"

#include <QDir>

TempFolder::TempFolder(const QString &subfolder)
{
    m_path = m_root.path() + QLatin1Char('/');
    if (!subfolder.isEmpty()) {
        QDir(m_root.path()).mkpath(subfolder);
        m_path += subfolder + QLatin1Char('/');
    }
}

QString TempFolder::file(const QString &name) const
{
    return m_path + name;
}

QString TempFolder::folder(const QString &name) const
{
    QDir(m_path).mkpath(name);
    return m_path + name + QLatin1Char('/');
}
