#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// A file's bytes exactly as they stand on disk; empty when it cannot be read.
QByteArray readBytes(const QString &path);
// Writes bytes as a file's whole content; a test that cannot set up its file stops.
void writeBytes(const QString &path, const QByteArray &bytes);
// The names of the files and folders in the folder, hidden ones too, in order of name.
QStringList entriesOf(const QString &folder);
// Every file in the folder with a digest of its bytes, to show that nothing in it was written.
QMap<QString, QString> folderDigest(const QString &folder);
