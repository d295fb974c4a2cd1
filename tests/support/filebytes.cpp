/*
 * Small file helpers for tests, built on QFile, QDir and QCryptographicHash: whole-file reads and
 * writes, a listing sorted by name, and a per-file digest map to compare a folder before and
 * after.
 */
#include "filebytes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as a file that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file %s", qPrintable(path));
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QMap<QString, QString> folderDigest(const QString &folder)
{
    QMap<QString, QString> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, QString::fromLatin1(QCryptographicHash::hash(readBytes(dir.filePath(name)), QCryptographicHash::Sha1).toHex()));
    return files;
}
