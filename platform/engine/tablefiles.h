#pragma once

#include "tabledef.h"

#include <QString>

// Table files on disk: one SQLite database file "<table>.dat" per table, holding the
// table's rows and a small metadata table with its field definitions, locale and
// description. Names match without regard to case.
namespace TableFiles {

extern const char *const Extension;      // ".dat"
extern const char *const FieldsTable;    // metadata: field definitions
extern const char *const SettingsTable;  // metadata: locale, description, other values
// The engine's own file in a folder it writes: an empty SQLite database that serves as the
// connection's main database, so that SQLite commits a transaction over several table
// files all or nothing (through a journal beside this file). It holds no rows, its name
// never ends in the table extension, and it is made again whenever it is missing.
extern const char *const CommitFile;  // ".engine.db"

// The table name without folder and extension ("client.dat" -> "client").
QString baseName(const QString &table);
// The path of the table's file in the folder, matched without regard to case (the exact
// name first, then the lower-case one); empty when no such file exists.
QString findFile(const QString &folder, const QString &table);
bool exists(const QString &folder, const QString &table);
// Whether the file is an SQLite database in write-ahead-log mode (its header says so).
bool usesWriteAheadLog(const QString &path);
// A percent-encoded "file:" URI for the path, for ATTACH and open; mode is "rw", "ro" or "rwc".
QString uriOf(const QString &path, const QString &mode);

// Removes what programs that were killed left in a folder and nothing can need any more:
// a table file being made (and its journal) by a program that has ended, and a super-journal
// of the commit file that names no journal still there (SQLite removes the others itself
// when it plays back the journals that name them). Meant for a folder whose tables were all
// just opened, so their journals have been played back; what cannot be removed stays.
void removeLeftovers(const QString &folder);

// Creates the table's file in the folder from the definition, unless the table exists:
// returns whether it made the file. The file is built under a temporary name of this
// call's own and moved into place, so a failure leaves no half-made table and an existing
// file is never replaced: when another program makes the same table at the same moment,
// the first finished file stands and the other call returns false. Throws DatabaseError
// when the table cannot be made.
bool create(const QString &folder, const TableDef &def);

}  // namespace TableFiles
