#pragma once

#include <QByteArray>
#include <QString>

// The 8-bit Windows code page the lookup lists are written in. A character outside it
// is written as '?'.
namespace Windows1252 {
QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);
}  // namespace Windows1252
