/*
 * Wraps the system calls the engine needs beyond Qt's file classes: POSIX calls on Unix, and Qt's
 * file classes elsewhere, where syncFolder does nothing and no tag owner counts as ended. Failures
 * are reported through lastError, which reads errno, so each error path reads it right after the
 * call that failed. uniqueTag and tagOwnerEnded work as a pair: the tag begins with the process
 * id, and tagOwnerEnded reads that id back.
 */
#include "filesystem.h"

#include "core/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace FileSystem {

QString lastError()
{
    // strerror reads errno as it is now, so any call made between the failure and this one can
    // replace the reason.
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString uniqueTag()
{
    // For process 4321 this gives "4321-" followed by 16 lower-case hex digits, zero-padded.
    return QStringLiteral("%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

bool tagOwnerEnded(const QString &tag)
{
    bool ok = false;
    // For "4321-00ab…", section 0 is "4321"; a tag with no number before the first hyphen leaves
    // ok false and counts as running.
    const qint64 pid = tag.section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
    if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid())
        return false;
#ifdef Q_OS_UNIX
    // Signal 0 sends nothing and only checks the process; only ESRCH counts as ended, so EPERM (a
    // process of another user) counts as running.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
#else
    return false;
#endif
}

QString unwritableReason(const QString &path, bool folder)
{
#ifdef Q_OS_UNIX
    // AT_EACCESS checks the effective ids. A folder needs search (X) rights as well as write
    // rights before a file can be created in it.
    if (faccessat(AT_FDCWD, QFile::encodeName(path).constData(), folder ? W_OK | X_OK : W_OK, AT_EACCESS) == 0)
        return QString();
    return lastError();
#else
    Q_UNUSED(folder);
    return QFileInfo(path).isWritable() ? QString() : QStringLiteral("it is read-only");
#endif
}

#ifdef Q_OS_UNIX
namespace {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    // A failed open's negative descriptor is kept but never closed, so failOn can still report
    // errno after construction.
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

[[noreturn]] void failOn(const QString &path)
{
    throw DatabaseError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), lastError()));
}

}  // namespace

// Bytes go through this program only where the kernel cannot copy them itself (as cp does).
void copyFileSynced(const QString &from, const QString &to)
{
    // The descriptor is wrapped before the check, so it is closed when a later step throws;
    // O_CLOEXEC keeps it out of programs started by exec.
    const FileDescriptor source(::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC));
    if (source.get() < 0)
        failOn(from);
    // O_EXCL makes the open fail when the target exists, so an existing file is never overwritten.
    const FileDescriptor target(::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (target.get() < 0)
        failOn(to);
    ssize_t copied = 0;
#ifdef Q_OS_LINUX
    // Each call copies at most 1 GiB inside the kernel; 0 means end of file, and a negative value
    // stops the loop with errno set.
    do
        copied = ::copy_file_range(source.get(), nullptr, target.get(), nullptr, size_t(1) << 30, 0);
    while (copied > 0);
#endif
    // These errors mean the kernel will not copy between these two files, so the read and write
    // loop below takes over; any other error throws.
    if (copied < 0 && errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
        failOn(to);
    // Either way on from where the kernel stopped: both files' offsets have moved with it.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(source.get(), buffer.data(), size_t(buffer.size()));
        if (got < 0)
            failOn(from);
        if (got == 0)
            break;
        // write may take fewer bytes than asked, so the loop repeats until the whole chunk is
        // written.
        for (ssize_t written = 0; written < got;) {
            const ssize_t n = ::write(target.get(), buffer.constData() + written, size_t(got - written));
            if (n < 0)
                failOn(to);
            written += n;
        }
    }
    // Only the content is synced here; the new file's name in its folder lasts only after
    // syncFolder.
    if (::fsync(target.get()) != 0)
        failOn(to);
}
#else
void copyFileSynced(const QString &from, const QString &to)
{
    // QFile::copy does not sync the copy to disk.
    if (!QFile::copy(from, to))
        throw DatabaseError(QStringLiteral("Cannot copy %1 to %2").arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
}
#endif

QString renameWithoutReplacing(const QString &from, const QString &to)
{
#ifdef Q_OS_UNIX
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    // With RENAME_NOREPLACE the kernel itself refuses an existing target (EEXIST), so no file can
    // slip in between a check and the rename.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return QString();
    // EINVAL or ENOSYS means the flag is unsupported, so the link fallback is tried; other errors,
    // such as EEXIST, are returned.
    if (errno != EINVAL && errno != ENOSYS)
        return lastError();
#endif
    // A file system without renameat2: a link cannot replace a file either.
    if (::link(source.constData(), target.constData()) != 0)
        return lastError();
    ::unlink(source.constData());
    return QString();
#else
    // An existing target is reported with fixed text before Qt's rename is tried.
    if (QFileInfo::exists(to))
        return QStringLiteral("the file exists");
    QFile file(from);
    return file.rename(to) ? QString() : file.errorString();
#endif
}

void syncFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    // Syncing a descriptor of the folder itself makes its entries last on POSIX systems.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::fsync(fd) != 0) {
        // The reason is taken before close, which can change errno.
        const QString reason = lastError();
        if (fd >= 0)
            ::close(fd);
        throw FileError(QStringLiteral("Cannot save the changes to the folder %1 to disk: %2")
                            .arg(QDir::toNativeSeparators(folder), reason));
    }
    ::close(fd);
#else
    Q_UNUSED(folder);
#endif
}

}  // namespace FileSystem
