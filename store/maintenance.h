#pragma once

#include "engine/database.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class TableReplacement;

// The five table files of a folder opened for reading only, to be checked as a whole (a
// backup before it is restored, new copies before they take the place of the old) and
// copied from.
class TableSetReader {
public:
    explicit TableSetReader(const QString &Folder);

    // What keeps the files from serving as the tracker's tables, one line per file: a file
    // missing, one that holds no table of its name or not its columns, one that is damaged.
    // Empty when all five are whole.
    QStringList Problems();
    // What keeps the files from standing in for the tables they were copied from: a file that
    // does not open as its table, or that holds another number of rows than RowCounts gives
    // for its file name.
    QStringList CopyProblems(const QHash<QString, qint64> &RowCounts);
    const Database &Tables() const { return FTables; }

private:
    // ExpectedRows < 0: the whole file is checked; else its rows are counted.
    QString TableProblem(const QString &FileName, qint64 ExpectedRows);

    QString FFolder;
    Database FTables;
};

using StatusCallback = std::function<void(const QString &FileName)>;

// Copies the five tables of Source into the staging folder of Replacement, all from one
// state of the data, and checks the copies. Status is called with each file name before
// its table is copied. Throws Error; the staged copies are then not to be used.
void StageTableSet(const Database &Source, const TableReplacement &Replacement, const StatusCallback &Status);

// Puts the staged copies of Replacement in the place of the five table files of its folder.
// Every database connected to the folder lets go of its tables meanwhile and attaches the
// new ones; when the copies could not all be put in place, it keeps the old ones, or, past
// the point where the replacement counts as made, is disconnected until the folder is
// opened again (which completes it). Throws Error.
void PutTableSetInPlace(TableReplacement &Replacement);

// The names the five table files are to have in Folder: the name of the file there, in
// whatever case it is written, else the table's own file name.
QStringList TableSetFileNames(const QString &Folder);

// What an integrity check finds wrong with the table file at Path, read afresh from the
// disk: a connection that has the table attached may hold pages in its cache that the disk
// no longer has. Empty when the file is whole; the reason when it cannot be read at all.
QString DamageOnDisk(const QString &Path);

// Checks one table of Db as its file is on disk and, when it is damaged, builds the file
// again from the table's rows (all of them or none). Returns why it is still not whole;
// empty when it is.
QString RepairTable(Database &Db, const QString &FileName);

// Rebuilds the table's file without its unused space. Throws DatabaseError naming the table;
// a damaged table is reported as damaged, whatever SQLite made of it.
void OptimizeTable(Database &Db, const QString &Name);
