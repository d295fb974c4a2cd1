#pragma once

#include <QByteArray>
#include <QString>

// The 8-bit Windows code page the lookup lists are written in. A character outside it
// is written as '?'.
namespace Windows1252 {
QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);
// The characters of text the code page lacks, each once, in the order they first appear.
QString unencodable(const QString &text);
}  // namespace Windows1252
