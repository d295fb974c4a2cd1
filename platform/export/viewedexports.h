#pragma once

#include <QString>
#include <QTemporaryFile>

#include <memory>

// The temporary files "View only" exports are written to, for the program that shows them.
// They live in a folder of the program's own under the system's temporary folder, named
// "view-<mark>-XXXXXX.<suffix>" after the process that made them, beside the lock file
// "view-<mark>.lock" that this process holds while it runs. A viewer may read its file long
// after the export, so the files stay while the program runs: they go when it ends (when
// the application object goes), and those of a program that did not end normally at the
// next start (removeStale()). Nothing else in the folder, nor outside it, is touched.
namespace ViewedExports {

// The folder of the files, with a trailing delimiter.
QString folder();

// A new, open, empty file of suffix for one view. Throws FileError when the folder or the
// file cannot be made.
std::unique_ptr<QTemporaryFile> newFile(const QString &suffix);

// Removes the files of this process.
void removeOwn();

// Removes the files of the processes that no longer run.
void removeStale();

}  // namespace ViewedExports
