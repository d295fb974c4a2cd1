/*
 * Builds the refusal for a file that cannot be read, choosing one reason in order: a folder in its
 * place, the file or its folder missing, no read permission, else the error met when actually
 * opening it.
 */
#include "error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString whyUnreadable(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("a folder of that name is in its place. Move or rename that folder.");
    if (!info.exists()) {
        const QString folder = QDir::toNativeSeparators(info.absolutePath());
        return info.dir().exists() ? QStringLiteral("it does not exist.")
                                   : QStringLiteral("its folder %1 does not exist.").arg(folder);
    }
    if (!info.isReadable())
        return QStringLiteral("you have no permission to read it. Give your user the right to read it.");
    QFile file(path);
    // Opening it is the way left to learn why; the file's error text becomes the reason.
    file.open(QIODevice::ReadOnly);
    return file.errorString() + QLatin1Char('.');
}

}  // namespace

Refusal unreadableFile(const QString &path)
{
    return Refusal(QStringLiteral("Cannot open file %1: %2").arg(QDir::toNativeSeparators(path), whyUnreadable(path)));
}
