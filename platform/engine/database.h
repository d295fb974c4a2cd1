#pragma once

#include "params.h"
#include "resultset.h"
#include "tabledef.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

struct sqlite3;
class Connection;
class QTemporaryDir;
class Statement;

// A database: one folder of table files. It owns one SQLite connection and attaches each
// table file of its folder under its own schema, so SQL names tables unqualified and joins
// across tables. Databases are found by name without regard to case.
//
// The connection's main database is the engine's commit file in the folder (see
// TableFiles::CommitFile): with a real file as main database SQLite commits a transaction
// that writes several tables through a super-journal beside it, so a crash leaves all of
// it or none. A database that only reads (read-only, or a folder that cannot be written)
// makes no file and uses an in-memory main database instead.
class Database {
public:
    explicit Database(const QString &name = QString());
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString name() const { return m_name; }
    void setName(const QString &name);
    // The database of that name, compared without regard to case; nullptr when none.
    static Database *find(const QString &name);
    // Like find, but throws DatabaseError when there is none.
    static Database &byName(const QString &name);

    QString directory() const { return m_directory; }
    void setDirectory(const QString &folder);
    // Opens the tables for reading only and writes nothing into the folder: a file in
    // write-ahead-log mode, which SQLite would write beside even to read it, is read from a
    // private copy made when it is attached. Set it before connecting.
    void setReadOnly(bool readOnly);

    // Opens the connection and attaches every table file of the folder. Files that are no
    // table files are left alone and reported in one error after the others are attached;
    // so are table files that can only be read, and a folder that cannot be written (their
    // tables are then attached for reading only). A replacement of the folder's tables that
    // was cut short is finished first (see TableReplacement); when it cannot be, nothing is
    // attached and the database stays unconnected.
    void connect();
    // Like connect(), but attaches only the named tables whose files the folder holds.
    void connectTables(const QStringList &tables);
    void disconnect();
    bool isConnected() const { return m_db != nullptr; }

    QStringList tableNames() const;                     // the attached tables
    TableDef tableDef(const QString &table) const;     // throws when the table is unknown
    QString filePath(const QString &table) const;
    QString schemaOf(const QString &table) const;       // throws when the table is unknown

    // Attaches a table file that appeared in the folder after connect (created or restored).
    // A file that can be read but not written is attached for reading and reported all the
    // same (DatabaseError naming the file and the reason).
    void attachFile(const QString &path);
    // Detaches a table; its file may then be replaced. Returns the file's path.
    QString detachTable(const QString &table);
    // Attaches the table files of the folder that are not attached yet. A file it reported
    // once is not tried again while connected (attachFile tries it).
    void attachNewFiles();

    // Copies tables, each into a new file at the path given for it, all from one state of
    // the data: every table is read-locked before the first is copied, so a change that
    // another program commits meanwhile is in every copy or in none. Each copy is the
    // table file as it stands under that lock, synced to disk. before, when set, is called
    // with each table's name just before it is copied, inside that state: what it reads of
    // the tables is what the copies hold. Throws DatabaseError naming the table that could
    // not be copied.
    void copyTables(const QList<std::pair<QString, QString>> &tablePaths,
                    const std::function<void(const QString &table)> &before = {}) const;

    ResultSet select(const QString &sql, const Params &params = {}) const;
    int execute(const QString &sql, const Params &params = {}) const;
    // A prepared statement with params bound, for a caller that reads its rows one at a
    // time. Let it go as soon as its rows are read: an unfinished statement blocks DETACH,
    // VACUUM and a restore.
    std::unique_ptr<Statement> prepare(const QString &sql, const Params &params = {}) const;
    // A result column of statement as a field: its name, and the type and size of the table
    // column it comes from. *type gets that column's type; none for an expression, whose
    // field is typed Memo.
    FieldDef resultField(const Statement &statement, int column, std::optional<FieldType> *type) const;
    // Runs work in one transaction (a savepoint when one is open already): all or nothing,
    // over every table it writes, also across a crash.
    void transaction(const std::function<void()> &work);

    // A prepared statement kept for reuse by per-row writers: prepared on first use, to be
    // reset after each use. The reference stays valid while statementGeneration() keeps its
    // value; attaching, detaching and disconnecting finalize every kept statement.
    Statement &keptStatement(const QString &sql);
    quint64 statementGeneration() const { return m_statementGeneration; }

    // Creates a table file in a folder unless the table exists (see TableFiles::create) and
    // attaches it to every database connected to that folder that lacks it.
    static void createTableFile(const QString &folder, const TableDef &def);

    // Every connected database whose folder is that folder.
    static QList<Database *> connectedTo(const QString &folder);

private:
    struct Attached {
        QString schema;
        QString path;
        TableDef def;
    };
    const Attached *attachedTable(const QString &table) const;
    const Attached &requireTable(const QString &table) const;
    QString freeSchemaName(const QString &base) const;
    void openConnection();
    void dropKeptStatements();
    // Attaches each file; the problems are reported in one error after the others are attached.
    void attachFiles(const QStringList &paths);
    QString readOnlyUri(const QString &path);

    QString m_name;
    QString m_directory;
    std::unique_ptr<Connection> m_connection;
    sqlite3 *m_db = nullptr;
    QList<Attached> m_attached;
    QSet<QString> m_reported;  // files attachNewFiles could not attach
    int m_transactionDepth = 0;
    bool m_readOnly = false;
    bool m_writesFolder = false;  // connected with the commit file, table files read-write
    std::unordered_map<QString, std::unique_ptr<Statement>> m_keptStatements;
    quint64 m_statementGeneration = 0;
    std::unique_ptr<QTemporaryDir> m_copies;  // private copies of files read in WAL mode
};
