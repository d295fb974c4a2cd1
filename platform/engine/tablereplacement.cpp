#include "tablereplacement.h"

#include "core/error.h"
#include "filesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The note that a replacement is under way: the staging folder's name on its first line,
// then the names of the files it replaces. Written whole under a temporary name, then
// renamed, so it is either there complete or not at all.
const QString NoteName = QStringLiteral(".engine.replace");
const QString NoteBeingWritten = QStringLiteral(".engine.replace.new");
const QString StagingPrefix = QStringLiteral(".engine.staging-");
// Held by whoever works on the replacements of the folder. A lock of a program that has
// ended is taken over; one of a running program is never, however long its work takes.
const QString LockName = QStringLiteral(".engine.replace.lock");
// The journals SQLite may keep beside a table file.
const char *const JournalSuffixes[] = {"-journal", "-wal", "-shm"};

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void renameReplacing(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw FileError(QStringLiteral("Cannot put %1 in the place of %2: %3").arg(native(from), native(to), FileSystem::lastError()));
}

void removeIfThere(const QString &path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw FileError(QStringLiteral("Cannot remove %1").arg(native(path)));
}

void writeNote(const QString &folder, const QStringList &lines)
{
    const QString path = QDir(folder).filePath(NoteBeingWritten);
    QFile file(path);
    const QByteArray text = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size() && file.flush();
#ifdef Q_OS_UNIX
    written = written && ::fsync(file.handle()) == 0;
#endif
    const QString reason = file.errorString();
    file.close();
    if (!written) {
        QFile::remove(path);
        throw FileError(QStringLiteral("Cannot write %1: %2").arg(native(path), reason));
    }
    try {
        renameReplacing(path, QDir(folder).filePath(NoteName));
    } catch (const FileError &) {
        QFile::remove(path);
        throw;
    }
    FileSystem::syncFolder(folder);
}

std::unique_ptr<QLockFile> lockFolder(const QString &folder)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(LockName));
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    if (lock->error() == QLockFile::LockFailedError)
        throw Refusal(QStringLiteral("Another program is replacing the tables in %1 (a backup or a restore). Try again "
                                     "when it has finished.")
                          .arg(native(folder)));
    throw FileError(QStringLiteral("Cannot write to the folder %1").arg(native(folder)));
}

// Moves the staged files that are still in the staging folder into place (the others went
// before an interruption), then drops the note and the staging folder.
void finish(const QString &folder, const QString &stagingName, const QStringList &fileNames)
{
    const QDir dir(folder);
    const QDir staging(dir.filePath(stagingName));
    for (const QString &name : fileNames) {
        const QString staged = staging.filePath(name);
        if (!QFileInfo(staged).isFile())
            continue;
        const QString target = dir.filePath(name);
        for (const char *suffix : JournalSuffixes)
            removeIfThere(target + QLatin1String(suffix));
        renameReplacing(staged, target);
    }
    FileSystem::syncFolder(folder);
    removeIfThere(dir.filePath(NoteName));
    FileSystem::syncFolder(folder);
    QDir(staging).removeRecursively();
}

}  // namespace

TableReplacement::TableReplacement(const QString &folder) : m_lock(lockFolder(folder)), m_folder(QDir::cleanPath(folder))
{
    const QDir dir(m_folder);
    for (;;) {
        const QString name = StagingPrefix
            + FileSystem::uniqueTag();
        if (dir.mkdir(name)) {
            m_staging = dir.filePath(name);
            return;
        }
        if (!dir.exists(name))  // else the same name by chance: draw again
            throw FileError(QStringLiteral("Cannot write to the folder %1").arg(native(m_folder)));
    }
}

TableReplacement::~TableReplacement()
{
    if (!m_committed)
        QDir(m_staging).removeRecursively();
}

QString TableReplacement::stagedPath(const QString &fileName) const
{
    return QDir(m_staging).filePath(fileName);
}

void TableReplacement::commit(const QStringList &fileNames)
{
    // Everything that can be known to fail is tried before the note, while nothing has changed.
    for (const QString &name : fileNames) {
        if (!QFileInfo(stagedPath(name)).isFile())
            throw FileError(QStringLiteral("The new %1 is missing").arg(name));
        const QString target = QDir(m_folder).filePath(name);
        if (QFileInfo(target).isDir())
            throw FileError(QStringLiteral("Cannot replace %1: it is a folder").arg(native(target)));
    }
    FileSystem::syncFolder(m_staging);
    writeNote(m_folder, QStringList{QFileInfo(m_staging).fileName()} + fileNames);
    m_committed = true;
    try {
        finish(m_folder, QFileInfo(m_staging).fileName(), fileNames);
    } catch (const FileError &e) {
        throw FileError(QStringLiteral("%1\nThe files of %2 were only partly replaced; the rest is done when the folder "
                                       "is next opened.")
                            .arg(e.message(), native(m_folder)));
    }
}

void TableReplacement::finishInterrupted(const QString &folder)
{
    const QDir dir(folder);
    const auto stagingFolders = [&dir] { return dir.entryList({StagingPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden); };
    // Nothing to finish: no lock either, so that a folder that can only be read is read.
    if (stagingFolders().isEmpty() && !dir.exists(NoteName) && !dir.exists(NoteBeingWritten))
        return;
    const std::unique_ptr<QLockFile> lock = lockFolder(folder);
    QFile note(dir.filePath(NoteName));
    if (note.exists()) {
        if (!note.open(QIODevice::ReadOnly))
            throw FileError(QStringLiteral("Cannot read %1: %2").arg(native(note.fileName()), note.errorString()));
        QStringList lines = QString::fromUtf8(note.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        note.close();
        // A note is only ever there whole (see writeNote); anything else was not written here.
        // Its names stay inside the folder, whatever the note holds.
        const bool plainNames = std::all_of(lines.cbegin(), lines.cend(), [](const QString &name) {
            return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String("..");
        });
        if (lines.size() < 2 || !lines.first().startsWith(StagingPrefix) || !plainNames)
            throw FileError(QStringLiteral("%1 is not a note of this program; the tables of %2 are not used until it is "
                                           "removed")
                                .arg(native(note.fileName()), native(folder)));
        const QString staging = lines.takeFirst();
        finish(folder, staging, lines);
    }
    QFile::remove(dir.filePath(NoteBeingWritten));
    for (const QString &leftover : stagingFolders())
        QDir(dir.filePath(leftover)).removeRecursively();
}
