#pragma once

#include "engine/database.h"
#include "engine/query.h"
#include "engine/splitdetail.h"
#include "engine/table.h"

#include <QObject>

class QTreeWidget;
class QTreeWidgetItem;
class TAttributeList;
class TableReplacement;

// The data module: the program's one database connection to the data folder, the shared
// table the record editors save through, and the custom report's two queries.
class TdmData : public QObject {
    Q_OBJECT
public:
    explicit TdmData(QObject *owner);

    // Makes dmData a new data module owned by owner and runs its creation; dmData stays set
    // even when the creation fails (the error is thrown on to be shown).
    static void Create(QObject *owner);

    // Connects MainDB to the data folder and creates every missing table. A table file
    // that cannot be opened is reported after the others are attached and created.
    void DataModuleCreate();
    // Creates each of the five tables whose main file is missing in Folder.
    void EnsureTables(const QString &Folder);

    // Copies the columns of the row with that key into the attributes of the same exact
    // name. Returns whether the row was found; when it was not, every attribute is null,
    // so nothing of an earlier row can be taken for this one.
    bool LoadByKey(const QString &TableName, const QString &KeyField, const QString &KeyValue,
                   const TAttributeList &Attributes);
    // Appends one row, each column taken from the attribute of the same exact name.
    void SaveNewRecord(const QString &TableName, const TAttributeList &Attributes);

    // Fills the tree with every client (by name) and its projects in their hierarchy; each
    // node carries its record object (see NodeObject). The old tree stays when reading fails.
    void LoadProjectTree(QTreeWidget *ProjectTree);
    // The name of the client or project with that key; empty when there is none.
    QString GetClientName(const QString &Key);
    QString GetProjectName(const QString &Key);

    // Opens the custom report's queries: ProjectData on the projects of the client (only
    // the one project when ProjectKey is given) joined with their client, TimesheetData on
    // the timesheets of ProjectData's current project whose billable flag is Billable and
    // whose start date lies between the days of StartDate and EndDate, both included, in
    // the order they started. An EndDate of 0 sets no upper limit. Every value is bound.
    void OpenReportData(const QString &ClientKey, const QString &ProjectKey, TDateTime StartDate, TDateTime EndDate,
                        bool Billable);

    // Restore false backs up: copies the five tables of DataFolder into BackupFolder. Restore
    // true puts the tables of BackupFolder in the place of those of DataFolder. Either way
    // all five or none, also when the program dies on the way: the copies are made under
    // other names and checked before they replace the old files, and a restore checks the
    // whole backup first. BackupFolder is created when missing; it may not be DataFolder.
    // Closes every data set first (DataSetsClosed); each table's progress goes to Status.
    void BackupOrRestore(bool Restore, const QString &DataFolder, const QString &BackupFolder);
    // Asks, then rebuilds each table's file without its unused space.
    void OptimizeTables();
    // Asks, then checks each table and rebuilds a damaged one; every table that could not
    // be repaired is named in one error message.
    void RepairTables();
    // Closes the data module's own data sets and tells every other holder of rows of
    // MainDB to close its own (DataSetsClosed).
    void CloseDataSets();

    Database MainDB;
    Table WorkTable;
    Query ProjectData;
    SplitDetail TimesheetData;

signals:
    // A progress text for the main window's status line.
    void Status(const QString &Text);
    // Every data set on MainDB is to be closed now: a list page shows no rows until it is
    // searched again. Maintenance sends it before it works on the tables.
    void DataSetsClosed();

private:
    void BackupTables(const QString &DataFolder, const QString &BackupFolder);
    void RestoreTables(const QString &DataFolder, const QString &BackupFolder);
    // Shows in the status line which table a backup or restore failed on (Doing the
    // table's progress text), as Failure names it.
    void ShowFailedTable(const QString &Doing, const QString &Failure);
};

extern TdmData *dmData;
