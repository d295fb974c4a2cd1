#pragma once

#include <QString>

// What the engine asks of the file system beyond Qt's file classes: copies and folder
// names that last through a power cut, a rename that never replaces, names of this
// process's own, and the system's reason when a call fails.
namespace FileSystem {

// The system's text for the error of the last call that failed (errno).
QString lastError();

// A part of a name that no other process, and in all likelihood no other call of this
// one, uses: the process id and a random number.
QString uniqueTag();

// Whether the process that drew tag from uniqueTag() has ended. A tag of this process, or
// one that names no process, counts as running.
bool tagOwnerEnded(const QString &tag);

// Why this program cannot write the file or folder at path; empty when it can. Asks for
// the program's effective rights, as the open of a file or journal will.
QString unwritableReason(const QString &path, bool folder);

// Copies the bytes of a file into a new file and syncs that to disk. Throws DatabaseError
// naming the file that failed.
void copyFileSynced(const QString &from, const QString &to);

// Gives the file at from the name to, unless a file of that name exists: never replaces
// and never copies (QFile::rename falls back to copying over the target when the target
// appeared after its own check). Returns the reason on failure; empty on success.
QString renameWithoutReplacing(const QString &from, const QString &to);

// Makes the names in a folder (files created, renamed or removed there) last through a
// power cut, as syncing a file does for its content. Throws FileError.
void syncFolder(const QString &folder);

}  // namespace FileSystem
