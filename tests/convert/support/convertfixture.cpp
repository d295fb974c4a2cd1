/*
 * Sets up the folders and window for one conversion test. The constructor makes source and
 * destination folders under a temporary root and installs the scripted prompter and folder chooser
 * as the current ones. It also points the window's folder fields at the two folders; the
 * destructor uninstalls both seams. Source tables come from plain SQL on single table files, and
 * destination tables from CreateDataTable. Results are read from the window's log and through a
 * separate Database on the destination.
 */
#include "convertfixture.h"

#include "createtables.h"
#include "engine/connection.h"
#include "engine/database.h"
#include "engine/tablefiles.h"
#include "widgets/directoryedit.h"

#include <QDir>
#include <QPlainTextEdit>

namespace {
// Pairs of a table file name and the statement that creates its one table.
const char *const SourceTables[][2] = {
    {"client.dat", "CREATE TABLE CLIENT (CLIENTID VARCHAR(10) PRIMARY KEY, NAME VARCHAR(60), CONTACTNAME VARCHAR(40), "
                   "CONTACTEMAIL VARCHAR(60), CONTACTNO VARCHAR(20), NOTES TEXT, ADDRESS VARCHAR(60), SUBURB VARCHAR(30), "
                   "POSTCODE VARCHAR(10), STATE VARCHAR(10))"},
    {"project.dat", "CREATE TABLE PROJECT (PROJECTID VARCHAR(10) PRIMARY KEY, NAME VARCHAR(60), STATUS VARCHAR(20), "
                    "TYPEID CHAR(1), CLIENTID VARCHAR(10), LINKPROJECTID VARCHAR(10), DESCRIPTION TEXT, STARTDATE DATE, "
                    "ENDDATE DATE, RATE MONEY)"},
    {"timesheet.dat", "CREATE TABLE TIMESHEET (TIMESHEETID INTEGER PRIMARY KEY, STARTTIME DATETIME, ENDTIME DATETIME, "
                      "DURATION DATETIME, PAUSETIME DATETIME, DESCRIPTION TEXT, PROJECTID VARCHAR(10), "
                      "LINKPROJECTID VARCHAR(10))"},
    {"expense.dat", "CREATE TABLE EXPENSE (EXPENSEID INTEGER PRIMARY KEY, CREDITAMOUNT MONEY, DEBITAMOUNT MONEY, "
                    "CATEGORYCODE INTEGER, PAYTYPECODE INTEGER, EXPDATE DATE, DESCRIPTION TEXT, REFERENCENO VARCHAR(20), "
                    "PROJECTID VARCHAR(10), LINKPROJECTID VARCHAR(10))"},
    {"vehicle.dat", "CREATE TABLE VEHICLE (TRIPID INTEGER PRIMARY KEY, TRIPDATE DATE, START INTEGER, \"END\" INTEGER, "
                    "TRIPTYPECODE INTEGER, DESCRIPTION TEXT, PROJECTID VARCHAR(10), LINKPROJECTID VARCHAR(10))"},
    {"code.dat", "CREATE TABLE CODE (CODETYPE VARCHAR(10), CODEVALUE INTEGER, DESCRIPTION VARCHAR(60), "
                 "PRIMARY KEY (CODETYPE, CODEVALUE))"},
};
}  // namespace

// m_root is declared before m_source and m_destination, so it exists when their initializers call
// folder().
ConvertFixture::ConvertFixture(const QString &sourceName, const QString &destinationName)
    : m_source(m_root.folder(sourceName)), m_destination(m_root.folder(destinationName))
{
    // The seams are installed before any click, so message boxes and folder dialogs reach the
    // scripted ones.
    Prompter::setCurrent(&prompter);
    FolderChooser::setCurrent(&folderDialogs);
    window.SourceFolder->setText(m_source);
    window.DestFolder->setText(m_destination);
}

ConvertFixture::~ConvertFixture()
{
    // The seams are cleared before prompter and folderDialogs are destroyed, so neither stays
    // installed as current after it is gone.
    FolderChooser::setCurrent(nullptr);
    Prompter::setCurrent(nullptr);
}

void ConvertFixture::createSourceTables()
{
    for (const auto &table : SourceTables)
        sourceSql(QString::fromLatin1(table[0]), QString::fromLatin1(table[1]));
}

void ConvertFixture::sourceSql(const QString &file, const QString &sql)
{
    // The rwc mode in an SQLite URI opens the file for reading and writing and creates it when
    // missing.
    Connection connection(TableFiles::uriOf(QDir(m_source).filePath(file), QStringLiteral("rwc")));
    connection.run(sql);
}

void ConvertFixture::createDestinationTables(const QString &folder)
{
    // An empty folder means the destination; another folder lets a test make the tables elsewhere.
    for (const QString &file : DataTableFileNames())
        CreateDataTable(folder.isEmpty() ? m_destination : folder, file);
}

QStringList ConvertFixture::convert()
{
    // The whole log is returned, including lines from earlier runs in the same window.
    window.ButtonConvertClick();
    return logLines();
}

QStringList ConvertFixture::logLines() const
{
    const QString text = window.Log->toPlainText();
    // Splitting an empty text would give one empty line, so an empty log yields an empty list.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

ResultSet ConvertFixture::destinationRows(const QString &table, const QString &orderBy, const QString &folder) const
{
    // A fresh Database on the folder reads what the conversion left in the files, not what the
    // window's connection holds.
    Database check;
    check.setDirectory(folder.isEmpty() ? m_destination : folder);
    check.connect();
    return check.select(QStringLiteral("SELECT * FROM ") + table
                        + (orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orderBy));
}
