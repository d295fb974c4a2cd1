#include "viewedexports.h"

#include "core/error.h"
#include "engine/filesystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const QString Prefix = QStringLiteral("view-");
const QString LockSuffix = QStringLiteral(".lock");

// The mark of a file of ours ("view-<mark>-XXXXXX.<suffix>" or "view-<mark>.lock");
// empty for any other name.
QString markOf(const QString &fileName)
{
    static const QRegularExpression name(
        QStringLiteral("^view-(\\d+-[0-9a-f]{16})(?:-[A-Za-z0-9]{6}\\.[A-Za-z0-9]+|\\.lock)$"));
    return name.match(fileName).captured(1);
}

// The lock this process holds while it has files in the folder; made on its first view.
struct OwnFiles {
    QString mark = FileSystem::uniqueTag();
    std::unique_ptr<QLockFile> lock;
};

OwnFiles &own()
{
    static OwnFiles files;
    return files;
}

QString lockPath(const QString &mark)
{
    return ViewedExports::folder() + Prefix + mark + LockSuffix;
}

void removeFilesOf(const QString &mark)
{
    QDir folder(ViewedExports::folder());
    for (const QString &name : folder.entryList({Prefix + mark + QStringLiteral("-*")}, QDir::Files | QDir::Hidden))
        if (markOf(name) == mark)
            folder.remove(name);
}

void takeLock()
{
    OwnFiles &files = own();
    if (files.lock)
        return;
    const QString folder = ViewedExports::folder();
    if (!QDir().mkpath(folder))
        throw FileError(QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(folder)));
    auto lock = std::make_unique<QLockFile>(lockPath(files.mark));
    lock->setStaleLockTime(0);  // the lock stands for as long as this process runs
    if (!lock->tryLock(0))
        throw FileError(QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(lockPath(files.mark))));
    files.lock = std::move(lock);
    qAddPostRoutine(ViewedExports::removeOwn);
}

}  // namespace

namespace ViewedExports {

QString folder()
{
    QString name = QStringLiteral("quorvel-views");
#ifdef Q_OS_UNIX
    name += QLatin1Char('-') + QString::number(getuid());  // the temporary folder is shared by every user
#endif
    return QDir::tempPath() + QLatin1Char('/') + name + QLatin1Char('/');
}

std::unique_ptr<QTemporaryFile> newFile(const QString &suffix)
{
    takeLock();
    auto file = std::make_unique<QTemporaryFile>(folder() + Prefix + own().mark + QStringLiteral("-XXXXXX.") + suffix);
    if (!file->open())
        throw FileError(QStringLiteral("Cannot create file %1: %2")
                            .arg(QDir::toNativeSeparators(file->fileTemplate()), file->errorString()));
    return file;
}

void removeOwn()
{
    OwnFiles &files = own();
    if (!files.lock)
        return;
    removeFilesOf(files.mark);
    files.lock.reset();  // removes the lock file
}

void removeStale()
{
    QStringList marks;
    for (const QString &name : QDir(folder()).entryList({Prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
        if (const QString mark = markOf(name); !mark.isEmpty() && mark != own().mark && !marks.contains(mark))
            marks << mark;
    for (const QString &mark : marks) {
        QLockFile lock(lockPath(mark));
        lock.setStaleLockTime(0);
        if (lock.tryLock(0))  // its program is gone: the lock was left behind, or never made
            removeFilesOf(mark);
    }
}

}  // namespace ViewedExports
