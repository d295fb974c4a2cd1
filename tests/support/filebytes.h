#pragma once

#include <QByteArray>
#include <QString>

// A file's bytes exactly as they stand on disk; empty when it cannot be read.
QByteArray readBytes(const QString &path);
// Writes bytes as a file's whole content; a test that cannot set up its file stops.
void writeBytes(const QString &path, const QByteArray &bytes);
